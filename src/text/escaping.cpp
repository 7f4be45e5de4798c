#include "text/escaping.h"

#include <cstdint>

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

int HexDigitValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') {
        return unit - u'0';
    }
    if (unit >= u'A' && unit <= u'F') {
        return unit - u'A' + 10;
    }
    if (unit >= u'a' && unit <= u'f') {
        return unit - u'a' + 10;
    }
    return -1;
}

// The number of a reference, read as a 32-bit hexadecimal integer.
char16_t ReferenceValue(std::u16string_view digits, std::u16string_view reference) {
    if (digits.empty()) {
        throw ConversionError("'" + std::string(reference.begin(), reference.end()) +
                              "' is not a valid character reference");
    }
    std::uint64_t value = 0;
    for (const char16_t unit : digits) {
        const int digit = HexDigitValue(unit);
        if (digit < 0) {
            throw ConversionError("a character reference holds a number that is not hexadecimal");
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFF'FFFF) {
            throw ConversionError("a character reference number is out of range");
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
    for (;;) {
        const std::size_t start = working.find(kReferenceStart, search_from);
        if (start == std::u16string::npos) {
            return working;
        }
        const std::size_t end = working.find(u';', start + kReferenceStart.size());
        if (end == std::u16string::npos) {
            return working;
        }
        const std::u16string reference = working.substr(start, end + 1 - start);
        const char16_t character = ReferenceValue(
            std::u16string_view(reference).substr(kReferenceStart.size(),
                                                  reference.size() - kReferenceStart.size() - 1),
            reference);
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
            replaced.push_back(character);
            position = found + reference.size();
        }
        working = std::move(replaced);
        // The decoded character can complete a reference that begins at most two
        // characters earlier ("&#" + "x"); nothing before that can have changed.
        search_from = start >= 2 ? start - 2 : 0;
    }
}

}  // namespace vorlin
