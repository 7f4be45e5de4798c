/*
 * Turns trigger sets into comma-separated decimal codes and back.
 */
#include "store/trigger_set.h"

#include <algorithm>

#include "text/number_text.h"

namespace vorlin {

std::u16string CharSetToText(const TTriggerSet& set) {
    std::u16string text;
    // Walking 0 to 255 lists the members in ascending order; the empty set gives the empty text.
    for (int code = 0; code < 256; ++code) {
        if (set.Contains(code)) {
            if (!text.empty()) {
                text.push_back(u',');
            }
            text += IntToText(code);
        }
    }
    return text;
}

TTriggerSet TextToCharSet(std::u16string_view text) {
    TTriggerSet set;
    if (text.empty()) {
        return set;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(u',', start);
        const std::u16string_view piece = text.substr(
            start, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - start);
        const auto value = ParseInt32(piece);
        // Out-of-range values are clamped, so "9,300,-4" gives 9, 255 and 0.
        set.Include(value ? std::clamp(*value, 0, 255) : 32);
        if (comma == std::u16string_view::npos) {
            return set;
        }
        start = comma + 1;
    }
}

}  // namespace vorlin
