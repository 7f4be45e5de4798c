/*
 * Checks that DataFolderOverride returns the argument after an exact, case-sensitive -inifile,
 * with a pair of surrounding quotes or a lone leading quote removed, and returns empty for every
 * other argument list.
 */
#include <gtest/gtest.h>

#include "shell/command_line.h"

namespace vorlin {
namespace {

TEST(DataFolderOverride, TakesTheFolderAfterInifileOnly) {
    // Each case pairs an argument list with the folder expected back; an empty folder means no
    // override.
    const struct {
        std::vector<std::u16string> arguments;
        std::u16string folder;
    } cases[] = {
        {{u"-inifile", u"/home/me/data"}, u"/home/me/data"},
        {{u"-inifile", u"\"/home/me/my data\""}, u"/home/me/my data"},
        {{u"-inifile", u"\"/tmp"}, u"/tmp"},
        {{u"-inifile", u"\"a\""}, u"\"a\""},  // three characters: taken as they are
        {{u"-inifile"}, u""},
        {{u"-INIFILE", u"/x"}, u""},
        {{u"-inifile", u"/x", u"more"}, u""},
        {{}, u""},
    };
    for (const auto& expected : cases) {
        EXPECT_EQ(DataFolderOverride(expected.arguments), expected.folder);
    }
}

}  // namespace
}  // namespace vorlin
