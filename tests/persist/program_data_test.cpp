// The data folder as the program holds it: a file that cannot be read is never saved over.
#include <gtest/gtest.h>

#include "persist/data_folder.h"
#include "persist/program_data.h"
#include "platform/persistence_services.h"
#include "support/temporary_folder.h"
#include "text/clock.h"

namespace vorlin {
namespace {

using testing::TemporaryFolder;

constexpr char kOneItem[] =
    "<vorlin>\r\n<replacements>\r\n<item key=\"3527218565\" name=\"brb\" mnemonic=\"brb\" "
    "kind=\"0\" replacement=\"be right back\" />\r\n</replacements>\r\n</vorlin>\r\n";

TEST(ProgramDataTest, SavesWhatItLoaded) {
    TemporaryFolder folder;
    testing::WriteBytes(folder / "Vorlin.xml", kOneItem);
    const auto files = MakeDurableFiles();
    ManualClock clock(40000);
    ProgramData data(folder.Path(), *files, clock);
    const DataFolderReport report = data.Load();
    EXPECT_TRUE(report.items.file_found);
    EXPECT_TRUE(report.items.failure.empty());
    data.Save();
    EXPECT_TRUE(data.FilesNotSaved().empty());
    for (const char* name : {"Vorlin.xml", "Apps.xml", "Stats.xml", "Options.xml"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
    }
    ProgramData again(folder.Path(), *files, clock);
    again.Load();
    EXPECT_NE(again.registry.IsReplacement(u"brb"), nullptr);
}

TEST(ProgramDataTest, AFileThatCannotBeReadIsReportedAndNeverSavedOver) {
    TemporaryFolder folder;
    // Something under the item file's name that cannot be read as a file.
    std::filesystem::create_directory(folder / "Vorlin.xml");
    testing::WriteBytes(folder / "Vorlin.xml" / "keep", "the user's data");
    const auto files = MakeDurableFiles();
    ManualClock clock(40000);
    ProgramData data(folder.Path(), *files, clock);
    const DataFolderReport report = data.Load();
    EXPECT_FALSE(report.items.failure.empty());
    EXPECT_TRUE(report.apps.failure.empty());
    data.Save();
    EXPECT_EQ(data.FilesNotSaved(), std::vector<std::u16string>{u"Vorlin.xml"});
    EXPECT_EQ(testing::ReadBytes(folder / "Vorlin.xml" / "keep"), "the user's data");
    // The others are written as usual.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Options.xml"));
}

}  // namespace
}  // namespace vorlin
