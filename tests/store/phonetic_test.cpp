#include <gtest/gtest.h>

#include "store/keys.h"
#include "store/phonetic.h"
#include "support/text_literals.h"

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

}  // namespace
}  // namespace vorlin
