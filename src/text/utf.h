#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vorlin {

// Texts are UTF-16 in memory (lengths, hashes and escaping are defined on UTF-16 code
// units); these convert at the edges: the terminal, files and PCRE2.

class Utf8Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Exact conversion; throws Utf8Error on malformed input (overlong forms, surrogates
// encoded in UTF-8, truncated sequences, values above U+10FFFF).
std::u16string Utf8ToUtf16(std::string_view text);

// A lone surrogate has no UTF-8 form; it becomes U+FFFD so that the result is always
// valid UTF-8 (PCRE2 in UTF mode rejects anything else).
std::string Utf16ToUtf8(std::u16string_view text);

// Appends the UTF-8 form of text to out; same rule for lone surrogates.
void AppendUtf8(std::string& out, std::u16string_view text);

// Number of code points: a surrogate pair counts once, a lone surrogate once.
std::size_t CountCodePoints(std::u16string_view text);

inline bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Length in code units of the character starting at `index`: 2 for a surrogate pair, 1
// for anything else (a lone surrogate included).
inline std::size_t CharacterLength(std::u16string_view text, std::size_t index) {
    return IsHighSurrogate(text[index]) && index + 1 < text.size() &&
                   IsLowSurrogate(text[index + 1])
               ? 2
               : 1;
}

// Plain ASCII text into UTF-16, for literals and numbers.
std::u16string AsciiToUtf16(std::string_view ascii);

}  // namespace vorlin
