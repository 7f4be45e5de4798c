/*
 * Checks RegexPattern. Patterns with runaway backtracking end as no match, compile errors report
 * their offset in characters, Find reports each group's half-open span (or no value for a group
 * that did not take part), and every kind of line break ends a line for "$".
 */
#include <gtest/gtest.h>

#include "support/text_literals.h"
#include "text/regex.h"

namespace vorlin {
namespace {

TEST(RegexPattern, RunawayPatternCountsAsNoMatch) {
    // Exponential backtracking: without limits this would take longer than the age of
    // the universe; with them it is simply no match.
    const RegexPattern nested(u"(a+)+$");
    // With 60 a's followed by '!', the nested quantifiers have about 2^60 ways to split the run
    // before they fail. The expected result is a plain false, not an error or a hang.
    EXPECT_FALSE(nested.Matches(std::u16string(60, u'a') + u"!"));
    EXPECT_TRUE(nested.Matches(std::u16string(60, u'a')));
    const RegexPattern deep(u"(?:(a)|b)*c");
    // 200 repetitions of a group that captures must still match, so the limits must not reject
    // deep but legitimate matches.
    EXPECT_TRUE(deep.Matches(std::u16string(200, u'a') + u"c"));
}

TEST(RegexPattern, ReportsCompileErrorsWithTheCharacterOffset) {
    try {
        RegexPattern pattern(testing::U("\xC3\xA9\xC3\xA9(x"));
        FAIL() << "an unclosed group must not compile";
    } catch (const RegexError& error) {
        // The offset counts characters, not UTF-8 bytes. The pattern "éé(x" has é at 0 and 1, '('
        // at 2, 'x' at 3, and ends at 4, where the missing ')' is noticed. In bytes the offset
        // would be 6.
        EXPECT_EQ(error.offset(), 4u);
        EXPECT_NE(std::string(error.what()).find("missing"), std::string::npos) << error.what();
    }
}

TEST(RegexPattern, FindGivesGroupOffsets) {
    const RegexPattern pattern(u"(a)|(b)");
    const auto match = pattern.Find("xxb", 0);
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->start, 2u);
    ASSERT_EQ(match->groups.size(), 2u);
    EXPECT_FALSE(match->groups[0].has_value());
    EXPECT_EQ(match->groups[1], std::make_pair(std::size_t{2}, std::size_t{3}));
    // The second argument is where the search starts. From 3, which is past the 'b', there is
    // nothing left to find.
    EXPECT_FALSE(pattern.Find("xxb", 3).has_value());
}

TEST(RegexPattern, AnyLineBreakEndsALine) {
    const RegexPattern end_of_line(u"a$");
    // "\n", "\r" and "\r\n" each count as the end of a line before "$". Further text after the
    // break, as in "a\nb", means "a$" does not match.
    for (const std::u16string subject : {u"a", u"a\n", u"a\r", u"a\r\n"}) {
        EXPECT_TRUE(end_of_line.Matches(subject));
    }
    EXPECT_FALSE(end_of_line.Matches(u"a\nb"));
}

}  // namespace
}  // namespace vorlin
