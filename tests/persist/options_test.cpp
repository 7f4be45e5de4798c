/*
 * Checks the options record and the helpers around it: the values a new TOptions holds, how
 * LoadOptionsFromFile fills it from the options element with its own defaults and ranges, how
 * SaveOptionsToFile writes it without a backup, and the standalone SplashWanted, GetDelay and
 * DataFilePath. Test files come from the fixture's FileWith, which wraps a body in <vorlin> lines.
 */
#include <random>

#include "persist/data_file_fixture.h"
#include "persist/data_folder.h"
#include "support/text_literals.h"

namespace vorlin {
namespace {

using testing::ReadBytes;

class OptionsTest : public testing::DataFileTest {};

TEST_F(OptionsTest, ANewRecordHoldsTheInitialValues) {
    const TOptions fresh;
    EXPECT_EQ(fresh.MinimumPhraseLength, 10);
    EXPECT_EQ(fresh.PopupFont, u"Tahoma");
    EXPECT_TRUE(fresh.ShowSplash);
    EXPECT_TRUE(fresh.ShowGauges);
    EXPECT_EQ(fresh.PopupBackgroundSelectedColour, 0xC0C0C0);
    EXPECT_EQ(fresh.CompletionMinimumTyping, 3);
    EXPECT_EQ(fresh.UpdateCheck, 0);
    EXPECT_EQ(fresh.ArchivePassword, u"tolbery");
}

// An empty <options /> element sets every absent field to the file's default, which can differ
// from the constructor's: MinimumPhraseLength is 16, not 10, and ShowSplash is false, not true.
// LastUpdate takes the clock's time, and ArchivePassword is the same either way.
TEST_F(OptionsTest, AttributesMissingFromAFileTakeTheFileDefaults) {
    const auto file = FileWith("Options.xml", "<options />\r\n");
    const LoadReport report = io.LoadOptionsFromFile(file, options);
    EXPECT_TRUE(report.file_found);
    EXPECT_EQ(options.MinimumPhraseLength, 16);
    EXPECT_EQ(options.PopupBackgroundSelectedColour, 0xF0F0F0);
    EXPECT_FALSE(options.ShowSplash);
    EXPECT_FALSE(options.ShowGauges);
    EXPECT_EQ(options.PopupFont, u"");
    EXPECT_EQ(options.UpdateCheck, 2);
    EXPECT_EQ(options.ScreenWidth, 700);
    EXPECT_EQ(options.LastUpdate, clock.Now());
    EXPECT_EQ(options.ArchivePassword, u"tolbery");
}

// Each case reads one attribute into a new record. A value below a range rises to its floor and a
// value above it falls to its ceiling; for MinimumPhraseLength, 10 becomes 16 and 1000 becomes
// 250. Text that is not a number gives 3.
TEST_F(OptionsTest, NumbersAreClampedIntoTheirRanges) {
    const std::tuple<const char*, int TOptions::*, int> cases[] = {
        {"minimumphraselength=\"10\"", &TOptions::MinimumPhraseLength, 16},
        {"minimumphraselength=\"1000\"", &TOptions::MinimumPhraseLength, 250},
        {"popupfontsize=\"60\"", &TOptions::PopupFontSize, 42},
        {"screenwidth=\"100\"", &TOptions::ScreenWidth, 320},
        {"completionminimumtyping=\"x\"", &TOptions::CompletionMinimumTyping, 3},
        {"maxdelay=\"-5\"", &TOptions::MaxDelay, 0},
    };
    for (const auto& [attribute, field, expected] : cases) {
        // A new record for each case, so a value set by an earlier case cannot pass for the
        // expected one.
        TOptions read;
        io.LoadOptionsFromFile(
            FileWith("Options.xml", std::string("<options ") + attribute + " />\r\n"), read);
        EXPECT_EQ(read.*field, expected) << attribute;
    }
}

// A file with no options element counts as found but changes nothing, while a missing file reports
// file_found as false.
TEST_F(OptionsTest, AFileWithoutOptionsLeavesTheRecordUnchanged) {
    options.PopupFontSize = 12;
    const LoadReport report =
        io.LoadOptionsFromFile(FileWith("Options.xml", "<nothing />\r\n"), options);
    EXPECT_TRUE(report.file_found);
    EXPECT_EQ(options.PopupFontSize, 12);
    EXPECT_FALSE(io.LoadOptionsFromFile(folder / "none.xml", options).file_found);
}

// Moves fields away from their defaults, including text that needs escaping and a character
// outside the 8-bit code page. It then saves, reloads and saves again, expecting identical bytes.
TEST_F(OptionsTest, RoundTripsEveryFieldWithoutABackup) {
    options.BeepOnPopup = true;
    options.BeepOnReplaceFile = testing::U("C:\\Sounds\\\xE4\xB8\xAD.wav");
    options.PopupTextSelectedColour = -2147483647;
    options.PopupFont = u"Segoe UI";
    options.CompletionMinimumTyping = 4;
    options.MinimumPhraseLength = 30;
    options.ShowSplash = false;
    options.DefaultApplicationBehaviour = aaBlock;
    options.LastUpdate = EncodeDateTime(2026, 1, 2);
    options.UpdateCheck = 8;
    options.FuzzyMatching = 2;
    options.MaxDelay = 600;
    options.BackupPath = u"D:\\Safe \"copies\"";
    options.ScreenPosX = -50;
    options.ScreenWidth = 1024;
    options.ScreenHeight = 900;
    options.ArchivePassword = u"s\u00e9cret \"&<";
    options.UpdateServer = u"https://updates.example.org";
    const auto file = folder / "Options.xml";
    io.SaveOptionsToFile(file, options);
    const std::string written = ReadBytes(file);
    EXPECT_TRUE(
        written.starts_with("<vorlin>\r\n<options beeponpopup=\"True\" beeponpopupfile=\"\" "));
    // The quotes, the ampersand, the less-than sign and the é in the password are written as
    // hexadecimal references; the expected text fixes the exact escaped form.
    EXPECT_TRUE(
        written.ends_with(" archivepassword=\"s&#xE9;cret &#x22;&#x26;&#x26;#x3C;\""
                          " updateserver=\"https://updates.example.org\" />\r\n</vorlin>\r\n"));

    TOptions read;
    io.LoadOptionsFromFile(file, read);
    io.SaveOptionsToFile(folder / "again.xml", read);
    EXPECT_EQ(ReadBytes(folder / "again.xml"), written);
    EXPECT_EQ(read.BeepOnReplaceFile, options.BeepOnReplaceFile);
    EXPECT_EQ(read.BackupPath, options.BackupPath);
    EXPECT_EQ(read.ArchivePassword, options.ArchivePassword);
    EXPECT_EQ(read.UpdateServer, options.UpdateServer);
    EXPECT_EQ(read.LastUpdate, options.LastUpdate);
    // Saving over an existing options file must still leave no Options.bak, unlike the item file.
    io.SaveOptionsToFile(file, options);
    EXPECT_FALSE(std::filesystem::exists(folder / "Options.bak"));
}

TEST_F(OptionsTest, SplashIsWantedUnlessTheFileSaysOtherwise) {
    // With no options file at all, the splash is wanted.
    EXPECT_TRUE(SplashWanted(folder / "Options.xml"));
    options.ShowSplash = false;
    io.SaveOptionsToFile(folder / "Options.xml", options);
    EXPECT_FALSE(SplashWanted(folder / "Options.xml"));
    options.ShowSplash = true;
    io.SaveOptionsToFile(folder / "Options.xml", options);
    EXPECT_TRUE(SplashWanted(folder / "Options.xml"));
    // Only the exact text the writer produces counts, though reading accepts more.
    const auto hand_edited = FileWith("Hand.xml", "<options showsplash=\"true\" />\r\n");
    EXPECT_FALSE(SplashWanted(hand_edited));
    TOptions read;
    io.LoadOptionsFromFile(hand_edited, read);
    EXPECT_TRUE(read.ShowSplash);
}

// The bounds are given in reverse order, MinDelay 600 and MaxDelay 200. Every result lies in
// 100..299, which is half of a draw from 200 up to 600, so the bounds work either way round. The
// seeded generator makes the draws repeat from run to run.
TEST_F(OptionsTest, TypingDelayIsHalfOfADrawBetweenTheBounds) {
    std::mt19937 random(7);
    options.MinDelay = 600;
    options.MaxDelay = 200;
    for (int draw = 0; draw < 2000; ++draw) {
        const int delay = GetDelay(options, random);
        ASSERT_GE(delay, 100);
        ASSERT_LE(delay, 299);
    }
    // Equal bounds leave one value to draw: 300 halves to 150, and 0 stays 0.
    options.MinDelay = options.MaxDelay = 300;
    EXPECT_EQ(GetDelay(options, random), 150);
    options.MinDelay = options.MaxDelay = 0;
    EXPECT_EQ(GetDelay(options, random), 0);
}

// A locator that always answers with the folder it was built with, so DataFilePath's default can
// point into the temporary folder.
class FixedFolder final : public DataFolderLocator {
  public:
    explicit FixedFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path DefaultDataFolder() const override { return folder_; }

  private:
    std::filesystem::path folder_;
};

// An empty folder argument falls back to the locator's folder. DataFilePath creates the named
// folder, parents included, and throws when a regular file stands where a parent folder should be.
TEST_F(OptionsTest, DataFilePathCreatesTheFolderItNames) {
    const FixedFolder locator(folder / "default" / "Vorlin");
    EXPECT_EQ(DataFilePath(u"Stats.xml", {}, locator), folder / "default" / "Vorlin" / "Stats.xml");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "default" / "Vorlin"));
    EXPECT_EQ(DataFilePath(u"Apps.xml", folder / "Data", locator), folder / "Data" / "Apps.xml");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Data"));
    testing::WriteBytes(folder / "plain", "x");
    EXPECT_THROW(DataFilePath(u"Apps.xml", folder / "plain" / "sub", locator),
                 std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace vorlin
