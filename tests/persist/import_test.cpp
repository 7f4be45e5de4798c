// How the imports read the text files they are given.
#include <gtest/gtest.h>

#include "persist/import.h"
#include "support/temporary_folder.h"
#include "support/text_literals.h"

namespace vorlin {
namespace {

using testing::U;

TEST(ImportedTextFiles, ReadAsUtf8WhenMarkedOrValidAndAsWindows1252Otherwise) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"UTF-8 without a byte order mark", "smile \xF0\x9F\x98\x80 caf\xC3\xA9\r\n",
         U("smile \xF0\x9F\x98\x80 caf\xC3\xA9\r\n")},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF\xE2\x82\xAC 5", U("\xE2\x82\xAC 5")},
        {"plain ASCII", "brb be right back", u"brb be right back"},
        {"Windows-1252", "caf\xE9 \x80 5", U("caf\xC3\xA9 \xE2\x82\xAC 5")},
        // One stray byte makes the whole file Windows-1252: nothing is lost either way.
        {"mostly UTF-8 with one Windows-1252 byte", "\xC3\xA9t\xE9",
         U("\xC3\x83\xC2\xA9t\xC3\xA9")},
        {"a byte order mark before Windows-1252",
         "\xEF\xBB\xBF"
         "caf\xE9",
         U("caf\xC3\xA9")},
        {"empty", "", u""},
    };
    const testing::TemporaryFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::WriteBytes(folder / "list.txt", c.bytes);
        EXPECT_EQ(ReadTextFile(folder / "list.txt"), c.text);
    }
}

}  // namespace
}  // namespace vorlin
