/*
 * Converts entry names between text and the bytes a zip stores, and reduces a stored name to a
 * file name that can be written inside the target folder. New names are always written as UTF-8,
 * and NeedsUtf8Flag tells whether the archive must mark them as such. Reading tries UTF-8 first
 * and falls back to a code page 437 table. PlainEntryName cuts away any folder or drive part and
 * rejects names Windows would treat specially, and SameEntryName's case-insensitive equality is
 * what both duplicate checks and entry replacement rely on.
 */
#include "persist/archive_entry_name.h"

#include <array>

#include "text/ascii.h"
#include "text/compare.h"
#include "text/utf.h"

namespace vorlin {
namespace {

// The upper half of code page 437, the zip format's encoding for names without the UTF-8 flag.
constexpr std::array<char16_t, 128> kCodePage437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Bytes below 0x80 keep their value and the rest index the table at byte minus 0x80, so every byte
// decodes to exactly one code unit.
std::u16string DecodeCodePage437(std::string_view stored) {
    std::u16string result;
    result.reserve(stored.size());
    for (const char byte : stored) {
        const auto unit = static_cast<unsigned char>(byte);
        result.push_back(unit < 0x80 ? static_cast<char16_t>(unit) : kCodePage437High[unit - 0x80]);
    }
    return result;
}

// The separators "/", "\" and ":" are not listed because PlainEntryName has already cut the name
// at them.
bool IsForbiddenInFileName(char16_t unit) {
    return unit < 0x20 || unit == u'<' || unit == u'>' || unit == u'"' || unit == u'|' ||
           unit == u'?' || unit == u'*';
}

// Windows opens a device instead of a file for these names, whatever the extension.
bool IsDeviceName(std::u16string_view name) {
    // The stem is everything before the first dot, lowercased, so "Con.txt" and "NUL.tar.gz" both
    // match. For ports, "com3.log" has the stem "com3" and matches, while "com0" and "com10" do
    // not.
    const std::u16string stem = AsciiLowerCase(name.substr(0, name.find(u'.')));
    static constexpr std::u16string_view kDevices[] = {u"con", u"prn", u"aux", u"nul"};
    for (const std::u16string_view device : kDevices) {
        if (stem == device) {
            return true;
        }
    }
    const bool numbered_port =
        stem.size() == 4 && (stem.starts_with(u"com") || stem.starts_with(u"lpt"));
    return numbered_port && stem[3] >= u'1' && stem[3] <= u'9';
}

}  // namespace

std::string EncodeEntryName(std::u16string_view name) {
    return Utf16ToUtf8(name);
}

// Any code unit at 0x80 or above, surrogates included, means the UTF-8 form is not plain ASCII.
bool NeedsUtf8Flag(std::u16string_view name) {
    for (const char16_t unit : name) {
        if (unit >= 0x80) {
            return true;
        }
    }
    return false;
}

std::u16string DecodeEntryName(std::string_view stored) {
    try {
        return Utf8ToUtf16(stored);
    } catch (const Utf8Error&) {
        // Not UTF-8: an older tool's name. Code page 437 decodes any bytes, so the entry keeps
        // a readable name instead of making the whole archive unusable.
        return DecodeCodePage437(stored);
    }
}

std::optional<std::u16string> PlainEntryName(std::u16string_view entry_name) {
    // For example, "backup\data/Vorlin.xml" gives "Vorlin.xml", "C:Vorlin.xml" gives "Vorlin.xml",
    // and "folder/" leaves an empty name and so gives nothing.
    const std::size_t last_separator = entry_name.find_last_of(u"/\\:");
    const std::u16string_view plain = last_separator == std::u16string_view::npos
                                          ? entry_name
                                          : entry_name.substr(last_separator + 1);
    if (plain.find_first_not_of(u". ") == std::u16string_view::npos) {
        return std::nullopt;  // empty, ".", "..", and what Windows trims down to those
    }
    for (const char16_t unit : plain) {
        if (IsForbiddenInFileName(unit)) {
            return std::nullopt;
        }
    }
    if (IsDeviceName(plain)) {
        return std::nullopt;
    }
    return std::u16string(plain);
}

bool SameEntryName(std::u16string_view left, std::u16string_view right) {
    return CompareTextIgnoringCase(left, right) == 0;
}

}  // namespace vorlin
