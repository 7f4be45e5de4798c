/*
 * Checks the item data file through the fixture's TXMLIO. SaveItemsToFile turns a TListHandler
 * into a sectioned 8-bit file, and LoadItemsFromFile fills another handler and returns a
 * LoadReport with counts per kind and the dropped lines. Most tests save and then reload or read
 * the bytes back, so the writer and the reader are checked against each other. The last test swaps
 * in a DurableFiles wrapper whose writer fails mid-write, to show that a failed save throws and
 * leaves the earlier file in place with no backup.
 */
#include "persist/data_file_fixture.h"
#include "support/text_literals.h"

namespace vorlin {
namespace {

using testing::FolderContent;
using testing::ReadBytes;
using testing::U;

class ItemFileTest : public testing::DataFileTest {
  protected:
    // Registers one item of each kind, each carrying a value that tests the format: markup, a line
    // break and a placeholder in replacement text, an empty trigger set, a pattern, a run path
    // with a character the 8-bit code page lacks, parameters that already look like a character
    // reference, and a candidate with no mnemonic and a date-only time stamp.
    void FillWithEveryKind() {
        registry.AddReplacement(MakeItem(ikReplacement, u"brb", u"be <right> back\r\n%date%"));
        auto fast = MakeItem(ikFastReplace, u"(c)", U("\xC2\xA9"));
        fast->pTrigger = {};
        registry.AddReplacement(std::move(fast));
        auto pattern = MakeItem(ikReplacement, u"tom+or+ow", u"tomorrow");
        pattern->pRegEx = true;
        // The pattern is registered with AddRegEx as well as added as a replacement; the reload
        // test finds it again through IsRegEx.
        registry.AddRegEx(pattern->pMnemonic);
        registry.AddReplacement(std::move(pattern));
        auto run = MakeItem(ikRun, u"np");
        run->pRun = U("C:\\Program Files\\\xE7\xBC\x96\\edit.exe");  // not in the 8-bit code page
        run->pRunParameters = u"/open \"a file.txt\" &#x41;";
        run->pFolder = U("Caf\xC3\xA9 \xE2\x82\xAC");
        registry.AddRun(std::move(run));
        registry.AddSpecial(MakeItem(ikCalculator, u"calc"));
        auto find = MakeItem(ikFind, u"ff");
        find->pStatus = isBlocked;
        find->pCursorPos = 3;
        find->pEraseInput = true;
        find->pCaseSensitive = true;
        registry.AddSpecial(std::move(find));
        auto word = MakeItem(ikCompletion, u"wonderful");
        word->pFolder = u"AutoCompletions";
        word->pCount = 7;
        registry.AddCompletion(std::move(word));
        auto candidate = MakeItem(ikCandidate, u"sometimes");
        candidate->pMnemonic.clear();
        candidate->pTimeStamp = EncodeDateTime(2012, 5, 4);
        registry.AddCandidate(std::move(candidate));
    }
};

// Checks the exact layout: one line per record ending in CRLF, all five sections in this order
// even when empty, booleans written as True or False, the time stamp as date and time, and
// cursorpos written as -1 because MakeItem does not set it.
TEST_F(ItemFileTest, WritesTheLayoutLineByLine) {
    registry.AddReplacement(MakeItem(ikReplacement, u"brb", u"be right back"));
    const auto file = folder / "Vorlin.xml";
    io.SaveItemsToFile(file, registry);
    EXPECT_EQ(
        ReadBytes(file),
        "<vorlin>\r\n<replacements>\r\n"
        "<item key=\"" +
            std::to_string(TextKey(u"brb")) +
            "\" cursorpos=\"-1\" name=\"brb\" mnemonic=\"brb\" folder=\"\" fuzzykey=\"0\" "
            "kind=\"0\" trigger=\"9,13,32\" casesensitive=\"False\" eraseinput=\"False\" "
            "iconindex=\"6\" regex=\"False\" replacement=\"be right back\" completion=\"\" "
            "run=\"\" runparameters=\"\" status=\"0\" timestamp=\"2012-05-04 13:20:06\" "
            "usage=\"1\" />\r\n"
            "</replacements>\r\n<runs>\r\n</runs>\r\n<specials>\r\n</specials>\r\n"
            "<completions>\r\n</completions>\r\n<candidates>\r\n</candidates>\r\n</vorlin>\r\n");
}

// Saving, reloading into a new registry and saving again must give identical bytes, so every field
// that is written is read back into the same field. The counts show the fast replacement counted
// apart from the two ordinary replacements.
TEST_F(ItemFileTest, LoadingAndSavingUnchangedDataRewritesTheFileByteForByte) {
    FillWithEveryKind();
    const auto first = folder / "first.xml";
    io.SaveItemsToFile(first, registry);

    TListHandler reloaded(options, clock);
    const LoadReport report = io.LoadItemsFromFile(first, reloaded);
    EXPECT_TRUE(report.dropped.empty());
    EXPECT_EQ(report.loaded.at("replacement"), 2);
    EXPECT_EQ(report.loaded.at("fastreplace"), 1);
    const auto second = folder / "second.xml";
    io.SaveItemsToFile(second, reloaded);
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));

