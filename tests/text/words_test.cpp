/*
 * Checks the word helpers against tables of input and expected result. The helpers cover blank
 * trimming, cleanup of non-word runs, the password rule, word checks, length counting that treats
 * "\r\n" as one, and finding runs of word characters with their UTF-8 offsets.
 */
#include <gtest/gtest.h>

#include "support/text_literals.h"
#include "text/words.h"

namespace vorlin {
namespace {

using testing::U;

struct TextCase {
    std::u16string input;
    std::u16string expected;
};

TEST(Simplify, RemovesOuterBlanksAndRunsOfBlanks) {
    // Outer blanks go, and a run of two or more blanks is removed entirely rather than shrunk to
    // one ("a  b" gives "ab"). A single inner blank stays. A blank before a line break goes only
    // at the end of the text ("a \nb " keeps "a \nb"). A tab is not treated as a blank.
    const TextCase cases[] = {
        {u"  a  b ", u"ab"}, {u"a b", u"a b"},      {u"   ", u""},        {u" a", u"a"},
        {u"a ", u"a"},       {u"a  b", u"ab"},      {u"a b c", u"a b c"}, {u"a \r\n", u"a\r\n"},
        {u"a \n", u"a\n"},   {u"a \nb ", u"a \nb"}, {u"a\t b", u"a\t b"}, {u"", u""},
    };
    for (const TextCase& test : cases) {
        EXPECT_EQ(Simplify(test.input), test.expected) << Utf16ToUtf8(test.input);
    }
}

TEST(CleanUp, CollapsesRunsOfNonWordCharactersAndDropsLineBreaks) {
    // A run of two or more non-word characters becomes one space, for example ", " and "!!" in the
    // first case. A single one stays, as in "end.", and a lone "\n" is dropped, while "\r\n" is a
    // run and becomes a space. "é" counts as non-word, so "é!" becomes a space.
    const TextCase cases[] = {
        {u"Hello, world!!", u"Hello world "},
        {u"one. two", u"one two"},
        {u"end.", u"end."},
        {u"a\r\nb", u"a b"},
        {u"a\nb", u"ab"},
        {U("caf\xC3\xA9!"), u"caf "},
        // A character outside the basic plane is one character, not a run of two.
        {U("a\xF0\x9F\x98\x80"
           "b"),
         U("a\xF0\x9F\x98\x80"
           "b")},
    };
    for (const TextCase& test : cases) {
        EXPECT_EQ(CleanUp(test.input), test.expected) << Utf16ToUtf8(test.input);
    }
}

TEST(IsPassword, NeedsSixCharactersOfAllThreeClassesWithoutWhiteSpace) {
    // A password needs at least six characters, a lower-case letter, an upper-case letter and a
    // digit, with no blank or tab. A non-ASCII lower-case letter such as ä counts toward the lower
    // case.
    const std::pair<const char*, bool> cases[] = {
        {"Secret12", true},      {"aB3def", true},   {"aB3de", false},     {"secret12", false},
        {"SECRET12", false},     {"Secrets", false}, {"Sec ret12", false}, {"Sec\tret12", false},
        {"P\xC3\xA4ss1w", true}, {"", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(IsPassword(U(text)), expected) << text;
    }
}

TEST(isNotWord, OnlyAsciiLettersAndUnderscoresAreAWord) {
    // Anything beyond ASCII letters and underscores makes the text "not a word", including digits,
    // apostrophes, accents and blanks. The empty text counts as a word.
    const std::pair<const char*, bool> cases[] = {
        {"hello", false}, {"hello_world", false}, {"", false},         {"hello2", true},
        {"don't", true},  {"caf\xC3\xA9", true},  {"two words", true},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(isNotWord(U(text)), expected) << text;
    }
}

TEST(ValidateWord, RejectsRepeatsThatLookLikeNoise) {
    // One character three times in a row fails ("aaa", "booo", even inside "x aaa y"), but two in
    // a row pass ("boo"). "ab" repeated four times passes, while nine characters of that
    // alternation fail. Mixed case and "..." pass.
    const std::pair<const char*, bool> cases[] = {
        {"aaa", false},
        {"booo", false},
        {"boo", true},
        {"abababab", true},
        {"ababababa", false},
        {"aAaAa", true},
        {"a b a b a b a b a", true},
        {"x aaa y", false},
        {"...", true},
        {"1.1.1.1.1", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ValidateWord(U(text)), expected) << text;
    }
}

TEST(LengthOf, CountsCarriageReturnLineFeedOnce) {
    // "a\r\nb" counts a, the line break once, and b, giving 3. A lone "\r" adds nothing, so "\r\r"
    // gives 0.
    EXPECT_EQ(LengthOf(u"a\r\nb"), 3);
    EXPECT_EQ(LengthOf(u""), 0);
    EXPECT_EQ(LengthOf(u"\r\r"), 0);
}

TEST(FindWordRuns, FindsMaximalRunsOfTheMinimumLength) {
    const std::u16string text = U("ab \xC3\xA9tude_1 xyz");
    // Runs shorter than 3 are skipped, so "ab" is not returned. "é" is not a word character and
    // splits "étude", while '_' and digits belong to the run.
    const auto runs = FindWordRuns(text, 3);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].word, u"tude_1");
    EXPECT_EQ(runs[0].utf8_offset, 5u);  // after "ab " and the two bytes of the accented e
    EXPECT_EQ(runs[1].word, u"xyz");
}

}  // namespace
}  // namespace vorlin
