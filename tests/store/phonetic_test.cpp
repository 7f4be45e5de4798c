#include <gtest/gtest.h>

#include "store/keys.h"
#include "store/phonetic.h"
#include "support/text_literals.h"
#include "text/utf.h"

#include <random>

namespace vorlin {
namespace {

TEST(PhoneticCode, CodesWordsBySound) {
    const std::pair<const char*, const char*> cases[] = {
        {"Smith", "SM0"},       {"Smyth", "SM0"}, {"night", "NT"},   {"knight", "NKNT"},
        {"ghost", "KST"},       {"laugh", "LK"},  {"edge", "EJ"},    {"thumb", "0MB"},
        {"catch", "CX"},        {"water", "TR"},  {"Phillip", "FL"}, {"philip", "FL"},
        {"bookkeeper", "BKPR"}, {"12-34!", ""},   {"", ""},          {"x-ray", "SR"},
        {"caf\xC3\xA9", "KF"},  {"aegis", "EJS"},
    };
    for (const auto& [text, code] : cases) {
        EXPECT_EQ(PhoneticCode(testing::U(text)), testing::U(code)) << text;
    }
}

TEST(PhoneticKey, IsTheHashOfTheCodeWithoutLowerCasing) {
    EXPECT_EQ(PhoneticKey(u"Smith"), PhoneticKey(u"Smyth"));
    EXPECT_EQ(PhoneticKey(u"Smith"), static_cast<std::int64_t>(KeyHash(u"SM0")));
    EXPECT_EQ(PhoneticKey(u"123"), 248879907);
}

TEST(PhoneticCode, BitParallelCodingAgreesWithTestingEachPosition) {
    std::mt19937 random(4242);
    // Letters that trigger the context rules, so that every rule type is exercised.
    const std::u16string alphabet = u"AEIOUBCDGHKNPSTWXYMRZaeiouy .";
    for (int sample = 0; sample < 20000; ++sample) {
        std::u16string text;
        const int length = static_cast<int>(random() % 14);
        for (int index = 0; index < length; ++index) {
            text.push_back(alphabet[random() % alphabet.size()]);
        }
        ASSERT_EQ(PhoneticCode(text), PhoneticCodeScanningEveryPosition(text)) << Utf16ToUtf8(text);
    }
    std::u16string long_text;  // longer than the bit masks: scanned
    for (int index = 0; index < 40; ++index) {
        long_text += u"ba";
    }
    EXPECT_EQ(PhoneticCode(long_text), std::u16string(40, u'B'));
    // Long texts (a phrase typed without end, say) take the positions of each letter and
    // a linear sort, and still give the code that the rules give.
    for (int sample = 0; sample < 300; ++sample) {
        std::u16string text;
        const int length = 60 + static_cast<int>(random() % 400);
        for (int index = 0; index < length; ++index) {
            text.push_back(alphabet[random() % alphabet.size()]);
        }
        ASSERT_EQ(PhoneticCode(text), PhoneticCodeScanningEveryPosition(text)) << Utf16ToUtf8(text);
        ASSERT_EQ(PhoneticKey(text), static_cast<std::int64_t>(KeyHash(PhoneticCode(text))));
    }
}

}  // namespace
}  // namespace vorlin