    const TItem* run = reloaded.IsRun(u"np");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->pRun, U("C:\\Program Files\\\xE7\xBC\x96\\edit.exe"));
    EXPECT_EQ(run->pRunParameters, u"/open \"a file.txt\" &#x41;");
    EXPECT_EQ(run->pFolder, U("Caf\xC3\xA9 \xE2\x82\xAC"));
    // "tommorow" matches tom+or+ow as t, o, mm, o, r, o, w, so the pattern came back as a pattern
    // and not as plain text.
    EXPECT_NE(reloaded.IsRegEx(u"tommorow"), nullptr);
    EXPECT_EQ(reloaded.IsReplacement(u"brb")->pReplacement, u"be <right> back\r\n%date%");
    EXPECT_EQ(reloaded.IsSpecial(u"ff")->pStatus, isBlocked);
    ASSERT_TRUE(reloaded.IsSearch(TextKey(u"won")).has_value());
    // The 8-bit file holds what the code page can; the rest are references.
    const std::string bytes = ReadBytes(first);
    EXPECT_NE(bytes.find("folder=\"Caf\xE9 \x80\""), std::string::npos);
    EXPECT_NE(bytes.find("&#x7F16;"), std::string::npos);
}

TEST_F(ItemFileTest, ReadsEveryRecordLenientlyAndReportsWhatItDrops) {
    const std::string brb_key = std::to_string(TextKey(u"brb"));
    const auto file = FileWith(
        "Vorlin.xml", "<item key=\"" + brb_key +
                          "\" name=\"brb\" mnemonic=\"brb\" kind=\"0\" replacement=\"first\""
                          " trigger=\"32,abc,300,-4\" casesensitive=\"tomato\" eraseinput=\"Yes\" "
                          "status=\"7\" usage=\"0\""
                          " cursorpos=\"-20\" timestamp=\"2012-05-04\" />\r\n"
                          "<replacements>\r\n"
                          "<item key='" +
                          brb_key +
                          "' name='brb' kind='0' replacement='second' />\r\n"
                          "<item key=\"5\" name=\"\" kind=\"0\" />\r\n"
                          "<item key=\"6\" kind=\"0\" />\r\n"
                          "<item key=\"7\" name=\"three\" kind=\"3\" />\r\n"
                          "<item key=\"8\" name=\"big\" kind=\"150\" />\r\n"
                          "<item key=\"9\" name=\"bad&#xZZ;\" kind=\"0\" />\r\n"
                          "</replacements>\r\n<completions>\r\n"
                          "<item key=\"" +
                          std::to_string(TextKey(u"together")) +
                          "\" name=\"together\" kind=\"2\" />\r\n"
                          "</completions>\r\n<candidates>\r\n"
                          "<item key=\"" +
                          std::to_string(TextKey(u"together")) +
                          "\" name=\"together\" kind=\"1\" />\r\n"
                          "<item key=\"11\" name=\"often\" kind=\"1\" timestamp=\"never\" />\r\n"
                          "</candidates>\r\n");
    const LoadReport report = io.LoadItemsFromFile(file, registry);

    const TItem* brb = registry.IsReplacement(u"brb");
    ASSERT_NE(brb, nullptr);
    EXPECT_EQ(brb->pReplacement, u"first");
    // From 32,abc,300,-4 the set keeps 32, caps 300 at 255 and gains a 0 in place of the unusable
    // entries.
    EXPECT_EQ(brb->pTrigger, (TTriggerSet{0, 32, 255}));
    // "tomato" reads as true and "Yes" as false; status 7 comes back as 5, usage 0 as 1, cursorpos
    // -20 as -1, and the missing iconindex as 6.
    EXPECT_TRUE(brb->pCaseSensitive);
    EXPECT_FALSE(brb->pEraseInput);
    EXPECT_EQ(brb->pStatus, 5);
    EXPECT_EQ(brb->pCount, 1);
    EXPECT_EQ(brb->pCursorPos, -1);
    EXPECT_EQ(brb->pIconIndex, 6);
    EXPECT_EQ(brb->pTimeStamp, EncodeDateTime(2012, 5, 4));
    EXPECT_EQ(brb->pKey, TextKey(u"brb"));

    std::vector<TItem*> candidates;
    registry.GetCandidateList(candidates);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0]->pName, u"often");
    // The time stamp "never" cannot be read, so "often" takes the fixed clock's time instead.
    EXPECT_EQ(candidates[0]->pTimeStamp, clock.Now());

    std::vector<std::size_t> dropped_lines;
    for (const auto& drop : report.dropped) {
        dropped_lines.push_back(drop.line);
        EXPECT_FALSE(drop.reason.empty());
    }
    EXPECT_EQ(dropped_lines, (std::vector<std::size_t>{4, 5, 6, 7, 8, 15}));
    // The two replacements are brb and the record with key 9.
    EXPECT_EQ(report.loaded.at("replacement"), 2);
    EXPECT_EQ(report.loaded.at("completion"), 1);
    // A reference that is not hexadecimal stays as text instead of losing the item.
    ASSERT_NE(registry.GetReplacement(9), nullptr);
    EXPECT_EQ(registry.GetReplacement(9)->pName, u"bad&#xZZ;");
    EXPECT_EQ(report.loaded.at("candidate"), 1);
}

