#include <gtest/gtest.h>

#include "support/text_literals.h"
#include "text/escaping.h"

namespace vorlin {
namespace {

using testing::U;

struct EscapeCase {
    std::u16string plain;
    std::u16string escaped;
};

class EscapingRoundTrip : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapingRoundTrip, EscapesAndReadsBack) {
    EXPECT_EQ(StringToXML(GetParam().plain), GetParam().escaped);
    EXPECT_EQ(XMLToString(GetParam().escaped), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EscapingRoundTrip,
    ::testing::Values(
        EscapeCase{u"", u""}, EscapeCase{u"plain text 123", u"plain text 123"},
        EscapeCase{u"<a&b>", u"&#x26;#x3C;a&#x26;b&#x26;#x3E;"},
        EscapeCase{u"50% \"off\"", u"50&#x25; &#x22;off&#x22;"},
        EscapeCase{u"a\tb\r\nc", u"a&#x9;b&#xD;&#xA;c"}, EscapeCase{u"~}", u"&#x7E;}"},
        EscapeCase{U("caf\xC3\xA9 \xE2\x82\xAC"), u"caf&#xE9; &#x20AC;"},
        // Outside the basic plane: two references that read back as the one character.
        EscapeCase{U("\xF0\x9F\x98\x80!"), u"&#xD83D;&#xDE00;!"}));

TEST(StringToXML, DropsControlCharactersThatCannotStandInAnAttribute) {
    EXPECT_EQ(StringToXML(std::u16string(u"a\x01"
                                         u"b\x1F"
                                         u"c")),
              u"abc");
}

TEST(XMLToString, DecodesReferencesProducedByDecoding) {
    // Files rely on the second decoding for "<" and ">", so a reference the user wrote
    // out as text comes back decoded.
    EXPECT_EQ(StringToXML(u"&#x41;"), u"&#x26;#x41;");
    EXPECT_EQ(XMLToString(u"&#x26;#x41;"), u"A");
    EXPECT_EQ(XMLToString(u"&#x26;#x26;#x3C;"), u"<");
    EXPECT_EQ(XMLToString(u"&&#x23;x41;"), u"A");
    EXPECT_EQ(XMLToString(u"&#x41;&#x61;&#x41;"), u"AaA");
    // Lower-case digits, leading zeros, and numbers above 16 bits wrap to one code unit.
    EXPECT_EQ(XMLToString(u"&#xe9;&#x00041;&#x10041;"), U("\xC3\xA9"
                                                          "AA"));
    // Every occurrence of a reference is decoded at once, before a later broken one is met.
    EXPECT_EQ(XMLToString(u"&#x41; &#xZ &#x41;"), u"A &#xZ A");
    // No closing semicolon: nothing to decode.
    EXPECT_EQ(XMLToString(u"&#x41"), u"&#x41");
}

TEST(XMLToString, KeepsReferencesThatAreNotHexadecimalAsText) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"&#xZZ;", u"&#xZZ;"},
        {u"&#x;", u"&#x;"},
        {u"a &#x1 2; b &#x41;", u"a &#x1 2; b A"},
        {u"&#x123456789;", u"&#x123456789;"},
        {u"&#xZ &#x41;", u"&#xZ A"},  // passed over, the search goes on behind it
    };
    for (const auto& [escaped, plain] : cases) {
        EXPECT_EQ(XMLToString(escaped), plain);
    }
    // Our own escaping of such a text reads back unchanged.
    for (const std::u16string text : {u"&#x3=\n", u"<b>&#xfoo;</b>", u"&#x;&#x;", u"&#&#x41"}) {
        EXPECT_EQ(XMLToString(StringToXML(text)), text);
    }
}

TEST(AsIsEscaping, KeepsEveryCharacterOfPathsAndParameters) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"C:\\Program Files\\x.exe", u"C:\\Program Files\\x.exe"},
        {U("D:\\Caf\xC3\xA9 \xE2\x82\xAC"),
         U("D:\\Caf\xC3\xA9 \xE2\x82\xAC")},  // cp1252 holds both
        {U("C:\\\xE4\xB8\xAD\xE6\x96\x87"), u"C:\\&#x4E2D;&#x6587;"},
        {u"/k \"a b\"", u"/k &#x22;a b&#x22;"},
        {u"R&D &#x41;", u"R&D &#x26;#x41;"},
        {U("\xF0\x9F\x98\x80"), u"&#xD83D;&#xDE00;"},
    };
    for (const auto& [plain, written] : cases) {
        EXPECT_EQ(AsIsToXML(plain), written);
        EXPECT_EQ(XMLToAsIs(written), plain);
    }
}

TEST(AsIsEscaping, LeavesTextsWrittenWithoutItAlone) {
    // Only references to characters the writer escapes are decoded.
    EXPECT_EQ(XMLToAsIs(u"&#x41; &#xE9; &#x26 &#xZZ; &"), u"&#x41; &#xE9; &#x26 &#xZZ; &");
    EXPECT_EQ(XMLToAsIs(u"&#x4e2d;"), U("\xE4\xB8\xAD"));
}

}  // namespace
}  // namespace vorlin
