// The word import's and the replacement-list import's texts.
#include <gtest/gtest.h>

#include "ui/rules/import_texts.h"

namespace vorlin {
namespace {

TEST(ImportTexts, SummaryAndCount) {
    // An elapsed time of 0.125 is shown with two decimals as 0.12, so this expectation pins how a
    // value halfway between two decimals is shortened.
    EXPECT_EQ(WordImportSummary(2, 17, 0.125), u"2 words (from 17 candidates) in 0.12 seconds");
    EXPECT_EQ(WordsImportedMessage(3), u"3 words and phrases imported");
}

TEST(ImportTexts, AReplacementListSaysWhatWasPassedOver) {
    ListImportResult all_filed;
    all_filed.lines = all_filed.filed = 4;
    // When every line was filed, the report is empty and there is nothing to show.
    EXPECT_EQ(ReplacementListReport(all_filed), u"");

    ListImportResult mixed;
    mixed.lines = 5;
    mixed.filed = 2;
    mixed.without_trigger = 2;
    mixed.discarded = 1;
    // Each count of lines passed over adds its own paragraph after the headline, and the
    // paragraphs are joined by a blank line (\r\n\r\n).
    EXPECT_EQ(ReplacementListReport(mixed),
              u"2 of 5 lines were imported as replacements.\r\n\r\n2 lines hold no blank between "
              u"a trigger and its text and were passed over.\r\n\r\n1 lines name a trigger that "
              u"was already in use; the replacement filed first was kept.");
}

}  // namespace
}  // namespace vorlin
