/*
 * Checks the Windows-1252 conversions. All 256 bytes decode and encode back unchanged, chosen
 * bytes decode to the expected characters, and characters outside the code page are refused by
 * ToWindows1252 or written as '?'.
 */
#include <gtest/gtest.h>

#include "support/text_literals.h"
#include "text/code_page.h"

namespace vorlin {
namespace {

TEST(Windows1252, EveryByteReadsAndWritesBack) {
    std::string all_bytes;
    for (int byte = 0; byte < 256; ++byte) {
        all_bytes.push_back(static_cast<char>(byte));
    }
    const std::u16string text = DecodeWindows1252(all_bytes);
    std::string written;
    AppendWindows1252(written, text);
    EXPECT_EQ(written, all_bytes);
}

TEST(Windows1252, MapsTheWesternCharacters) {
    EXPECT_EQ(DecodeWindows1252("\x80\x9F\xE9\xA0"),
              testing::U("\xE2\x82\xAC\xC5\xB8\xC3\xA9\xC2\xA0"));
    EXPECT_EQ(ToWindows1252(u'\x20AC'), 0x80);
    EXPECT_FALSE(ToWindows1252(u'\x4E2D').has_value());
    // U+0080 has no encoding even though byte 0x80 exists, because that byte decodes to the euro
    // sign shown above.
    EXPECT_FALSE(ToWindows1252(u'\x0080').has_value());
    std::string written;
    AppendWindows1252(written, u"a\x4E2D");
    EXPECT_EQ(written, "a?");
}

}  // namespace
}  // namespace vorlin
