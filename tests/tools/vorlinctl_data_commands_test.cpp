/*
 * Tests for the vorlinctl commands that read and write a data folder: list, check, export,
 * import-list, import-words, backup, restore, simulate and stats. A fixture gives each test a
 * fresh data folder, which Run passes through --data, and a second folder for files kept outside
 * it. Item files are written as CRLF-terminated XML under a <vorlin> root. Each test sets up its
 * records first, then runs one or more commands against them and checks the exit status, standard
 * output and the bytes left on disk.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "run_vorlinctl.h"
#include "store/keys.h"
#include "support/temporary_folder.h"
#include "support/text_literals.h"

namespace vorlin::cli {
namespace {

using vorlin::testing::ReadBytes;
using vorlin::testing::WriteBytes;

// Holds two temporary folders per test: data is the folder every command sees, and elsewhere keeps
// import sources, exports and backups apart from the files the commands rewrite.
class VorlinctlDataCommands : public ::testing::Test {
  protected:
    // Runs vorlinctl on the test's data folder.
    Outcome Run(std::vector<std::string> arguments, const std::string& input = "") {
        // The folder goes in front of the command's own arguments; the text-command tests show
        // that --data is accepted before or after the command.
        arguments.insert(arguments.begin(), {"--data", Utf16ToUtf8(data.Path().u16string())});
        return RunVorlinctl(arguments, input);
    }

    // Replaces the whole item file, so a later call discards the records of an earlier one, which
    // the backup test relies on.
    void WriteItemFile(const std::string& records) {
        WriteBytes(data / "Vorlin.xml", "<vorlin>\r\n" + records + "</vorlin>\r\n");
    }

    // Builds one self-closing record whose key is TextKey of the name and whose mnemonic repeats
    // the name; extra is pasted in raw, so its attributes must already be XML-escaped, for example
    // &#xD;&#xA; for a line break.
    static std::string Item(const std::string& name, int kind, const std::string& extra = "") {
        return "<item key=\"" + std::to_string(TextKey(vorlin::testing::U(name.c_str()))) +
               "\" name=\"" + name + "\" mnemonic=\"" + name + "\" kind=\"" + std::to_string(kind) +
               "\" " + extra + " />\r\n";
    }

    vorlin::testing::TemporaryFolder data;
    vorlin::testing::TemporaryFolder elsewhere;
};

TEST_F(VorlinctlDataCommands, ListShowsItemsInFileOrderAndFiltersByKind) {
    WriteItemFile(Item("zeta", 0, "folder=\"Mine\" usage=\"4\"") +
                  Item("alpha", 7, "status=\"1\"") + Item("wonderful", 2) + Item("go", 4) +
                  Item("sometimes", 1) + Item("calc", 5));
    const Outcome all = Run({"list"});
    EXPECT_EQ(all.status, 0) << all.err;
    std::vector<std::string> kinds;
    std::istringstream lines(all.out);
    for (std::string line; std::getline(lines, line);) {
        // Keeps only the first tab-separated column of each line, the kind name.
        kinds.push_back(line.substr(0, line.find('\t')));
    }
    ASSERT_EQ(kinds.size(), 6u);
    // Rows come grouped by kind rather than in file order: go (kind 4) is shown as "run" below,
    // yet it is listed third, while wonderful (kind 2) is third in the file. The expected order is
    // run, calculator, completion, candidate.
    EXPECT_EQ(std::vector<std::string>(kinds.begin() + 2, kinds.end()),
              (std::vector<std::string>{"run", "calculator", "completion", "candidate"}));
    // Columns are kind, key, name, mnemonic, folder, status and usage; zeta's folder and usage
    // come straight from its attributes, and an absent status reads as active.
    EXPECT_NE(all.out.find("replacement\t" + std::to_string(TextKey(u"zeta")) +
                           "\tzeta\tzeta\tMine\tactive\t4\n"),
              std::string::npos);
    // status="1" is shown as blocked, an absent folder as an empty column and an absent usage as
    // 1.
    EXPECT_NE(all.out.find("fastreplace\t" + std::to_string(TextKey(u"alpha")) +
                           "\talpha\talpha\t\tblocked\t1\n"),
              std::string::npos);

    const Outcome runs = Run({"list", "--kind", "run"});
    EXPECT_EQ(runs.out, "run\t" + std::to_string(TextKey(u"go")) + "\tgo\tgo\t\tactive\t1\n");
    // An unknown kind name is an error with status 1.
    EXPECT_EQ(Run({"list", "--kind", "bogus"}).status, 1);
}

TEST_F(VorlinctlDataCommands, CheckReportsLoadedAndDroppedRecords) {
    // The third record is dropped for its empty name and the kind 3 record for its kind, giving
    // loaded 1 and dropped 2.
    WriteItemFile(Item("brb", 0) + Item("three", 3) + "<item key=\"1\" name=\"\" />\r\n");
    const Outcome check = Run({"check"});
    EXPECT_EQ(check.status, 0);
    EXPECT_NE(check.out.find("Vorlin.xml\n  loaded replacement: 1\n  dropped: 2\n"),
              std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("    line 3: kind 3 names no item kind\n"), std::string::npos)
        << check.out;
    // check also reports on other data files; Apps.xml is never written here.
    EXPECT_NE(check.out.find("Apps.xml: not found\n"), std::string::npos);
}

TEST_F(VorlinctlDataCommands, ExportWritesCsvWithQuotingAndAnItemFile) {
    // The replacement holds CR, LF and two double quotes as character references, and the trigger
    // list holds commas, so both CSV fields need quoting.
    WriteItemFile(Item("sig", 0,
                       "replacement=\"Kind regards,&#xD;&#xA;&#x22;Jo&#x22;\" "
                       "trigger=\"9,13,32\""));
    const Outcome csv = Run({"export", "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_TRUE(csv.out.starts_with("kind,key,name,mnemonic,folder,status,usage,replacement,"));
    // The decoded CR LF stays inside the quoted field, and each quote is doubled as CSV requires.
    EXPECT_NE(csv.out.find(",\"Kind regards,\r\n\"\"Jo\"\"\","), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find(",\"9,13,32\","), std::string::npos) << csv.out;

    const Outcome xml = Run({"export", "--format", "xml"});
    // XML export groups records under a section element, here <replacements>.
    EXPECT_TRUE(xml.out.starts_with("<vorlin>\r\n<replacements>\r\n<item key="));
    const auto file = elsewhere / "items.xml";
    EXPECT_EQ(Run({"export", "--format", "xml", file.string()}).status, 0);
    // With a file argument, the same bytes go to that file instead of standard output.
    EXPECT_EQ(ReadBytes(file), xml.out);
    // Formats other than csv and xml fail with status 1.
    EXPECT_EQ(Run({"export", "--format", "json"}).status, 1);
}

TEST_F(VorlinctlDataCommands, LoadingAndSavingRewritesTheFilesUnchanged) {
    WriteItemFile(Item("brb", 0, "replacement=\"be right back\"") + Item("wonderful", 2));
    // Exporting onto Vorlin.xml first puts the file in the program's own layout, so that a later
    // load and save can be compared byte for byte.
    ASSERT_EQ(Run({"export", "--format", "xml", (data / "Vorlin.xml").string()}).status, 0);
    const std::string before = ReadBytes(data / "Vorlin.xml");
    const auto list = elsewhere / "empty.txt";
    // A list holding only a blank line imports nothing, but import-list still loads and saves the
    // data.
    WriteBytes(list, "\r\n");
    ASSERT_EQ(Run({"import-list", list.string()}).status, 0);  // loads, changes nothing, saves
    EXPECT_EQ(ReadBytes(data / "Vorlin.xml"), before);
    // Saving keeps the previous file as Vorlin.bak; both files equal the original because nothing
    // changed.
    EXPECT_EQ(ReadBytes(data / "Vorlin.bak"), before);
}

TEST_F(VorlinctlDataCommands, ImportListFilesCaseSensitiveReplacements) {
    const auto list = elsewhere / "list.txt";
    // Worked through: brb and afk are filed, the blank line is ignored without being counted, BRB
    // is skipped because brb is already filed, and noblank has no blank after its trigger. The
    // lone 0xE9 byte is not valid UTF-8.
    WriteBytes(list, "brb    be right back\r\n\r\nBRB duplicate\nnoblank\r\nafk away\xE9\r\n");
    const Outcome result = Run({"import-list", list.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "2 replacements imported, 1 lines skipped (trigger already filed), 1 lines skipped "
              "(no blank "
              "after a trigger)\n");
    const std::string listed = Run({"list"}).out;
    // Imported replacements take the list's file name as their folder and start active with usage
    // 1.
    EXPECT_NE(listed.find("\tbrb\tbrb\tlist.txt\tactive\t1\n"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("noblank"), std::string::npos);
    const std::string csv = Run({"export", "--format", "csv"}).out;
    EXPECT_NE(csv.find("be right back"), std::string::npos);
    // The invalid 0xE9 byte comes back as the two-byte UTF-8 form of é.
    EXPECT_NE(csv.find("away\xC3\xA9"), std::string::npos);
    // A missing list file fails with status 1.
    EXPECT_EQ(Run({"import-list", (elsewhere / "missing.txt").string()}).status, 1);
}

TEST_F(VorlinctlDataCommands, ImportWordsAddsFrequentLongWords) {
    const auto text = elsewhere / "text.txt";
    // important appears four times, because twice, Because once and speedy three times.
    WriteBytes(
        text,
        "important because important Because important because important speedy speedy speedy");
    // With --min-count 4, only important qualifies.
    Outcome result = Run({"import-words", text.string(), "--min-count", "4"});
    EXPECT_EQ(result.out, "1 words and phrases imported\n");
    // Without --min-count, because is let through too, and --prepend puts x in front of each word;
    // these are filed as new names beside the important filed by the first run.
    result = Run({"import-words", text.string(), "--prepend", "x"});
    EXPECT_EQ(result.out, "2 words and phrases imported\n");
    const std::string listed = Run({"list", "--kind", "completion"}).out;
    // Imported words go into the Imported folder.
    EXPECT_NE(listed.find("\timportant\timportant\tImported\t"), std::string::npos) << listed;
    EXPECT_NE(listed.find("\tximportant\t"), std::string::npos);
    EXPECT_NE(listed.find("\txbecause\t"), std::string::npos);
    EXPECT_EQ(listed.find("speedy"), std::string::npos);  // shorter than 7
    // A non-numeric --min-length is rejected with status 1.
    EXPECT_EQ(Run({"import-words", text.string(), "--min-length", "x"}).status, 1);
}

TEST_F(VorlinctlDataCommands, BackupAndRestoreRoundTrip) {
    WriteItemFile(Item("brb", 0));
    const Outcome backup = Run({"backup", elsewhere.Path().string()});
    ASSERT_EQ(backup.status, 0) << backup.err;
    // backup prints the archive's path followed by one newline, which is cut off here.
    const std::filesystem::path archive(backup.out.substr(0, backup.out.size() - 1));
    EXPECT_TRUE(std::filesystem::exists(archive));
    EXPECT_TRUE(archive.filename().string().starts_with("Vorlin_Backup_"));
    const std::string saved = ReadBytes(data / "Vorlin.xml");

    WriteItemFile(Item("other", 0));
    // Answering n to the first question leaves the current item file in place, after the backup's
    // date has been shown.
    Outcome restore = Run({"restore", archive.string()}, "n\n");
    EXPECT_EQ(restore.status, 0);
    EXPECT_NE(restore.out.find("This backup file was made on "), std::string::npos);
    EXPECT_NE(ReadBytes(data / "Vorlin.xml"), saved);

    // Each line answers one question in turn; with these answers the saved item file comes back.
    restore = Run({"restore", archive.string()}, "y\ny\nn\ny\ny\n");
    EXPECT_EQ(restore.status, 0) << restore.err;
    EXPECT_EQ(ReadBytes(data / "Vorlin.xml"), saved);

    WriteItemFile(Item("again", 0));
    // With --yes no input is given, yet the file is restored.
    restore = Run({"restore", archive.string(), "--yes"});
    EXPECT_EQ(ReadBytes(data / "Vorlin.xml"), saved);
    // A missing archive fails with status 1.
    EXPECT_EQ(Run({"restore", (elsewhere / "none.zip").string(), "--yes"}).status, 1);
}

TEST_F(VorlinctlDataCommands, SimulateShowsTheDetailsAskedForInThatOrder) {
    // brb and go both carry a trigger list, and the trailing space in a script fires them;
    // wonderful is a completion with no trigger attribute.
    WriteItemFile(Item("brb", 0, "replacement=\"be right back\" trigger=\"9,13,32\"") +
                  Item("go", 4, "run=\"editor\" trigger=\"9,13,32\"") + Item("wonderful", 2));
    struct ShowCase {
        std::string show;
        std::string script;
        std::string out;
    };
    // Each expected output is the resulting text line, then one line for each --show name in the
    // order given. Caret 22 is the length of "see you be right back " (8 + 13 + 1), and made 12 is
    // the 12 characters typed. go launches editor and leaves only the space. "wond" fires nothing,
    // so the text stays, and the popup offers wonderful with the caret after the four letters.
    const ShowCase cases[] = {
        {"caret,stats", "see you brb ",
         "see you be right back \ncaret: 22\nstats: made 12, saved 13, triggers 1\n"},
        {"launched,clipboard", "go ", " \nlaunched: editor\nclipboard: \n"},
        {"popup,caret", "wond", "wond\npopup: wonderful\ncaret: 4\n"},
    };
    for (const ShowCase& test : cases) {
        const Outcome run = Run({"simulate", "--show", test.show, test.script});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, test.out) << test.show;
    }
    const Outcome unknown = Run({"simulate", "--show", "caret,bogus", "x"});
    EXPECT_EQ(unknown.status, 1);
    // An unknown --show name fails before anything is simulated, so nothing reaches standard
    // output.
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(
        unknown.err.find("--show knows caret, popup, clipboard, launched and stats, not \"bogus\""),
        std::string::npos)
        << unknown.err;
}

TEST_F(VorlinctlDataCommands, StatsPrintsEachDayAndTheTotals) {
    WriteBytes(
        data / "Stats.xml",
        "<vorlin>\r\n<stats>\r\n<stat date=\"2026-12-10\" keystrokesmade=\"10\" "
        "keystrokessaved=\"2\" "
        "triggers=\"1\" />\r\n<stat date=\"2026-12-11\" keystrokesmade=\"5\" keystrokessaved=\"0\" "
        "triggers=\"0\" />\r\n</stats>\r\n</vorlin>\r\n");
    // Each day prints its date, keystrokes made, keystrokes saved and triggers, and the total row
    // sums them: 10 + 5 = 15 made, 2 + 0 = 2 saved, 1 + 0 = 1 trigger.
    EXPECT_EQ(Run({"stats"}).out, "2026-12-10\t10\t2\t1\n2026-12-11\t5\t0\t0\ntotal\t15\t2\t1\n");
}

}  // namespace
}  // namespace vorlin::cli
