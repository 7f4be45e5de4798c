#include <gtest/gtest.h>

#include <random>

#include "support/text_literals.h"
#include "text/ascii.h"
#include "text/escaping.h"
#include "text/utf.h"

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

// Decoding as the rule reads: find the first "&#x" from where the search stands, take it
// up to the next ";", replace every occurrence of a hexadecimal one from there on, and
// search again two characters before it; one that is not hexadecimal is passed over.
std::u16string DecodeAsTheRuleReads(std::u16string text) {
    std::size_t search_from = 0;
    std::size_t floor = 0;
    for (;;) {
        const std::size_t start = text.find(u"&#x", std::max(search_from, floor));
        const std::size_t end = start == std::u16string::npos ? start : text.find(u';', start + 3);
        if (end == std::u16string::npos) {
            return text;
        }
        const std::u16string reference = text.substr(start, end + 1 - start);
        std::uint64_t value = 0;
        bool hexadecimal = reference.size() > 4;
        for (std::size_t index = 3; hexadecimal && index + 1 < reference.size(); ++index) {
            const int digit = HexDigitValue(reference[index]);
            value = value * 16 + static_cast<std::uint64_t>(digit < 0 ? 0 : digit);
            hexadecimal = digit >= 0 && value <= 0xFFFF'FFFF;
        }
        if (!hexadecimal) {
            floor = start + 1;
            continue;
        }
        for (std::size_t at = text.find(reference, start); at != std::u16string::npos;
             at = text.find(reference, at + 1)) {
            text.replace(at, reference.size(), 1, static_cast<char16_t>(value & 0xFFFF));
        }
        search_from = start >= 2 ? start - 2 : 0;
    }
}

TEST(XMLToString, DecodesInOnePassWhatReplacingEveryOccurrenceAtOnceGives) {
    // Pieces that make references, references that decode to the pieces of others (& # x
    // ; and digits), references within references, and ones that are not hexadecimal.
    const std::u16string pieces[] = {
        u"&",           u"#",
        u"x",           u";",
        u"3",           u"4",
        u"1",           u"2",
        u"6",           u"B",
        u"A",           u"0",
        u"Z",           u" ",
        u"&#x41;",      u"&#x26;",
        u"&#x3B;",      u"&#x23;",
        u"&#x78;",      u"&#x34;",
        u"&#x31;",      u"&#x30;",
        u"&#x3b;",      u"&#x026;",
        u"&#x1000026;", u"&#x100000026;",
        u"&#x",
    };
    std::mt19937 random(1234);
    for (int sample = 0; sample < 100'000; ++sample) {
        std::u16string text;
        const int count = static_cast<int>(random() % 24);
        for (int piece = 0; piece < count; ++piece) {
            text += pieces[random() % std::size(pieces)];
        }
        ASSERT_EQ(XMLToString(text), DecodeAsTheRuleReads(text)) << Utf16ToUtf8(text);
    }
    // Where decoding one reference at a time, where it stands, would differ: the second
    // occurrence of &#x41; is replaced before the "&#x" in front of it is looked at.
    EXPECT_EQ(XMLToString(u"&#x41;&#x&#x41;;"), u"A\n");
    EXPECT_EQ(XMLToString(u"&#x31;&#x41;&#x&#x4&#x31;;;"), u"1A\n");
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
