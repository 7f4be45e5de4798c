#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlin {

// The sound-alike code of a text: a rule-table variant of Metaphone over the letters A to
// Z (everything else is dropped). "Smith" and "Smyth" both give "SM0".
std::u16string PhoneticCode(std::u16string_view text);

// KeyHash of the phonetic code, zero-extended; the key of the fuzzy completion index.
std::int64_t PhoneticKey(std::u16string_view text);

// The same code, found by testing every rule at every position and sorting the pieces by
// selection, as the rules read, without the shortcuts (and in time that grows with the
// square of the length); tests compare the two.
std::u16string PhoneticCodeScanningEveryPosition(std::u16string_view text);

}  // namespace vorlin
