#include "keyboard/dead_key_layout.h"

#include <optional>
#include <string_view>

#include "keyboard/key_states.h"

namespace vorlin::testing {

namespace {

struct Typed {
    char16_t character = 0;  // 0: the key types nothing
    bool dead = false;
};

struct Combinations {
    char16_t dead_char;
    char16_t after_space;
    std::u16string_view bases;
    std::u16string_view combined;
};

constexpr Combinations kCombinations[] = {
    {u'`', u'`', u"aeiouAEIOU", u"àèìòùÀÈÌÒÙ"},
    {u'~', u'~', u"aonAON", u"ãõñÃÕÑ"},
    {u'^', u'^', u"aeiouAEIOU", u"âêîôûÂÊÎÔÛ"},
    {u'\u00B4', u'\'', u"aeiouycAEIOUYC", u"áéíóúýçÁÉÍÓÚÝÇ"},
    {u'\u00A8', u'"', u"aeiouyAEIOU", u"äëïöüÿÄËÏÖÜ"},
};

std::optional<char16_t> Combine(char16_t dead_char, char16_t next) {
    for (const Combinations& entry : kCombinations) {
        if (entry.dead_char != dead_char) {
            continue;
        }
        if (next == dead_char) {
            return dead_char;
        }
        if (next == u' ') {
            return entry.after_space;
        }
        const std::size_t position = entry.bases.find(next);
        if (position != std::u16string_view::npos) {
            return entry.combined[position];
        }
    }
    return std::nullopt;
}

}  // namespace

std::uint32_t DeadKeyLayout::MapVirtualKey(std::uint32_t code, unsigned map_type) {
    return us_layout_.MapVirtualKey(code, map_type);
}

int DeadKeyLayout::ToUnicode(std::uint32_t virtual_key, std::uint32_t scan_code,
                             const std::array<std::uint8_t, 256>& key_state, char16_t* buffer,
                             int buffer_size) {
    const bool shift = (key_state[kVkShift] & 0x80) != 0;
    const bool control = (key_state[kVkControl] & 0x80) != 0;
    const bool alt = (key_state[kVkMenu] & 0x80) != 0;

    Typed typed;
    if (!control && !alt && virtual_key == 0xC0) {
        typed = {shift ? u'~' : u'`', true};
    } else if (!control && !alt && virtual_key == 0xDE) {
        typed = {shift ? u'\u00A8' : u'\u00B4', true};
    } else if (!control && !alt && shift && virtual_key == u'6') {
        typed = {u'^', true};
    } else if (control && alt && !shift && virtual_key == u'Q') {
        typed = {u'@', false};
    } else {
        char16_t us_buffer[16] = {};
        if (us_layout_.ToUnicode(virtual_key, scan_code, key_state, us_buffer, 16) > 0) {
            typed = {us_buffer[0], false};
        }
    }

    if (typed.character == 0 || buffer_size < 2) {
        return 0;  // a key that types nothing leaves a held dead key held
    }
    if (held_dead_char_ == 0) {
        buffer[0] = typed.character;
        if (typed.dead) {
            held_dead_char_ = typed.character;
            return -1;
        }
        return 1;
    }
    const char16_t dead_char = held_dead_char_;
    held_dead_char_ = 0;
    if (const std::optional<char16_t> combined = Combine(dead_char, typed.character)) {
        buffer[0] = *combined;
        return 1;
    }
    buffer[0] = dead_char;
    buffer[1] = typed.character;
    return 2;
}

}  // namespace vorlin::testing
