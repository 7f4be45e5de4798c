/*
 * Checks conversion between UTF-8 and UTF-16. Every plane converts exactly, including embedded
 * zero characters. Malformed UTF-8 raises Utf8Error, while a lone surrogate written to UTF-8
 * becomes U+FFFD. CountCodePoints counts a surrogate pair once.
 */
#include <gtest/gtest.h>

#include "support/text_literals.h"
#include "text/utf.h"

namespace vorlin {
namespace {

TEST(Utf8ToUtf16, ConvertsEveryPlaneExactly) {
    EXPECT_EQ(Utf8ToUtf16("abc"), u"abc");
    EXPECT_EQ(Utf8ToUtf16("\xC3\xA9"), u"\u00E9");
    EXPECT_EQ(Utf8ToUtf16("\xE2\x82\xAC"), u"\u20AC");
    // A four-byte sequence, outside the basic plane, becomes a surrogate pair.
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), std::u16string({0xD83D, 0xDE00}));
    // The explicit length keeps the zero byte that a C string would end at.
    EXPECT_EQ(Utf8ToUtf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(Utf8ToUtf16, RejectsMalformedInput) {
    // The bad inputs are: truncated sequences, a stray continuation byte, an overlong encoding, an
    // encoded surrogate, a value above U+10FFFF, a byte never used in UTF-8, and a lead byte
    // followed by an ordinary character.
    for (const char* bad : {"\xC3", "\xE2\x82", "\x80", "\xC0\xAF", "\xED\xA0\x80",
                            "\xF4\x90\x80\x80", "\xFF", "a\xC3(b"}) {
        EXPECT_THROW(Utf8ToUtf16(bad), Utf8Error) << bad;
    }
}

TEST(Utf16ToUtf8, RoundTripsPairsAndReplacesLoneSurrogates) {
    const std::u16string pair = {0xD83D, 0xDE00};
    EXPECT_EQ(Utf16ToUtf8(pair), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16ToUtf8(std::u16string({u'a', 0xD83D})), "a\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string({0xDE00, u'b'})),
              "\xEF\xBF\xBD"
              "b");
    // Worked count: 'a' is 1, the pair is 1 and the lone trailing surrogate is 1, giving 3.
    EXPECT_EQ(CountCodePoints(std::u16string({u'a', 0xD83D, 0xDE00, 0xDE00})), 3u);
}

}  // namespace
}  // namespace vorlin
