/*
 * Tests LinuxLauncher with small shell scripts in a temporary bin folder that is put first on
 * PATH. One script stands in for xdg-open, and another records its arguments one per line in
 * brackets. Each writes a ".part" file and renames it, so WaitForLines, which polls until the file
 * exists, never reads half a list. The tests check that parameters become separate arguments with
 * no shell involved, that bare names are found on PATH, and that folders, documents and URLs go to
 * the opener with the target alone. They also check that missing targets and NUL characters are
 * refused, and that a started program keeps running apart from us with no inherited descriptors.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "linux_test_processes.h"
#include "platform/linux/linux_launcher.h"
#include "support/temporary_folder.h"
#include "text/utf.h"

namespace vorlin {
namespace {

using testing::EnvironmentVariable;

// A started program runs on its own; the tests wait for what it writes.
std::optional<std::vector<std::string>> WaitForLines(const std::filesystem::path& file) {
    // A program that never writes its file fails the test after 10 seconds instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> lines;
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

class LinuxLauncherTest : public ::testing::Test {
  protected:
    // Members initialize in declaration order, so folder_ exists before bin_ and PATH are built
    // from it; bin_ goes first so its xdg-open wins the lookup.
    LinuxLauncherTest()
        : bin_(folder_ / "bin"), path_("PATH", bin_.string() + ":" + std::getenv("PATH")) {
        std::filesystem::create_directories(bin_);
        // Stands in for the desktop's opener: records what it was given.
        MakeProgram(bin_ / "xdg-open", RecordingArguments(folder_ / "opened.txt"));
        MakeProgram(bin_ / "vorlin-record-arguments", RecordingArguments(Recorded()));
    }

    // A shell script that writes its arguments to `output`, one per line in brackets, and
    // makes the file appear whole.
    static std::string RecordingArguments(const std::filesystem::path& output) {
        // The brackets make an empty argument visible as "[]".
        return "for argument in \"$@\"; do printf '[%s]\\n' \"$argument\"; done > '" +
               output.string() + ".part'\nmv '" + output.string() + ".part' '" + output.string() +
               "'\n";
    }
    static void MakeProgram(const std::filesystem::path& path, const std::string& body) {
        testing::WriteBytes(path, "#!/bin/sh\n" + body);
        // owner_all includes the execute bit the launcher needs to run the script.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    std::filesystem::path Recorded() const { return folder_ / "arguments.txt"; }
    std::filesystem::path Opened() const { return folder_ / "opened.txt"; }

    testing::TemporaryFolder folder_;
    std::filesystem::path bin_;
    EnvironmentVariable path_;
    LinuxLauncher launcher_;
};

TEST_F(LinuxLauncherTest, AProgramGetsItsParametersAsArgumentsThatNoShellEverSees) {
    const std::filesystem::path program = bin_ / "vorlin-record-arguments";
    // Double quotes group words, \" gives a literal quote and "" an empty argument. Backquotes
    // group nothing, so "`touch injected`" splits at its blank into two arguments.
    ASSERT_TRUE(launcher_.Open(program.u16string(),
                               u"\"two words\" semi;colon \"$(touch injected)\" `touch injected` "
                               u"star* \\\"quoted\\\" \"\" caf\u00e9"));
    const auto arguments = WaitForLines(Recorded());
    ASSERT_TRUE(arguments.has_value());
    EXPECT_EQ(*arguments, (std::vector<std::string>{
                              "[two words]", "[semi;colon]", "[$(touch injected)]", "[`touch]",
                              "[injected`]", "[star*]", "[\"quoted\"]", "[]", "[caf\xC3\xA9]"}));
    // Neither the working folder nor the test folder holds "injected", so no substitution ran.
    EXPECT_FALSE(std::filesystem::exists("injected"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "injected"));
}

TEST_F(LinuxLauncherTest, ABareProgramNameIsLookedUpInPath) {
    ASSERT_TRUE(launcher_.Open(u"vorlin-record-arguments", u"one two"));
    EXPECT_EQ(WaitForLines(Recorded()), (std::vector<std::string>{"[one]", "[two]"}));
}

TEST_F(LinuxLauncherTest, FoldersDocumentsAndUrlsGoToTheDesktopsOpenerAlone) {
    std::filesystem::create_directories(folder_ / "a folder");
    testing::WriteBytes(folder_ / "letter.txt", "Dear");
    // Execute permission on a file that is no program, as on some shared drives.
    testing::WriteBytes(folder_ / "notes.txt", "not a program");
    // The execute bit alone does not make this file go to the launcher as a program: the expected
    // result is that the opener gets it.
    std::filesystem::permissions(folder_ / "notes.txt", std::filesystem::perms::owner_all);
    struct Case {
        std::u16string target;
        std::string opened;
    };
    // The URL with a blank, "&" and "$(id)" must reach the opener as one unchanged argument.
    const Case cases[] = {
        {(folder_ / "a folder").u16string(), (folder_ / "a folder").string()},
        {(folder_ / "letter.txt").u16string(), (folder_ / "letter.txt").string()},
        {(folder_ / "notes.txt").u16string(), (folder_ / "notes.txt").string()},
        {u"https://example.org/search?q=a b&x=$(id)", "https://example.org/search?q=a b&x=$(id)"},
        {u"mailto:someone@example.org", "mailto:someone@example.org"},
    };
    for (const Case& test : cases) {
        // Removing the old record makes WaitForLines wait for this case's own output.
        std::filesystem::remove(Opened());
        // Parameters mean nothing to a document: the opener takes the target alone.
        ASSERT_TRUE(launcher_.Open(test.target, u"--ignored")) << test.opened;
        EXPECT_EQ(WaitForLines(Opened()), (std::vector<std::string>{"[" + test.opened + "]"}))
            << test.opened;
    }
}

TEST_F(LinuxLauncherTest, WhatDoesNotExistOrCannotBeOpenedIsRefused) {
    // The last target is 25 units long: a real program's name, a NUL and "x". It must be refused,
    // not cut at the NUL.
    const std::u16string cases[] = {
        u"",
        (folder_ / "missing" / "program").u16string(),
        (folder_ / "missing.txt").u16string(),
        u"vorlin-no-such-program",
        std::u16string(u"vorlin-record-arguments\0x", 25),
    };
    for (const std::u16string& target : cases) {
        EXPECT_FALSE(launcher_.Open(target, u"")) << Utf16ToUtf8(target);
    }
    // A parameter cannot hold a NUL either.
    EXPECT_FALSE(launcher_.Open(u"vorlin-record-arguments", std::u16string(u"a\0b", 3)));

    // Without an opener, a folder or a URL cannot be opened.
    EnvironmentVariable no_opener("PATH", "/nonexistent");
    // With PATH pointing nowhere, no opener is found, so both calls fail and no record file
    // appears.
    EXPECT_FALSE(launcher_.Open(folder_.Path().u16string(), u""));
    EXPECT_FALSE(launcher_.Open(u"https://example.org", u""));
    EXPECT_FALSE(std::filesystem::exists(Opened()));
    EXPECT_FALSE(std::filesystem::exists(Recorded()));
}

TEST_F(LinuxLauncherTest, TheProgramRunsOnItsOwnWithNoneOfOurFilesAndNoInput) {
    // Descriptor 42 is held open and inheritable for the whole test, so the script can look for it
    // under /proc.
    testing::InheritableDescriptor ours(42);
    ASSERT_TRUE(ours.IsOpen());
    const std::filesystem::path report = folder_ / "report.txt";
    // The script writes its process id, whether descriptor 42 reached it and where its input
    // points, then becomes sleep 30 so the same process stays alive.
    MakeProgram(bin_ / "vorlin-long-runner",
                "{ echo $$; [ -e /proc/$$/fd/42 ] && echo inherited || echo closed; "
                "readlink /proc/$$/fd/0; } > '" +
                    report.string() +
                    ".part'\n"
                    "mv '" +
                    report.string() + ".part' '" + report.string() +
                    "'\n"
                    "exec sleep 30\n");

    ASSERT_TRUE(launcher_.Open(u"vorlin-long-runner", u""));
    // Open returned while the program runs, and left no child of ours behind.
    EXPECT_FALSE(testing::HasChildProcesses());
    const auto lines = WaitForLines(report);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 3u);
    const int program = std::stoi((*lines)[0]);
    // The program still runs after Open returned.
    EXPECT_TRUE(testing::ProcessExists(program));
    EXPECT_EQ((*lines)[1], "closed");
    EXPECT_EQ((*lines)[2], "/dev/null");
    // Ends the sleeping program so it does not outlive the test.
    testing::KillProcess(program);
}

}  // namespace
}  // namespace vorlin
