/*
 * Checks HexDigitValue and FindAsciiLowered from text/ascii.h against tables of cases. The search
 * results are also compared with the standard find on text lowered by AsciiLowerCase.
 */
#include <gtest/gtest.h>

#include "text/ascii.h"
#include "text/utf.h"

namespace vorlin {
namespace {

TEST(Ascii, HexDigitValueAcceptsBothCasesAndNothingElse) {
    // Each case pairs a UTF-16 unit with its expected value, or -1 for anything outside 0-9, A-F
    // and a-f. The neighbours of each range ('/', ':', '@', '`', 'G', 'g') probe its bounds.
    const std::pair<char16_t, int> cases[] = {
        {u'0', 0},  {u'9', 9},  {u'A', 10},   {u'F', 15}, {u'a', 10}, {u'f', 15},
        {u'G', -1}, {u'g', -1}, {u'/', -1},   {u':', -1}, {u'@', -1}, {u'`', -1},
        {u' ', -1}, {u'x', -1}, {0xFF10, -1},  // a full-width digit is no digit
    };
    for (const auto& [unit, value] : cases) {
        // The unit is printed as a number on failure because a char16_t does not stream as
        // readable text.
        EXPECT_EQ(HexDigitValue(unit), value) << static_cast<int>(unit);
    }
}

TEST(Ascii, FindAsciiLoweredSearchesTheLowerCasedText) {
    struct Case {
        std::u16string_view text;
        std::u16string_view needle;
        std::size_t expected;
    };
    constexpr auto npos = std::u16string_view::npos;
    const Case cases[] = {
        {u"Hello World", u"world", 6},
        {u"Hello World", u"o w", 4},
        {u"HELLO", u"hello", 0},
        {u"Hello", u"Hello", npos},   // the needle is not lower-cased
        {u"üNïCODE", u"ünïcode", 0},  // only A to Z change case
        {u"ÜNÏCODE", u"ünï", npos},
        {u"abc", u"abcd", npos},
        {u"abc", u"", 0},
        {u"", u"", 0},
        {u"", u"a", npos},
        {u"aaab", u"aab", 1},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(FindAsciiLowered(test.text, test.needle), test.expected)
            << Utf16ToUtf8(test.text) << " / " << Utf16ToUtf8(test.needle);
        // A needle that is already lower case must give the same result as find on the
        // ASCII-lowered text. For example, "world" in "hello world" is found at 6. Needles with
        // capitals are skipped, since the needle itself is never lowered.
        if (test.needle == AsciiLowerCase(test.needle)) {
            EXPECT_EQ(FindAsciiLowered(test.text, test.needle),
                      AsciiLowerCase(test.text).find(test.needle));
        }
    }
}

}  // namespace
}  // namespace vorlin
