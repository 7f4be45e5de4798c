// Saving soon after edits without holding the main thread: the item file made in slices,
// files written by a worker, and the backup kept as the run found it.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "persist/background_file_writer.h"
#include "persist/data_file_fixture.h"
#include "persist/data_folder.h"
#include "persist/first_save_backup.h"
#include "persist/program_data.h"

namespace vorlin {
namespace {

using testing::ReadBytes;

class SavingSoonTest : public testing::DataFileTest {
  protected:
    void FillRegistry() {
        for (const char16_t* trigger : {u"brb", u"omw", u"thx", u"ttyl", u"afaik", u"imho"}) {
            registry.AddReplacement(MakeItem(ikReplacement, trigger, u"text"));
        }
        registry.AddRun(MakeItem(ikRun, u"np"));
        registry.AddSpecial(MakeItem(ikCalculator, u"calc"));
        for (const char16_t* word : {u"wonderful", u"wondering", u"wonderland"}) {
            registry.AddCompletion(MakeItem(ikCompletion, word));
        }
    }
};

// Slices of any size make the very bytes that the save in one go makes.
TEST_F(SavingSoonTest, TheItemFileMadeInSlicesIsTheFileMadeInOneGo) {
    FillRegistry();
    io.SaveItemsToFile(folder / "whole.xml", registry);
    for (const std::size_t slice : {1u, 2u, 5u, 100u}) {
        SCOPED_TRACE(slice);
        const auto file = folder / ("sliced" + std::to_string(slice) + ".xml");
        ItemFileWriter writer(*files, file, registry);
        int steps = 1;
        while (!writer.Step(slice)) {
            EXPECT_FALSE(std::filesystem::exists(file));  // in place only when complete
            ++steps;
        }
        EXPECT_EQ(ReadBytes(file), ReadBytes(folder / "whole.xml"));
        EXPECT_GE(steps * static_cast<int>(slice), 11);
    }
}

// A writer dropped half way writes nothing, and an item changed between slices is written as
// it stands when its slice runs.
TEST_F(SavingSoonTest, ASaveInSlicesWritesNothingUntilDoneAndTakesItemsAsTheyStand) {
    FillRegistry();
    const auto file = folder / "Vorlin.xml";
    {
        ItemFileWriter dropped(*files, file, registry);
        dropped.Step(3);
    }
    EXPECT_TRUE(testing::FolderContent(folder.Path()).empty());

    std::vector<TItem*> replacements;
    registry.GetReplacementList(replacements);
    ItemFileWriter writer(*files, file, registry);
    writer.Step(1);
    replacements.back()->pReplacement = u"changed meanwhile";
    while (!writer.Step(1)) {
    }
    EXPECT_NE(ReadBytes(file).find("changed meanwhile"), std::string::npos);
}

// The save in slices writes the four files like ProgramData::Save, and leaves alone a file
// that could not be read.
TEST_F(SavingSoonTest, TheDataSavedInSlicesLeavesAnUnreadableFileAlone) {
    std::filesystem::create_directory(folder / "Apps.xml");
    testing::WriteBytes(folder / "Apps.xml" / "keep", "rules");
    ProgramData data(folder.Path(), *files, clock);
    data.Load();
    data.registry.AddReplacement(MakeItem(ikReplacement, u"brb", u"be right back"));
    DataSaveInSlices save(data, *files, clock);
    while (!save.Step(1)) {
    }
    EXPECT_NE(ReadBytes(folder / "Vorlin.xml").find("be right back"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Stats.xml"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Options.xml"));
    EXPECT_EQ(ReadBytes(folder / "Apps.xml" / "keep"), "rules");
}

// Files that record each write's start and can be made to wait or fail.
class GatedFiles final : public DurableFiles {
  public:
    explicit GatedFiles(DurableFiles& files) : files_(files) {}

    std::unique_ptr<DurableFileWriter> Create(
        const std::filesystem::path& target,
        const std::optional<std::filesystem::path>& backup) override {
        std::unique_lock lock(mutex_);
        ++started_;
        started_changed_.notify_all();
        open_.wait(lock, [this] { return gate_open_; });
        if (target.filename() == fail_name_) {
            throw std::runtime_error("cannot write " + target.filename().string());
        }
        return files_.Create(target, backup);
    }

