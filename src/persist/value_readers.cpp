#include "persist/value_readers.h"

#include <algorithm>

#include "text/code_page.h"
#include "text/number_text.h"
#include "text/utf.h"

namespace vorlin {

std::int32_t StrToIntRange(std::u16string_view text, std::int32_t minimum, std::int32_t maximum,
                           std::int32_t default_value) {
    const auto value = ParseInt32(text);
    return value ? std::clamp(*value, minimum, maximum) : default_value;
}

std::int64_t StrToInt64Range(std::u16string_view text, std::int64_t minimum, std::int64_t maximum,
                             std::int64_t default_value) {
    const auto value = ParseInt64(text);
    return value ? std::clamp(*value, minimum, maximum) : default_value;
}

bool TextToBool(std::u16string_view text) {
    return !text.empty() && (text.front() == u't' || text.front() == u'T');
}

const char16_t* BoolToText(bool value) {
    return value ? u"True" : u"False";
}

std::u16string DecodeAttribute(std::string_view raw, FileEncoding encoding) {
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
    return DecodeWindows1252(raw);
}

FileEncoding DetectEncoding(std::string_view& bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        return FileEncoding::Utf8;
    }
    return FileEncoding::Windows1252;
}

}  // namespace vorlin
