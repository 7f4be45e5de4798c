/*
 * Converts between UTF-16 code units and Windows-1252 bytes, and decodes file bytes that may be
 * UTF-8 or that code page. Only bytes 0x80 to 0x9F go through the 32-entry table: decoding looks
 * them up by index, and encoding searches the table linearly. DecodeTextFile tries UTF-8 first and
 * falls back to decoding byte for byte when Utf8ToUtf16 throws a Utf8Error.
 */
#include "text/code_page.h"

#include <array>

#include "text/utf.h"

namespace vorlin {

namespace {

// 0x80 to 0x9F, the range where Windows-1252 differs from Latin-1.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::optional<std::uint8_t> ToWindows1252(char16_t unit) {
    // Code units the code page shares with Latin-1 are their own byte: 0xE9 gives byte 0xE9.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<std::uint8_t>(unit);
    }
    // A match at index i is byte 0x80 + i. A unit found nowhere, such as 0x100, gives nothing.
    for (std::size_t index = 0; index < kHighControlRange.size(); ++index) {
        if (kHighControlRange[index] == unit) {
            return static_cast<std::uint8_t>(0x80 + index);
        }
    }
    return std::nullopt;
}

char16_t FromWindows1252(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControlRange[byte - 0x80];
    }
    return byte;
}

std::u16string DecodeWindows1252(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        text.push_back(FromWindows1252(static_cast<std::uint8_t>(byte)));
    }
    return text;
}

void AppendWindows1252(std::string& out, std::u16string_view text) {
    for (const char16_t unit : text) {
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else {
            out.push_back(static_cast<char>(ToWindows1252(unit).value_or('?')));
        }
    }
}

std::u16string DecodeTextFile(std::string_view bytes) {
    // The byte order mark is removed before either decoding, so it never reaches the text, even on
    // the code-page fallback.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    try {
        return Utf8ToUtf16(bytes);
    } catch (const Utf8Error&) {
        return DecodeWindows1252(bytes);
    }
}

}  // namespace vorlin
