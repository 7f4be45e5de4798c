#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win32/win32_persistence.h"
#include "support/temporary_folder.h"

namespace vorlin {
namespace {

TEST(Win32RunKey, TheVorlinValueAppearsAndDisappears) {
    Win32RunKey run_key;
    run_key.SetRunAtStartup(false, {});
    EXPECT_FALSE(run_key.IsRegistered());
    run_key.SetRunAtStartup(true, L"C:\\Program Files\\Vorlin\\Vorlin.exe");
    EXPECT_TRUE(run_key.IsRegistered());
    run_key.SetRunAtStartup(false, {});
    EXPECT_FALSE(run_key.IsRegistered());
    run_key.SetRunAtStartup(false, {});
}

TEST(Win32DataFolder, LivesUnderTheLocalApplicationDataFolder) {
    const std::filesystem::path folder = Win32DataFolder().DefaultDataFolder();
    EXPECT_EQ(folder.filename(), "Vorlin");
    const char* local = std::getenv("LOCALAPPDATA");
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(folder.parent_path(), std::filesystem::path(local));
}

TEST(Win32DurableFiles, ReplacesAndKeepsThePreviousVersionAsBackup) {
    testing::TemporaryFolder folder;
    Win32DurableFiles files;
    for (const char* content : {"first", "second", "third"}) {
        auto writer = files.Create(folder / "Vorlin.xml", folder / "Vorlin.bak");
        writer->Write(content);
        writer->Commit();
    }
    EXPECT_EQ(testing::ReadBytes(folder / "Vorlin.xml"), "third");
    EXPECT_EQ(testing::ReadBytes(folder / "Vorlin.bak"), "second");
    {
        auto abandoned = files.Create(folder / "Vorlin.xml", folder / "Vorlin.bak");
        abandoned->Write("never");
    }
    EXPECT_EQ(testing::ReadBytes(folder / "Vorlin.xml"), "third");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 2u);
}

}  // namespace
}  // namespace vorlin