// An empty registry still writes every section, and loading a file that does not exist reports
// file_found as false instead of failing.
TEST_F(ItemFileTest, EmptyRegistryWritesEmptySections) {
    const auto file = folder / "Vorlin.xml";
    io.SaveItemsToFile(file, registry);
    EXPECT_EQ(ReadBytes(file),
              "<vorlin>\r\n<replacements>\r\n</replacements>\r\n<runs>\r\n</runs>\r\n<specials>\r\n"
              "</specials>\r\n<completions>\r\n</completions>\r\n<candidates>\r\n</candidates>\r\n"
              "</vorlin>\r\n");
    TListHandler reloaded(options, clock);
    EXPECT_FALSE(io.LoadItemsFromFile(folder / "missing.xml", reloaded).file_found);
}

// The byte order mark makes the reader take UTF-8, yet a value whose bytes are not valid UTF-8 is
// read in the 8-bit code page on its own. Records also load here with no sections and no line
// breaks.
TEST_F(ItemFileTest, ReadsAFileWithAByteOrderMarkAsUtf8) {
    const auto file = folder / "Vorlin.xml";
    testing::WriteBytes(file,
                        "\xEF\xBB\xBF<vorlin><item key=\"1\" name=\"x\" "
                        "run=\"C:\\\xC3\xA9t\xC3\xA9.exe\" kind=\"4\"/>"
                        "<item key=\"2\" name=\"y\" run=\"C:\\\xE9.exe\" kind=\"4\"/></vorlin>");
    io.LoadItemsFromFile(file, registry);
    std::vector<TItem*> runs;
    registry.GetRunList(runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->pRun, U("C:\\\xC3\xA9t\xC3\xA9.exe"));
    EXPECT_EQ(runs[1]->pRun, U("C:\\\xC3\xA9.exe"));  // not UTF-8: read in the 8-bit code page
}

