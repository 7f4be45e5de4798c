/*
 * Checks ParseInt32 and ParseInt64 on whole texts. They accept decimal with an optional sign, or
 * hexadecimal after "$" or "0x", and reject leftover characters and values out of range.
 */
#include <gtest/gtest.h>

#include "support/text_literals.h"
#include "text/number_text.h"

namespace vorlin {
namespace {

TEST(ParseInt32, ReadsDecimalAndHexadecimalWholeTexts) {
    // Hexadecimal fills the 32 bits as two's complement, so "$FFFFFFFF" gives -1, while
    // "$100000000" needs 33 bits and fails. Leading blanks are skipped, but a trailing blank makes
    // the text invalid.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"42", 42},
        {"-4", -4},
        {"+7", 7},
        {"  12", 12},
        {"$FF", 255},
        {"0x1f", 31},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"12 ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"$100000000", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseInt32(testing::U(text)), expected) << text;
    }
}

TEST(ParseInt64, CoversTheWholeRange) {
    // 4294967295 is 2^32 - 1, too large for ParseInt32 but well inside the 64-bit range.
    EXPECT_EQ(ParseInt64(u"4294967295"), 4294967295LL);
    EXPECT_EQ(ParseInt64(u"-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(ParseInt64(u"9223372036854775808").has_value());
}

}  // namespace
}  // namespace vorlin
