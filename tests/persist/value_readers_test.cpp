#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "persist/value_readers.h"
#include "text/number_text.h"

namespace vorlin {
namespace {

// Numbers and flags are read from the raw bytes. Each case holds in both encodings, and the
// result must be what decoding the value first would give: a byte outside ASCII must never
// pass for a digit, a sign or a "t".
TEST(AttributeValues, ReadNumbersAndFlagsFromTheBytesAsDecodingWould) {
    const struct {
        std::optional<std::string_view> raw;
        std::int32_t number;  // in -100..100, 7 when unreadable
        bool flag;
    } cases[] = {
        {std::nullopt, 7, false},
        {"", 7, false},
        {"42", 42, false},
        {"  -5", -5, false},
        {"$10", 16, false},
        {"0x1F", 31, false},
        {"500", 100, false},
        {"-500", -100, false},
        {"True", 7, true},
        {"t", 7, true},
        {"TRUE", 7, true},
        {"false", 7, false},
        {" true", 7, false},
        {"t\xC3\xA4", 7, true},
        {"\xC3\xBEt", 7, false},
        {"\xFE", 7, false},
        {"4\xC2\xB2", 7, false},          // a superscript two
        {"\xEF\xBC\x91", 7, false},       // a full-width one
        {"\xA0\x31\x32", 7, false},       // a no-break space before 12
        {"1\xC3", 7, false},              // not UTF-8
        {"-\xE2\x80\x8B\x31", 7, false},  // a zero-width space inside
    };
    for (const auto& c : cases) {
        const std::string_view shown = c.raw.value_or("(missing)");
        EXPECT_EQ(AttributeNumber(c.raw, -100, 100, 7), c.number) << shown;
        EXPECT_EQ(AttributeFlag(c.raw), c.flag) << shown;
        for (const FileEncoding encoding : {FileEncoding::Windows1252, FileEncoding::Utf8}) {
            const std::u16string text = AttributeText(c.raw, encoding);
            const auto decoded = ParseInt32(text);
            EXPECT_EQ(c.number, decoded ? std::clamp(*decoded, -100, 100) : 7) << shown;
            EXPECT_EQ(c.flag, !text.empty() && (text.front() == u't' || text.front() == u'T'))
                << shown;
        }
    }
}

}  // namespace
}  // namespace vorlin
