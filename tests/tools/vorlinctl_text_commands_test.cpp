/*
 * Tests for the vorlinctl commands that work only on their arguments (hash, key, phonetic, escape,
 * unescape and calc), plus argument parsing and error reporting. Each case runs the tool through
 * RunVorlinctl with no data folder and checks the status, standard output and standard error
 * separately. Results go to output; mistakes go to error with status 1.
 */
#include <gtest/gtest.h>

#include "run_vorlinctl.h"

namespace vorlin::cli {
namespace {

// One argument list and the exact standard output it should produce.
struct CommandCase {
    std::vector<std::string> arguments;
    std::string out;
};

TEST(VorlinctlTextCommands, PrintTheirResults) {
    // The hash, key and phonetic values are fixed results compared as given. escape writes
    // non-ASCII and control characters as hex references (é as &#xE9;, tab as &#x9;), and unescape
    // of the first escape output gives "<a&b>" back. A surrogate pair of references decodes to one
    // four-byte UTF-8 character. calc prints one line per argument; $FF is read as hexadecimal,
    // and 1/3 shows fifteen digits after the point.
    const CommandCase cases[] = {
        {{"hash", ""}, "248879907\n"},
        {{"hash", "ABC"}, "445231067\n"},
        {{"key", "ABC"}, "1922512606\n"},
        {{"phonetic", "Smyth"}, "SM0\t1632888556\n"},
        {{"escape", "<a&b>"}, "&#x26;#x3C;a&#x26;b&#x26;#x3E;\n"},
        {{"escape", "caf\xC3\xA9\t"}, "caf&#xE9;&#x9;\n"},
        {{"unescape", "&#x26;#x3C;a&#x26;b&#x26;#x3E;"}, "<a&b>\n"},
        {{"unescape", "&#xD83D;&#xDE00;"}, "\xF0\x9F\x98\x80\n"},
        {{"calc", "1+2*3", "200%%15", "$FF", "1/3"}, "7\n30\n255\n0.333333333333333\n"},
    };
    for (const CommandCase& test : cases) {
        const Outcome run = RunVorlinctl(test.arguments);
        EXPECT_EQ(run.status, 0) << test.arguments.front();
        EXPECT_EQ(run.out, test.out) << test.arguments.front();
        // A successful command writes nothing to standard error.
        EXPECT_EQ(run.err, "");
    }
}

TEST(VorlinctlTextCommands, CalcKeepsVariablesAcrossArgumentsAndStopsAtTheFirstError) {
    // x set in the first argument is still known in the second, and also as X, so names ignore
    // case. Within one argument, ; separates statements and only the last value is printed (10).
    // 0.1+0.2 prints 0.3.
    Outcome run = RunVorlinctl({"calc", "x=5; x*2", "X+1", "0.1+0.2", "2**0.5"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "10\n6\n0.3\n1.4142135623731\n");

    // foo fails, so 6 is the only result printed, the message goes to standard error, and the
    // final "1" is never evaluated.
    run = RunVorlinctl({"calc", "2*3", "foo", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "6\n");
    EXPECT_EQ(run.err, "Unknown function or variable \"foo\".\n");

    // A trailing ; with nothing after it is a syntax error.
    run = RunVorlinctl({"calc", "1;"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Syntax error.\n");
}

TEST(VorlinctlTextCommands, TakeTheDataFolderBeforeOrAfterTheCommand) {
    struct DataCase {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    };
    const std::string needs_folder = "vorlinctl: --data needs a folder\n";
    // --data and its folder may come before the command, after it, or between the command and its
    // argument, and they are removed before the command's arguments are counted. A --data with
    // nothing after it is an error, even when no command is given.
    const DataCase cases[] = {
        {{"--data", "unused", "hash", "ABC"}, 0, "445231067\n", ""},
        {{"hash", "ABC", "--data", "unused"}, 0, "445231067\n", ""},
        {{"hash", "--data", "unused", "ABC"}, 0, "445231067\n", ""},
        {{"hash", "ABC", "--data"}, 1, "", needs_folder},
        {{"--data"}, 1, "", needs_folder},
    };
    for (const DataCase& test : cases) {
        const Outcome run = RunVorlinctl(test.arguments);
        EXPECT_EQ(run.status, test.status) << ::testing::PrintToString(test.arguments);
        EXPECT_EQ(run.out, test.out) << ::testing::PrintToString(test.arguments);
        EXPECT_EQ(run.err, test.err) << ::testing::PrintToString(test.arguments);
    }
}

TEST(VorlinctlTextCommands, ReportsMistakesOnStandardErrorWithStatusOne) {
    // In order: no command, an unknown command, hash with no argument and with too many, and calc
    // with no expression.
    const std::vector<std::string> mistakes[] = {
        {}, {"frobnicate"}, {"hash"}, {"hash", "a", "b"}, {"calc"}};
    for (const std::vector<std::string>& arguments : mistakes) {
        const Outcome run = RunVorlinctl(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(run.err.empty());
    }
    // help is not a mistake: it exits with 0 and prints its usage on standard output.
    const Outcome help = RunVorlinctl({"help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("calc EXPR"), std::string::npos);
}

}  // namespace
}  // namespace vorlin::cli
