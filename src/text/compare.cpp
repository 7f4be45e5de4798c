#include "text/compare.h"

#include "text/ascii.h"

namespace vorlin {

char16_t FoldCase(char16_t unit) {
    if (unit < 0x80) {
        return AsciiLower(unit);
    }
    // Latin-1: À to Þ, except the multiplication sign.
    if (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7) {
        return static_cast<char16_t>(unit + 0x20);
    }
    // Latin Extended-A pairs upper/lower case on even/odd code points, with a shift in
    // the middle of the block.
    if ((unit >= 0x100 && unit <= 0x12F) || (unit >= 0x132 && unit <= 0x137) ||
        (unit >= 0x14A && unit <= 0x177)) {
        return static_cast<char16_t>(unit | 1);
    }
    if ((unit >= 0x139 && unit <= 0x148) || (unit >= 0x179 && unit <= 0x17E)) {
        return (unit % 2 == 1) ? static_cast<char16_t>(unit + 1) : unit;
    }
    if (unit == 0x178) {
        return 0xFF;  // Ÿ
    }
    // Greek capitals.
    if (unit >= 0x391 && unit <= 0x3A9 && unit != 0x3A2) {
        return static_cast<char16_t>(unit + 0x20);
    }
    // Cyrillic capitals.
    if (unit >= 0x410 && unit <= 0x42F) {
        return static_cast<char16_t>(unit + 0x20);
    }
    if (unit >= 0x400 && unit <= 0x40F) {
        return static_cast<char16_t>(unit + 0x50);
    }
    return unit;
}

int CompareTextIgnoringCase(std::u16string_view left, std::u16string_view right) {
    const std::size_t common = left.size() < right.size() ? left.size() : right.size();
    for (std::size_t index = 0; index < common; ++index) {
        const char16_t a = FoldCase(left[index]);
        const char16_t b = FoldCase(right[index]);
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    if (left.size() == right.size()) {
        return 0;
    }
    return left.size() < right.size() ? -1 : 1;
}

}  // namespace vorlin
