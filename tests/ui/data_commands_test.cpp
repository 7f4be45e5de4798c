// Backup, restore and export through their dialogs, on real files.
#include <gtest/gtest.h>

#include "persist/archive.h"
#include "persist/program_data.h"
#include "platform/persistence_services.h"
#include "store/keys.h"
#include "support/temporary_folder.h"
#include "text/clock.h"
#include "text/date_time.h"
#include "ui/rules/data_commands.h"
#include "ui/scripted_dialogs.h"

namespace vorlin {
namespace {

using testing::ReadBytes;
using testing::ScriptedDialogs;
using testing::TemporaryFolder;

// The program's data, saved as the running program saves it, and what was asked of it.
class RecordingKeeper final : public DataKeeper {
  public:
    // Keeps a reference to the fixture's ProgramData, so the keeper must not outlive it; the
    // fixture declares it after data, so it is built after it and destroyed before it.
    explicit RecordingKeeper(ProgramData& data) : data_(data) {}
    // Counts the request before writing the files through ProgramData::Save, so a test can tell a
    // cancelled command, which must not save, from one that did.
    void SaveNow() override {
        ++saves;
        data_.Save();
    }
    void HoldSaves() override { held = true; }
    void ResumeSaves() override { held = false; }
    void EndWithoutSaving() override { ended = true; }

    // Read by the tests: saves rises by one per SaveNow, held shows whether the last hold was
    // resumed, and ended records a request to end without saving.
    int saves = 0;
    bool held = false;
    bool ended = false;

  private:
    ProgramData& data_;
};

// Each test gets a fresh temporary folder with a data subfolder and a program state holding one
// replacement and one app entry.
class DataCommandsTest : public ::testing::Test {
  protected:
    // The replacement "Reply" with mnemonic "brb" gives the saved files content and supplies the
    // row the export test looks for.
    DataCommandsTest() {
        std::filesystem::create_directories(data_folder);
        auto item = std::make_unique<TItem>(clock.Now(), u"Reply", u"be right back");
        item->pMnemonic = u"brb";
        item->pKey = TextKey(u"brb");
        data.registry.AddReplacement(std::move(item));
        data.registry.AddApp(u"/usr/bin/editor", aaBlock);
    }

