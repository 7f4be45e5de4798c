#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vorlin {

// Fills a message pattern: each "%s" or "%d" takes the next value, in order, as it is
// given; "%%" is a percent sign. The values are texts already (numbers through
// NumberText), so one pattern serves texts and numbers alike.
std::u16string FormatText(std::u16string_view pattern,
                          std::initializer_list<std::u16string> values);

// A whole number in decimal, with a leading "-" when negative.
std::u16string NumberText(std::int64_t value);

}  // namespace vorlin
