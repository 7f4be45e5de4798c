/*
 * Checks TToken. It expands %name% tokens from a fixed clock, a fake clipboard and locale
 * settings, and expands trigger replacements looked up through FakeReplacements. It also checks
 * pattern matching, the word-of-interest harvest with its progress reports, and version parsing.
 * TokenTest builds one TToken on these fakes, and tests change the fakes' fields between calls;
 * later expansions see the changes, such as a new clock time.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/text_literals.h"
#include "text/clock.h"
#include "text/date_time.h"
#include "text/token.h"

namespace vorlin {
namespace {

using testing::U;

class FakeClipboard final : public ClipboardReader {
  public:
    // Returns whatever text the test stored, standing in for the system clipboard.
    std::u16string ReadClipboardText() override { return text; }
    std::u16string text;
};

class FakeReplacements final : public ReplacementLookup {
  public:
    // Looks up the trigger by its exact text. A trigger that is not in the map gives nullopt, so
    // the token counts as unknown.
    std::optional<std::u16string> ReplacementForTrigger(
        std::u16string_view trigger) const override {
        const auto found = replacements.find(std::u16string(trigger));
        if (found == replacements.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    std::map<std::u16string, std::u16string> replacements;
};

class TokenTest : public ::testing::Test {
  protected:
    std::u16string Expand(std::u16string_view text) {
        return token.ReplaceTokens(text, replacements);
    }

    ManualClock clock{EncodeDateTime(2012, 5, 4, 13, 5, 9)};  // a Friday
    FakeClipboard clipboard;
    LocaleSettings locale;
    FakeReplacements replacements;
    // Members are built in declaration order, so token is declared last and receives clock,
    // clipboard and locale after they exist.
    TToken token{clock, clipboard, locale};
};

TEST_F(TokenTest, ExpandsTheBuiltInTokens) {
    clipboard.text = u"pasted";
    // With the clock at 13:05:09, %hour12% gives "01" and %ampm% gives "PM". %day% is the short
    // weekday name and %dayname% the long one. %clip% inserts the fake clipboard's text.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"Today is %date%", u"Today is 2012-05-04"},
        {u"%time%", u"13:05:09"},
        {u"%hour% %hour12% %minute% %second% %ampm%", u"13 01 05 09 PM"},
        {u"%yyyy% %yy% %mm% %month% %monthname%", u"2012 12 05 May May"},
        {u"%dd% %day% %dayname%", u"04 Fri Friday"},
        {u"[%clip%]", u"[pasted]"},
        {u"%date% %DATE%", u"2012-05-04 2012-05-04"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Expand(text), expected);
    }
}

TEST_F(TokenTest, TwelveHourClockAroundMidnightAndNoon) {
    const std::tuple<int, int, std::u16string> cases[] = {
        {0, 30, u"00 AM"}, {12, 30, u"12 PM"}, {13, 5, u"01 PM"}, {11, 59, u"11 AM"}};
    for (const auto& [hour, minute, expected] : cases) {
        // The clock is changed in place, so the same token reads the new time on the next
        // expansion.
        clock.Set(EncodeDateTime(2012, 5, 4, hour, minute));
        EXPECT_EQ(Expand(u"%hour12% %ampm%"), expected) << hour;
    }
}

// The time takes the locale's separator; a year before 2000 keeps its sign in %yy%.
TEST_F(TokenTest, TimeSeparatorAndYearsBeforeTheCentury) {
    locale.time_separator = u'.';
    EXPECT_EQ(Expand(u"%time%"), u"13.05.09");
    clock.Set(EncodeDateTime(1999, 12, 31, 7, 8, 9));
    // %yy% is the year minus 2000 in two digits, so 1999 gives -1, written "-01".
    EXPECT_EQ(Expand(u"%time% %yy%"), u"07.08.09 -01");
}

TEST_F(TokenTest, UnknownTokensAreDeletedAndTriggersExpand) {
    EXPECT_EQ(Expand(u"%DATE%"), u"");
    // Any text between two percent signs is read as a token name, here " off, 20". An unknown name
    // is removed together with both signs.
    EXPECT_EQ(Expand(u"50% off, 20% more"), u"50 more");
    replacements.replacements[u"sig"] = u"Regards";
    EXPECT_EQ(Expand(u"%sig%"), u"Regards");
    replacements.replacements[u" off, 20"] = u"!";
    // Once " off, 20" is a trigger, the same span is replaced by its text instead of being
    // removed.
    EXPECT_EQ(Expand(u"50% off, 20% more"), u"50! more");
    // Tokens inside an inserted replacement expand too.
    replacements.replacements[u"stamp"] = u"on %date%";
    EXPECT_EQ(Expand(u"signed %stamp%"), u"signed on 2012-05-04");
}

TEST_F(TokenTest, SelfReferringReplacementStopsAfterAHundredTokens) {
    replacements.replacements[u"loop"] = u"x%loop%";
    // Each expansion of %loop% inserts "x%loop%", so the text grows by one x per token. After 100
    // tokens, expansion stops and the last %loop% is left as it stands.
    EXPECT_EQ(Expand(u"%loop%"), std::u16string(100, u'x') + u"%loop%");
}

TEST_F(TokenTest, MatchUsesTheProgramsPatternOptions) {
    EXPECT_TRUE(token.Match(u"tomorrow", u"tom{1,2}or{1,2}[e|o]w"));
    // The pattern may match anywhere in the subject, not only at its start.
    EXPECT_TRUE(token.Match(u"see tomorow", u"tom{1,2}or{1,2}[e|o]w"));
    // Matching is case-sensitive, so a capital T fails.
    EXPECT_FALSE(token.Match(u"Tomorrow", u"tom{1,2}or{1,2}[e|o]w"));
    EXPECT_TRUE(token.Match(u"a\nb", u"a.b"));  // dot matches line breaks
    EXPECT_FALSE(token.Match(u"abc", u"x*"));   // an empty match does not count
    EXPECT_TRUE(token.Match(U("caf\xC3\xA9"), U("f\xC3\xA9$")));
    // A pattern that does not compile raises RegexError instead of returning false.
    EXPECT_THROW(token.Match(u"x", u"(unclosed"), RegexError);
}

TEST_F(TokenTest, GetWordsOfInterestCountsDistinctWordsIgnoringCase) {
    // The results come in case-insensitive alphabetical order (cat, saw, The). Each word keeps the
    // spelling first seen, and its count sums every spelling: "The" and "the" give 2.
    const auto words = token.GetWordsOfInterest(u"The cat saw the CAT", 3);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].word, u"cat");
    EXPECT_EQ(words[0].count, 2);
    EXPECT_EQ(words[1].word, u"saw");
    EXPECT_EQ(words[1].count, 1);
    EXPECT_EQ(words[2].word, u"The");
    EXPECT_EQ(words[2].count, 2);
}

TEST_F(TokenTest, GetWordsOfInterestReportsProgressAtMostOnceASecond) {
    std::vector<std::u16string> reports;
    // Each MonotonicMilliseconds call advances 600 ms, so every second call crosses a full second
    // and a progress report falls due without any real waiting.
    class TickingClock final : public Clock {
      public:
        TDateTime Now() const override { return 0; }
        std::int64_t MonotonicMilliseconds() const override { return ticks += 600; }
        // The counter is mutable because it changes inside the const overrides.
        mutable std::int64_t ticks = 0;
    } ticking;
    TToken slow_token(ticking, clipboard, locale);
    slow_token.GetWordsOfInterest(
        u"aaa aaa aaa aaa", 3, [&reports](const std::u16string& text) { reports.push_back(text); });
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), u"Searching: found 1 candidates in 3 words (53% complete)");
}

TEST(WordHarvest, StepsReportPositionsAndCanStopTheHarvest) {
    const std::u16string text = u"alpha beta alpha gamma";
    std::vector<HarvestStep> steps;
    // For "alpha beta alpha gamma" the callback runs once per word, 4 times. The third step is the
    // second "alpha", at offset 11 and marked repeated. The last step reports 3 distinct
    // candidates out of 4 words seen.
    const auto words = HarvestWordsOfInterest(text, 4, [&steps](const HarvestStep& step) {
        steps.push_back(step);
        return true;
    });
    ASSERT_TRUE(words.has_value());
    EXPECT_EQ(words->size(), 3u);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[2].position, 11u);
    EXPECT_TRUE(steps[2].repeated);
    EXPECT_EQ(steps[3].candidates, 3u);
    EXPECT_EQ(steps[3].matches, 4);

    int seen = 0;
    // The callback returns true on the first call and false on the second, so the harvest stops
    // after exactly two steps and gives no value.
    EXPECT_FALSE(HarvestWordsOfInterest(text, 4, [&seen](const HarvestStep&) {
                     return ++seen < 2;
                 }).has_value());
    EXPECT_EQ(seen, 2);
}

TEST_F(TokenTest, ParseVersionInfoFindsTheFirstFourPartNumber) {
    // Only a number of at least four dotted parts counts, and the first four are taken. With none,
    // every part is -1, and a six-digit first part is not accepted.
    const std::pair<std::u16string, std::array<int, 4>> cases[] = {
        {u"Version 2.1.0.15 released", {2, 1, 0, 15}},
        {u"2.1", {-1, -1, -1, -1}},
        {u"123456.1.1.1", {-1, -1, -1, -1}},
        {u"v 10.20.30.40.50", {10, 20, 30, 40}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(token.ParseVersionInfo(text), expected) << Utf16ToUtf8(text);
    }
}

}  // namespace
}  // namespace vorlin
