/*
 * Reads raw attribute bytes as clamped numbers, "t" or "T" flags and text in the file's encoding,
 * and finds that encoding from the file's opening bytes.
 */
#include "persist/value_readers.h"

#include <algorithm>
#include <cstdio>

#include "text/code_page.h"
#include "text/number_text.h"
#include "text/utf.h"

namespace vorlin {

std::int32_t AttributeNumber(std::optional<std::string_view> raw, std::int32_t minimum,
                             std::int32_t maximum, std::int32_t default_value) {
    const auto value = ParseInt32(raw.value_or(std::string_view()));
    // Only a parsed number is clamped; the default is returned as given, and a missing attribute
    // is parsed as empty text.
    return value ? std::clamp(*value, minimum, maximum) : default_value;
}

bool AttributeFlag(std::optional<std::string_view> raw) {
    return raw && !raw->empty() && (raw->front() == 't' || raw->front() == 'T');
}

const char16_t* BoolToText(bool value) {
    return value ? u"True" : u"False";
}

std::u16string FixedTwoDecimals(double value, char16_t decimal_separator) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::u16string result = AsciiToUtf16(text);
    std::replace(result.begin(), result.end(), u'.', decimal_separator);
    return result;
}

std::u16string DecodeAttribute(std::string_view raw, FileEncoding encoding) {
    // Bytes below 0x80 mean the same in both encodings, so each is widened to one UTF-16 unit
    // without decoding.
    const bool plain_ascii = std::all_of(
        raw.begin(), raw.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
    if (plain_ascii) {
        return std::u16string(raw.begin(), raw.end());
    }
    if (encoding == FileEncoding::Utf8) {
        try {
            return Utf8ToUtf16(raw);
        } catch (const Utf8Error&) {
            // A hand-edited file may mix encodings; the 8-bit reading loses nothing.
        }
    }
    // Reached for 8-bit files and for UTF-8 files whose value is not valid UTF-8.
    return DecodeWindows1252(raw);
}

std::u16string AttributeText(std::optional<std::string_view> raw, FileEncoding encoding) {
    return raw ? DecodeAttribute(*raw, encoding) : std::u16string();
}

FileEncoding DetectEncoding(std::string_view& bytes) {
    // The caller's view loses the three mark bytes, so scanning starts after them.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        return FileEncoding::Utf8;
    }
    return FileEncoding::Windows1252;
}

}  // namespace vorlin