// The second save moves the first generation to Vorlin.bak while the new content takes Vorlin.xml.
TEST_F(ItemFileTest, SavingKeepsThePreviousGenerationAsBackup) {
    const auto file = folder / "Vorlin.xml";
    registry.AddReplacement(MakeItem(ikReplacement, u"one"));
    io.SaveItemsToFile(file, registry);
    const std::string first = ReadBytes(file);
    registry.AddReplacement(MakeItem(ikReplacement, u"two"));
    io.SaveItemsToFile(file, registry);
    EXPECT_EQ(ReadBytes(folder / "Vorlin.bak"), first);
    EXPECT_NE(ReadBytes(file), first);
    // Nothing else is left behind in the folder.
    EXPECT_EQ(FolderContent(folder.Path()),
              (std::vector<std::u16string>{u"Vorlin.bak", u"Vorlin.xml"}));
}

// A writer that fails part-way, as a full disk would.
class FailingFiles final : public DurableFiles {
  public:
    // Holds the real service by reference, so a FailingFiles must not outlive it.
    explicit FailingFiles(DurableFiles& real) : real_(real) {}
    std::unique_ptr<DurableFileWriter> Create(
        const std::filesystem::path& target,
        const std::optional<std::filesystem::path>& backup) override {
        // Each writer wraps the writer the real service creates for the same target and backup.
        class Writer final : public DurableFileWriter {
          public:
            explicit Writer(std::unique_ptr<DurableFileWriter> real) : real_(std::move(real)) {}
            // Passes on only the first half of the bytes, then throws. Because this throws on the
            // first call, a save that writes before it commits never reaches Commit, and the real
            // writer is dropped uncommitted.
            void Write(std::string_view bytes) override {
                real_->Write(bytes.substr(0, bytes.size() / 2));
                throw std::filesystem::filesystem_error(
                    "disk full", std::make_error_code(std::errc::no_space_on_device));
            }
            void Commit() override { real_->Commit(); }

          private:
            std::unique_ptr<DurableFileWriter> real_;
        };
        return std::make_unique<Writer>(real_.Create(target, backup));
    }

  private:
    DurableFiles& real_;
};

// After a good save, a save through the failing writer must throw filesystem_error, keep the saved
// bytes and create no backup, since a dropped writer leaves both files as they were. Saving into a
// folder that does not exist throws as well.
TEST_F(ItemFileTest, AFailedSaveRaisesAndLeavesThePreviousFileIntact) {
    const auto file = folder / "Vorlin.xml";
    registry.AddReplacement(MakeItem(ikReplacement, u"one"));
    io.SaveItemsToFile(file, registry);
    const std::string saved = ReadBytes(file);

    FailingFiles failing(*files);
    const TXMLIO failing_io(failing, clock);
    registry.AddReplacement(MakeItem(ikReplacement, u"two"));
    EXPECT_THROW(failing_io.SaveItemsToFile(file, registry), std::filesystem::filesystem_error);
    EXPECT_EQ(ReadBytes(file), saved);
    EXPECT_FALSE(std::filesystem::exists(folder / "Vorlin.bak"));
    EXPECT_THROW(io.SaveItemsToFile(folder / "no-such-folder" / "Vorlin.xml", registry),
                 std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace vorlin