    void Open() {
        const std::lock_guard lock(mutex_);
        gate_open_ = true;
        open_.notify_all();
    }
    void WaitForStarts(int count) {
        std::unique_lock lock(mutex_);
        started_changed_.wait(lock, [&] { return started_ >= count; });
    }
    int Started() {
        const std::lock_guard lock(mutex_);
        return started_;
    }
    std::string fail_name_;

  private:
    DurableFiles& files_;
    std::mutex mutex_;
    std::condition_variable open_;
    std::condition_variable started_changed_;
    bool gate_open_ = false;
    int started_ = 0;
};

void WriteFile(DurableFiles& files, const std::filesystem::path& file, std::string_view bytes,
               bool backup = false) {
    auto writer = files.Create(file, backup ? std::optional(BackupPath(file)) : std::nullopt);
    writer->Write(bytes);
    writer->Commit();
}

// A version queued while an older one of the same file still waits replaces it; the file
// then holds the newest version, and every file queued is on disk once idle.
TEST_F(SavingSoonTest, TheWorkerWritesTheNewestVersionOfEachFile) {
    GatedFiles gated(*files);
    std::vector<std::string> failures;
    BackgroundFileWriter writer(
        gated, [&failures](const std::string& message) { failures.push_back(message); });
    WriteFile(writer, folder / "Vorlin.xml", "first");  // the worker starts on it and waits
    gated.WaitForStarts(1);
    WriteFile(writer, folder / "Vorlin.xml", "second", true);
    WriteFile(writer, folder / "Apps.xml", "apps");
    WriteFile(writer, folder / "Vorlin.xml", "third");
    gated.Open();
    writer.WaitUntilIdle();
    EXPECT_EQ(gated.Started(), 3);  // first, then third in place of second, then the apps
    EXPECT_EQ(ReadBytes(folder / "Vorlin.xml"), "third");
    // The replaced version's wish for a backup was kept.
    EXPECT_EQ(ReadBytes(folder / "Vorlin.bak"), "first");
    EXPECT_EQ(ReadBytes(folder / "Apps.xml"), "apps");
    EXPECT_TRUE(failures.empty());
}

TEST_F(SavingSoonTest, AFileTheWorkerCannotWriteIsReportedAndKeepsItsVersion) {
    testing::WriteBytes(folder / "Stats.xml", "old");
    GatedFiles gated(*files);
    gated.fail_name_ = "Stats.xml";
    gated.Open();
    std::vector<std::string> failures;
    {
        BackgroundFileWriter writer(
            gated, [&failures](const std::string& message) { failures.push_back(message); });
        WriteFile(writer, folder / "Stats.xml", "new");
        WriteFile(writer, folder / "Options.xml", "options");
    }  // the destructor writes what is queued
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Stats.xml"), std::string::npos);
    EXPECT_EQ(ReadBytes(folder / "Stats.xml"), "old");
    EXPECT_EQ(ReadBytes(folder / "Options.xml"), "options");
}

// Saved many times in a run, the backup still holds the file as the run found it.
TEST_F(SavingSoonTest, TheBackupKeepsTheVersionTheRunFound) {
    testing::WriteBytes(folder / "Vorlin.xml", "as found");
    FirstSaveBackupFiles once(*files);
    for (const char* version : {"one", "two", "three"}) {
        WriteFile(once, folder / "Vorlin.xml", version, true);
    }
    EXPECT_EQ(ReadBytes(folder / "Vorlin.xml"), "three");
    EXPECT_EQ(ReadBytes(folder / "Vorlin.bak"), "as found");
    // Another file has a first save of its own.
    testing::WriteBytes(folder / "Apps.xml", "apps as found");
    WriteFile(once, folder / "Apps.xml", "apps one", true);
    EXPECT_EQ(ReadBytes(folder / "Apps.bak"), "apps as found");
}

}  // namespace
}  // namespace vorlin
