#pragma once

#include <cstdint>
#include <string_view>

#include "text/ascii.h"

namespace vorlin {

// The item key: a 32-bit hash of the UTF-16 code units, last unit first. Keys are stored
// in the item file and never recomputed, so this must not change.
inline std::uint32_t KeyHash(std::u16string_view text) {
    std::uint32_t hash = static_cast<std::uint32_t>(text.size()) + 0x2405BDu;
    for (std::size_t index = text.size(); index > 0; --index) {
        hash += text[index - 1];
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return hash;
}

// KeyHash of the text with A to Z lower-cased, zero-extended: the identity of a trigger,
// completion or candidate within its tree.
inline std::int64_t TextKey(std::u16string_view text) {
    std::uint32_t hash = static_cast<std::uint32_t>(text.size()) + 0x2405BDu;
    for (std::size_t index = text.size(); index > 0; --index) {
        hash += AsciiLower(text[index - 1]);
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return static_cast<std::int64_t>(hash);
}

}  // namespace vorlin
