#pragma once

#include <cstdint>
#include <string_view>

#include "text/ascii.h"

namespace vorlin {

// The hash behind KeyHash and TextKey, over the UTF-16 code units of `text` taken last
// unit first, each as `unit_of` gives it.
template <typename UnitOf>
inline std::uint32_t HashCodeUnits(std::u16string_view text, UnitOf unit_of) {
    std::uint32_t hash = static_cast<std::uint32_t>(text.size()) + 0x2405BDu;
    for (std::size_t index = text.size(); index > 0; --index) {
        hash += unit_of(text[index - 1]);
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return hash;
}

// The item key: a 32-bit hash of the UTF-16 code units, last unit first. Keys are stored
// in the item file and never recomputed, so this must not change.
inline std::uint32_t KeyHash(std::u16string_view text) {
    return HashCodeUnits(text, [](char16_t unit) { return unit; });
}

// KeyHash of the text with A to Z lower-cased, zero-extended: the identity of a trigger,
// completion or candidate within its tree.
inline std::int64_t TextKey(std::u16string_view text) {
    return static_cast<std::int64_t>(
        HashCodeUnits(text, [](char16_t unit) { return AsciiLower(unit); }));
}

}  // namespace vorlin
