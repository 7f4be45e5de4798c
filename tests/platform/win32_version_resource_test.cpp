// The version resource the build writes into our executables, read back at run time.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/win32/win32_version_resource.h"
#include "platform/win32_test_desktop.h"

namespace vorlin {
namespace {

std::filesystem::path BesideThisProgram(const char* name) {
    return std::filesystem::path(testing::OwnProgramPath()).parent_path() / name;
}

TEST(Win32VersionResource, CarriesTheProductNameAndTheProjectVersion) {
    const VersionResource expected{u"Vorlin", u"" VORLIN_FILE_VERSION};
    EXPECT_EQ(ReadOwnVersionResource(), expected);
    EXPECT_EQ(ReadVersionResource(testing::OwnProgramPath()), expected);
}

TEST(Win32VersionResource, IsNothingForFilesWithoutOne) {
    // The launcher's target program is built without a version resource.
    for (const std::filesystem::path& file :
         {BesideThisProgram("win32_launch_target.exe"), BesideThisProgram("missing.exe"),
          std::filesystem::path()}) {
        EXPECT_EQ(ReadVersionResource(file), std::nullopt) << file;
    }
}

}  // namespace
}  // namespace vorlin
