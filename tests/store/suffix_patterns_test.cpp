/*
 * Tests the matcher that finds, for each suffix of a word, the first pattern in list order that
 * matches it. It checks which patterns may be joined into one alternation and which may look at
 * text before their match. Over random patterns and words, it checks that the matcher's answers
 * equal asking each pattern about each suffix alone.
 */
#include <gtest/gtest.h>

#include <random>

#include "store/suffix_patterns.h"
#include "support/text_literals.h"
#include "text/utf.h"

namespace vorlin {
namespace {

using testing::U;

TEST(SuffixPatternMatcher, JoinsOnlyPatternsThatKeepTheirMeaningAsAlternatives) {
    // Patterns that name, number or recurse into groups, branch on a group, quote to the end, use
    // extended mode or begin with a verb stay apart; plain groups, other flags and look-around may
    // join.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"[0-9]x[0-9]", true},
        {u"(?:teh|hte)\\b", true},
        {u"(?i)abc", true},
        {u"(?i:x)y(?=z)(?<=y)", true},
        {u"(a)(b)", true},
        {u"\\x41\\cQ\\\\1", true},  // \c takes the Q, and "\\" is a backslash before "1"
        {u"(a)\\1", false},
        {u"(a)\\g{1}", false},
        {u"(?<word>a)\\k<word>", false},
        {u"(?P<word>a)", false},
        {u"(?'word'a)", false},
        {u"a(?1)", false},
        {u"a(?-1)", false},
        {u"(?R)?a", false},
        {u"(?(1)a|b)", false},
        {u"(?&word)", false},
        {u"\\Qa)|(b", false},
        {u"(?x)a # comment", false},
        {u"(?ix:a b)", false},
        {u"(*UCP)\\w", false},
        {u"a(*SKIP)b", false},
    };
    for (const auto& [pattern, joins] : cases) {
        EXPECT_EQ(SuffixPatternMatcher::CanJoinOthers(pattern), joins) << Utf16ToUtf8(pattern);
    }
}

TEST(SuffixPatternMatcher, TellsPatternsThatLookBeforeTheirMatch) {
    // Anchors, word boundaries and look-behind need the text before the match, while look-ahead
    // and end anchors do not.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"[^a-z]x$", false}, {u"a(?=b)", false}, {u"\\[x\\]", false}, {u"a\\z", false},
        {u"^ab", true},       {u"x|^y", true},    {u"\\bteh", true},   {u"a\\Bb", true},
        {u"\\Aa", true},      {u"(?<=a)b", true}, {u"(?<!a)b", true},  {u"\\[^x", true},
        {u"[a^]", true},  // a literal "^", taken for an anchor to be safe
    };
    for (const auto& [pattern, looks] : cases) {
        EXPECT_EQ(SuffixPatternMatcher::MayLookBefore(pattern), looks) << Utf16ToUtf8(pattern);
    }
}

// The first pattern, in list order, that matches the suffix on its own.
std::optional<std::size_t> FirstMatchAlone(const PatternList& patterns, std::size_t count,
                                           std::u16string_view suffix) {
    // Only the first count patterns are tried, or fewer if the list is shorter, and a pattern with
    // no compiled form is passed over.
    for (std::size_t index = 0; index < std::min(count, patterns.Size()); ++index) {
        const auto& compiled = patterns.Entries()[index].compiled;
        if (compiled != nullptr && compiled->Matches(suffix)) {
            return index;
        }
    }
    return std::nullopt;
}

TEST(SuffixPatternMatcher, AnswersAsAskingEachPatternAboutEachSuffixAlone) {
    std::mt19937 random(20260);
    const auto pick = [&random](const auto& choices) {
        return choices[random() % std::size(choices)];
    };
    // Pieces of patterns: plain text, classes, anchors, boundaries, look-around,
    // quantifiers, alternatives, back-references, quoting, and text outside ASCII.
    const std::u16string pieces[] = {
        u"a",     u"b",        u"ab",         u"[ab]",  u"[^a]",   u".",
        u"x",     u"^",        u"$",          u"\\b",   u"\\B",    u"\\A",
        u"\\z",   u"(?<=a)",   u"(?<!b)",     u"(?=a)", u"a+",     u"b*",
        u"(a|b)", u"(?:ab|x)", u"\\1",        u"\\Qa",  u"\u0436", u"[\u0430-\u044F]",
        u"\\d",   u"(?i)A",    u"\U0001F600", u"a{2}",
    };
    const std::u16string letters[] = {u"a",      u"b",      u"x",          u"1", u" ",
                                      u"\u0436", u"\u0430", u"\U0001F600", u"A"};
    for (int round = 0; round < 400; ++round) {
        PatternList patterns;
        const int pattern_count = 1 + static_cast<int>(random() % 8);
        for (int index = 0; index < pattern_count; ++index) {
            std::u16string pattern;
            const int piece_count = 1 + static_cast<int>(random() % 4);
            for (int piece = 0; piece < piece_count; ++piece) {
                pattern += pick(pieces);
            }
            patterns.Add(pattern);
        }
        // The limit ranges from zero, where nothing can match, up to the whole list.
        const std::size_t count = random() % (patterns.Size() + 1);
        SuffixPatternMatcher matcher;
        // Reset takes the list and limit once per round, and SetWord then prepares each word
        // before FirstMatch is asked about its suffixes.
        matcher.Reset(patterns, count);
        for (int word_round = 0; word_round < 10; ++word_round) {
            std::u16string word;
            const int length = static_cast<int>(random() % 12);
            for (int index = 0; index < length; ++index) {
                word += pick(letters);
            }
            // A word may also begin with the second half of a character.
            if (random() % 8 == 0) {
                // A lone low surrogate at the front makes the longest suffix start in the middle
                // of a character.
                word.insert(word.begin(), u'\xDE00');
            }
            matcher.SetWord(word);
            // Suffix lengths count UTF-16 units, from the whole word down to one, so suffixes can
            // start inside a surrogate pair; the empty suffix is never asked about, and an empty
            // word asks nothing.
            for (std::size_t suffix = word.size(); suffix >= 1; --suffix) {
                const std::u16string_view text =
                    std::u16string_view(word).substr(word.size() - suffix);
                ASSERT_EQ(matcher.FirstMatch(suffix), FirstMatchAlone(patterns, count, text))
                    << "word " << Utf16ToUtf8(word) << ", suffix of " << suffix;
            }
        }
    }
}

}  // namespace
}  // namespace vorlin