    // Declaration order is the order of construction: the paths need folder, data needs files and
    // clock, and keeper needs data.
    TemporaryFolder folder;
    std::filesystem::path data_folder = folder / "data";
    std::filesystem::path safe = folder / "safe";
    // The fixed clock makes the date in the backup's name predictable: 2012-05-04 gives
    // "Vorlin_Backup_2012-05-04.zip".
    ManualClock clock{EncodeDateTime(2012, 5, 4, 13, 20, 6)};
    std::unique_ptr<DurableFiles> files = MakeDurableFiles();
    ProgramData data{data_folder, *files, clock};
    RecordingKeeper keeper{data};
    ScriptedDialogs dialogs;
};

TEST_F(DataCommandsTest, BackupArchivesTheFreshlyWrittenFilesWhereTheUserSays) {
    std::filesystem::create_directories(safe);
    // The stored backup folder is where the folder dialog starts, as the offered_folders check
    // below shows.
    data.options.BackupPath = u"/earlier";
    dialogs.paths = {safe};
    // dialogs.paths scripts the folder dialog's answers in order; here the user picks safe.
    BackupData(dialogs, keeper, data.options, data_folder, clock.Now());

    EXPECT_EQ(dialogs.offered_folders, std::vector<std::filesystem::path>{"/earlier"});
    // Exactly one save happens before archiving, so the zip holds the files as they are at that
    // moment.
    EXPECT_EQ(keeper.saves, 1);
    const auto archive = safe / "Vorlin_Backup_2012-05-04.zip";
    EXPECT_EQ(ListArchive(archive), (std::vector<std::u16string>{u"Vorlin.xml", u"Apps.xml",
                                                                 u"Options.xml", u"Stats.xml"}));
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_EQ(dialogs.told[0].kind, MessageKind::Information);
    EXPECT_EQ(dialogs.told[0].text,
              u"Your Vorlin data has been backed-up to\r\n" + DisplayPath(archive));
    // A successful backup stores the chosen folder, so the next dialog starts there; the cancelled
    // call below checks this.
    EXPECT_EQ(data.options.BackupPath, safe.u16string());

    // Cancelled, nothing is written, not even the data files.
    dialogs.paths = {std::nullopt};
    // std::nullopt scripts a cancelled folder dialog.
    BackupData(dialogs, keeper, data.options, data_folder, clock.Now());
    // Still one save: cancelling happens before the data files are written.
    EXPECT_EQ(keeper.saves, 1);
    EXPECT_EQ(dialogs.offered_folders.back(), safe);
}

TEST_F(DataCommandsTest, ABackupThatFailsSaysSoAndKeepsTheFolderOption) {
    // A plain file given as the destination folder makes writing the archive fail.
    testing::WriteBytes(folder / "a file", "not a folder");
    dialogs.paths = {folder / "a file"};
    BackupData(dialogs, keeper, data.options, data_folder, clock.Now());
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_EQ(dialogs.told[0].kind, MessageKind::Error);
    // A failed backup leaves BackupPath as it was, empty here.
    EXPECT_TRUE(data.options.BackupPath.empty());
}

TEST_F(DataCommandsTest, RestoreAsksBeforeEachFileAndEndsTheProgramWithoutSaving) {
    std::filesystem::create_directories(safe);
    dialogs.paths = {safe};
    // A real backup is made first so that there is an archive to restore from.
    BackupData(dialogs, keeper, data.options, data_folder, clock.Now());
    // The backed-up content is kept to check that the restored copy matches it.
    const std::string backed_up_items = ReadBytes(data_folder / "Vorlin.xml");
    testing::WriteBytes(data_folder / "Vorlin.xml", "changed since");
    testing::WriteBytes(data_folder / "Apps.xml", "apps changed since");

    // Yes to overwriting; then Yes, No (Apps.xml), Yes, Yes to the four files.
    dialogs.paths = {safe / "Vorlin_Backup_2012-05-04.zip"};
    // The first answer confirms the restore as a whole; the other four answer one question per
    // file in the order Vorlin.xml, Apps.xml, Options.xml, Stats.xml.
    dialogs.answers = {true, true, false, true, true};
    RestoreData(dialogs, keeper, data_folder);

    // The last message told is the warning that introduces the restore.
    EXPECT_EQ(dialogs.told.back().kind, MessageKind::Warning);
    EXPECT_EQ(dialogs.told.back().text,
              u"This operation will restore the saved data from a "
              u"previously created Vorlin backup file. ");
    // Dialog texts are recorded with their parts joined by '|': title, filter name, pattern.
    EXPECT_EQ(dialogs.file_dialogs.back(), u"Open |Zip files|*.zip");
    // Five questions: the overall confirmation plus one per file in the archive.
    ASSERT_EQ(dialogs.asked.size(), 5u);
    EXPECT_EQ(dialogs.asked[0].kind, MessageKind::Warning);
    EXPECT_NE(dialogs.asked[0].text.find(u"Your data was last saved on never."),
              std::u16string::npos);
    // asked[2] is the question about Apps.xml, answered No, so that file keeps its changed
    // content.
    EXPECT_EQ(dialogs.asked[2].text, u"File Exists Alert|Replace existing file Apps.xml?");
    EXPECT_EQ(ReadBytes(data_folder / "Vorlin.xml"), backed_up_items);
    EXPECT_EQ(ReadBytes(data_folder / "Apps.xml"), "apps changed since");
    // Saves stay held and the program ends without saving, so the running program cannot write
    // over the files just restored.
    EXPECT_TRUE(keeper.held);
    EXPECT_TRUE(keeper.ended);
}

TEST_F(DataCommandsTest, ARestoreCancelledOrFailingChangesNothing) {
    testing::WriteBytes(data_folder / "Vorlin.xml", "current");
    // Cancelled at the file dialog, then at the question.
    dialogs.paths = {std::nullopt};
    RestoreData(dialogs, keeper, data_folder);
    // A file named like a zip whose content is not a readable archive.
    testing::WriteBytes(folder / "damaged.zip", "PK\x03\x04 this is no archive");
    dialogs.paths = {folder / "damaged.zip"};
    // Second call: No to the overall question stops the restore.
    dialogs.answers = {false};
    RestoreData(dialogs, keeper, data_folder);
    // Neither cancelled path holds saves or ends the program.
    EXPECT_FALSE(keeper.held || keeper.ended);
    // A damaged archive: an error, and the program goes on saving as before.
    dialogs.paths = {folder / "damaged.zip"};
    // Third call: confirmed, so the archive is actually read and fails.
    dialogs.answers = {true};
    RestoreData(dialogs, keeper, data_folder);
    EXPECT_EQ(dialogs.told.back().kind, MessageKind::Error);
    EXPECT_FALSE(keeper.held || keeper.ended);
    // The data file keeps its content after the failed read.
    EXPECT_EQ(ReadBytes(data_folder / "Vorlin.xml"), "current");
}

TEST_F(DataCommandsTest, ExportWritesTheItemsAsCsvOrAsAnItemFile) {
    // Three scripted answers for three exports; the third, std::nullopt, cancels the dialog.
    dialogs.paths = {folder / "items.csv", folder / "items.xml", std::nullopt};
    ExportItems(dialogs, data.registry, *files, clock, ExportFormat::Csv);
    ExportItems(dialogs, data.registry, *files, clock, ExportFormat::Xml);
    ExportItems(dialogs, data.registry, *files, clock, ExportFormat::Csv);
    EXPECT_EQ(dialogs.file_dialogs[0], u"Export to CSV|CSV files|*.csv");
    const std::string csv = ReadBytes(folder / "items.csv");
    // The CSV starts with its header row; rfind from position 0 tests for a prefix.
    EXPECT_EQ(csv.rfind("kind,key,name,mnemonic,", 0), 0u);
    // The row for "Reply" carries its kind, the numeric key built from "brb", its name and its
    // mnemonic.
    EXPECT_NE(csv.find("replacement,3527218565,Reply,brb,"), std::string::npos);
    EXPECT_NE(ReadBytes(folder / "items.xml").find("name=\"Reply\""), std::string::npos);
    // Neither the two exports nor the cancelled one show a message.
    EXPECT_TRUE(dialogs.told.empty());
    // A file that cannot be written is reported.
    dialogs.paths = {folder / "missing" / "items.csv"};
    ExportItems(dialogs, data.registry, *files, clock, ExportFormat::Csv);
    EXPECT_EQ(dialogs.told.back().kind, MessageKind::Error);
}

}  // namespace
}  // namespace vorlin
