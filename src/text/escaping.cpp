#include "text/escaping.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "text/ascii.h"
#include "text/code_page.h"

namespace vorlin {

namespace {

constexpr std::u16string_view kReferenceStart = u"&#x";

void AppendHexReference(std::u16string& out, std::uint32_t value) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    out += kReferenceStart;
    char16_t digits[8];
    int count = 0;
    do {
        digits[count++] = kDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (count > 0) {
        out.push_back(digits[--count]);
    }
    out.push_back(u';');
}

// The number of a reference, read as a 32-bit hexadecimal integer; nothing when it is
// not one.
std::optional<char16_t> ReferenceValue(std::u16string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char16_t unit : digits) {
        const int digit = HexDigitValue(unit);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFF'FFFF) {
            return std::nullopt;
        }
    }
    return static_cast<char16_t>(value & 0xFFFF);
}

}  // namespace

std::u16string StringToXML(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size() + text.size() / 4);
    for (const char16_t unit : text) {
        switch (unit) {
            case u'<':
                result += u"&#x26;#x3C;";
                break;
            case u'>':
                result += u"&#x26;#x3E;";
                break;
            case u'&':
                result += u"&#x26;";
                break;
            case u'%':
                result += u"&#x25;";
                break;
            case u'"':
                result += u"&#x22;";
                break;
            case u'\r':
                result += u"&#xD;";
                break;
            case u'\n':
                result += u"&#xA;";
                break;
            case u'\t':
                result += u"&#x9;";
                break;
            default:
                if (unit >= 126) {
                    AppendHexReference(result, unit);
                } else if (unit >= 32) {
                    result.push_back(unit);
                }
                // Other control characters cannot stand in an attribute and are dropped.
                break;
        }
    }
    return result;
}

std::u16string XMLToString(std::u16string_view text) {
    std::u16string working(text);
    std::size_t search_from = 0;
    // References that are not hexadecimal stay as text; the search never goes back before
    // one that was passed over, so decoding always ends.
    std::size_t floor = 0;
    for (;;) {
        const std::size_t start = working.find(kReferenceStart, std::max(search_from, floor));
        if (start == std::u16string::npos) {
            return working;
        }
        const std::size_t end = working.find(u';', start + kReferenceStart.size());
        if (end == std::u16string::npos) {
            return working;
        }
        const std::u16string reference = working.substr(start, end + 1 - start);
        const auto character = ReferenceValue(std::u16string_view(reference).substr(
            kReferenceStart.size(), reference.size() - kReferenceStart.size() - 1));
        if (!character) {
            floor = start + 1;
            continue;
        }
        // Replace every occurrence. None stands before `start`: the first reference of the
        // text begins there.
        std::u16string replaced;
        replaced.reserve(working.size());
        replaced.append(working, 0, start);
        std::size_t position = start;
        for (;;) {
            const std::size_t found = working.find(reference, position);
            if (found == std::u16string::npos) {
                replaced.append(working, position, std::u16string::npos);
                break;
            }
            replaced.append(working, position, found - position);
            replaced.push_back(*character);
            position = found + reference.size();
        }
        working = std::move(replaced);
        // The decoded character can complete a reference that begins at most two
        // characters earlier ("&#" + "x"); nothing before that can have changed.
        search_from = start >= 2 ? start - 2 : 0;
    }
}

namespace {

bool NeedsAsIsReference(char16_t unit) {
    return unit == u'"' || !ToWindows1252(unit).has_value();
}

// The value of a reference at the start of `text` ("&#x" hexadecimal digits ";") and its
// length, when it is one AsIsToXML writes.
std::optional<std::pair<char16_t, std::size_t>> AsIsReferenceAt(std::u16string_view text) {
    if (!text.starts_with(kReferenceStart)) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    std::size_t index = kReferenceStart.size();
    while (index < text.size() && index < kReferenceStart.size() + 4) {
        const int digit = HexDigitValue(text[index]);
        if (digit < 0) {
            break;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
        ++index;
    }
    if (index == kReferenceStart.size() || index >= text.size() || text[index] != u';') {
        return std::nullopt;
    }
    const auto unit = static_cast<char16_t>(value);
    if (unit != u'&' && !NeedsAsIsReference(unit)) {
        return std::nullopt;
    }
    return std::make_pair(unit, index + 1);
}

}  // namespace

std::u16string AsIsToXML(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index];
        const bool starts_reference =
            unit == u'&' && text.substr(index).starts_with(kReferenceStart);
        if (starts_reference || NeedsAsIsReference(unit)) {
            AppendHexReference(result, unit);
        } else {
            result.push_back(unit);
        }
    }
    return result;
}

std::u16string XMLToAsIs(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        if (text[index] == u'&') {
            if (const auto reference = AsIsReferenceAt(text.substr(index))) {
                result.push_back(reference->first);
                index += reference->second;
                continue;
            }
        }
        result.push_back(text[index++]);
    }
    return result;
}

}  // namespace vorlin
