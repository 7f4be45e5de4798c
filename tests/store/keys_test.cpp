/*
 * Pins KeyHash to fixed values and checks that TextKey is that hash of the text with only ASCII
 * letters lowered, widened to a non-negative 64-bit value.
 */
#include <gtest/gtest.h>

#include "store/keys.h"
#include "support/text_literals.h"

namespace vorlin {
namespace {

TEST(KeyHash, MatchesTheStoredKeys) {
    const std::pair<std::u16string, std::uint32_t> cases[] = {
        {u"", 248879907u}, {u"abc", 1922512606u}, {u"cba", 1663186914u}};
    for (const auto& [text, key] : cases) {
        EXPECT_EQ(KeyHash(text), key);
    }
}

TEST(TextKey, LowerCasesOnlyAToZ) {
    // This is the same number that the KeyHash test gives for lower-case abc.
    EXPECT_EQ(TextKey(u"ABC"), 1922512606);
    EXPECT_EQ(TextKey(u"aBc"), TextKey(u"abc"));
    EXPECT_NE(TextKey(testing::U("\xC3\x89")), TextKey(testing::U("\xC3\xA9")));  // É and é
    EXPECT_EQ(TextKey(u"Hello World"), static_cast<std::int64_t>(KeyHash(u"hello world")));
}

TEST(TextKey, IsNeverNegative) {
    // A long text drives the hash through the whole 32-bit range.
    for (int length = 0; length < 2000; ++length) {
        ASSERT_GE(TextKey(std::u16string(static_cast<std::size_t>(length), u'\xFFFF')), 0);
    }
}

}  // namespace
}  // namespace vorlin
