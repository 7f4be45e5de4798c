/*
 * Converts between UTF-8 and UTF-16 for the text layer. Utf8ToUtf16 validates strictly and throws
 * Utf8Error on malformed input. AppendUtf8 and Utf16ToUtf8 never fail and write each lone
 * surrogate as U+FFFD. AppendCodePoint encodes one code point, and CharacterLength decides whether
 * a unit starts a surrogate pair.
 */
#include "text/utf.h"

namespace vorlin {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Picks 1 to 4 bytes by range. The lead byte carries the top bits, and each following byte carries
// six more under the 10 marker. Callers pass at most U+10FFFF, so the four-byte form suffices.
void AppendCodePoint(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string result;
    // One code unit per input byte is an upper bound, since no UTF-8 sequence yields more units
    // than it has bytes.
    result.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<unsigned char>(text[index]);
        if (lead < 0x80) {
            result.push_back(lead);
            ++index;
            continue;
        }
        int continuation_count = 0;
        char32_t code_point = 0;
        char32_t minimum = 0;
        if ((lead & 0xE0) == 0xC0) {
            continuation_count = 1;
            code_point = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            continuation_count = 2;
            code_point = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            continuation_count = 3;
            code_point = lead & 0x07;
            minimum = 0x10000;
        } else {
            throw Utf8Error("invalid UTF-8 lead byte at offset " + std::to_string(index));
        }
        // The sequence needs `continuation_count` bytes after the lead. The last of them sits at
        // index + continuation_count, which must be below the size.
        if (index + static_cast<std::size_t>(continuation_count) >= text.size()) {
            throw Utf8Error("truncated UTF-8 sequence at offset " + std::to_string(index));
        }
        for (int i = 1; i <= continuation_count; ++i) {
            const auto next = static_cast<unsigned char>(text[index + static_cast<std::size_t>(i)]);
            if ((next & 0xC0) != 0x80) {
                throw Utf8Error("invalid UTF-8 continuation byte at offset " +
                                std::to_string(index + static_cast<std::size_t>(i)));
            }
            code_point = (code_point << 6) | (next & 0x3F);
        }
        // Refuses overlong forms (a value a shorter form could hold, such as C0 80 for zero),
        // values past U+10FFFF and encoded surrogates.
        if (code_point < minimum || code_point > 0x10FFFF ||
            (code_point >= 0xD800 && code_point <= 0xDFFF)) {
            throw Utf8Error("invalid UTF-8 code point at offset " + std::to_string(index));
        }
        // Code points above the basic plane become a surrogate pair. U+1F600 less 0x10000 is
        // 0xF600, giving high unit 0xD83D and low unit 0xDE00.
        if (code_point >= 0x10000) {
            code_point -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (code_point >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (code_point & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(code_point));
        }
        index += static_cast<std::size_t>(continuation_count) + 1;
    }
    return result;
}

void AppendUtf8(std::string& out, std::u16string_view text) {
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index];
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else if (CharacterLength(text, index) == 2) {
            const char32_t code_point = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                        (text[index + 1] - 0xDC00);
            AppendCodePoint(out, code_point);
            ++index;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendCodePoint(out, kReplacementCharacter);
        } else {
            AppendCodePoint(out, unit);
        }
    }
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string result;
    // Reserves one byte per unit, which is exact for ASCII; longer characters grow the string as
    // needed.
    result.reserve(text.size());
    AppendUtf8(result, text);
    return result;
}

std::size_t CountCodePoints(std::u16string_view text) {
    std::size_t count = 0;
    // Steps by CharacterLength, so a surrogate pair counts as one code point.
    for (std::size_t index = 0; index < text.size(); index += CharacterLength(text, index)) {
        ++count;
    }
    return count;
}

std::u16string AsciiToUtf16(std::string_view ascii) {
    // Each byte becomes one code unit of the same value, which is its UTF-16 form when the text is
    // ASCII.
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace vorlin
