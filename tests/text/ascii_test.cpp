#include <gtest/gtest.h>

#include "text/ascii.h"

namespace vorlin {
namespace {

TEST(Ascii, HexDigitValueAcceptsBothCasesAndNothingElse) {
    const std::pair<char16_t, int> cases[] = {
        {u'0', 0},  {u'9', 9},  {u'A', 10},   {u'F', 15}, {u'a', 10}, {u'f', 15},
        {u'G', -1}, {u'g', -1}, {u'/', -1},   {u':', -1}, {u'@', -1}, {u'`', -1},
        {u' ', -1}, {u'x', -1}, {0xFF10, -1},  // a full-width digit is no digit
    };
    for (const auto& [unit, value] : cases) {
        EXPECT_EQ(HexDigitValue(unit), value) << static_cast<int>(unit);
    }
}

}  // namespace
}  // namespace vorlin
