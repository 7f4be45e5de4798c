/*
 * A built-in US keyboard table behind the translator interface. Each virtual-key code holds its
 * scan code and what it types plain, shifted, with Ctrl and with Shift+Ctrl. The table is built on
 * first use. MapVirtualKey converts between codes by searching it. ToUnicode picks a column from
 * the key state, ignores the scan code passed in and never reports a dead key.
 */
#include "keyboard/us_layout.h"

#include <initializer_list>
#include <utility>

#include "keyboard/key_states.h"

namespace vorlin {

namespace {

struct UsKey {
    std::uint8_t virtual_key = 0;  // 0: no such key
    std::uint8_t scan_code = 0;
    char16_t plain = 0;  // 0: types nothing in that column
    char16_t shifted = 0;
    char16_t with_control = 0;
    char16_t with_shift_control = 0;
    bool caps_lock_shifts = false;  // a letter: Caps Lock swaps its two columns
    // Reached only through the 0xE0 prefix, so its scan code alone names another key.
    bool extended_only = false;
};

using UsKeyTable = std::array<UsKey, 256>;

// Entries are indexed by virtual-key code, so a second entry for the same code would replace the
// first.
void Add(UsKeyTable& table, const UsKey& key) {
    table[key.virtual_key] = key;
}

// These keys keep all four character columns at 0, so ToUnicode types nothing for them. They still
// get scan codes for MapVirtualKey.
void AddKeysWithoutCharacters(UsKeyTable& table, bool extended_only,
                              std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> keys) {
    for (const auto& [virtual_key, scan_code] : keys) {
        UsKey key;
        key.virtual_key = virtual_key;
        key.scan_code = scan_code;
        key.extended_only = extended_only;
        Add(table, key);
    }
}

// Slots never added stay all zero, and a virtual_key of 0 marks them as absent.
UsKeyTable BuildUsKeys() {
    UsKeyTable table{};
    Add(table, {kVkBack, 0x0E, 0x08, 0x08, 0x7F, 0, false, false});
    Add(table, {kVkTab, 0x0F, 0x09, 0x09, 0, 0, false, false});
    Add(table, {kVkReturn, 0x1C, 0x0D, 0x0D, 0x0A, 0, false, false});
    Add(table, {kVkEscape, 0x01, 0x1B, 0x1B, 0x1B, 0, false, false});
    Add(table, {kVkSpace, 0x39, u' ', u' ', u' ', 0, false, false});
    // The generic and left modifiers share scan codes. A scan-code lookup finds the generic one
    // first, and WithoutSide would map the left one back to it anyway.
    AddKeysWithoutCharacters(
        table, false,
        {{kVkShift, 0x2A},     {kVkControl, 0x1D},    {kVkMenu, 0x38},        {kVkCapital, 0x3A},
         {0x21, 0x49},  // Page Up
         {0x22, 0x51},  // Page Down
         {kVkEnd, 0x4F},       {kVkHome, 0x47},       {kVkLeft, 0x4B},        {kVkUp, 0x48},
         {kVkRight, 0x4D},     {kVkDown, 0x50},       {0x2D, 0x52},  // Insert
         {kVkDelete, 0x53},    {0x90, 0x45},                         // Num Lock
         {0x91, 0x46},                                               // Scroll Lock
         {kVkLeftShift, 0x2A}, {kVkRightShift, 0x36}, {kVkLeftControl, 0x1D}, {kVkLeftMenu, 0x38}});
    // Right Ctrl and right Alt reuse the left keys' scan codes 0x1D and 0x38. Marking them
    // extended keeps the scan-code lookup from returning them.
    AddKeysWithoutCharacters(table, true,
                             {{kVkLeftWindows, 0x5B},
                              {kVkRightWindows, 0x5C},
                              {0x5D, 0x5D},  // Applications
                              {kVkRightControl, 0x1D},
                              {kVkRightMenu, 0x38}});
    // F1 to F10, F11, F12.
    for (std::uint8_t index = 0; index < 10; ++index) {
        // F1 is 0x70 with scan code 0x3B, and F10 is 0x79 with 0x44. F11 and F12 break this run,
        // so they are added separately.
        AddKeysWithoutCharacters(
            table, false,
            {{static_cast<std::uint8_t>(0x70 + index), static_cast<std::uint8_t>(0x3B + index)}});
    }
    AddKeysWithoutCharacters(table, false, {{0x7A, 0x57}, {0x7B, 0x58}});

    // Indexed by digit: entry 1 is '!' and entry 0 is ')'. The literal's terminating zero is never
    // read.
    const char16_t digits_shifted[] = u")!@#$%^&*(";
    const std::uint8_t digit_scan_codes[] = {0x0B, 0x02, 0x03, 0x04, 0x05,
                                             0x06, 0x07, 0x08, 0x09, 0x0A};
    for (std::uint8_t digit = 0; digit < 10; ++digit) {
        // Only the 6 key types something with Shift+Ctrl, and no digit types anything with Ctrl
        // alone.
        const char16_t shift_control = digit == 6 ? char16_t{0x1E} : char16_t{0};
        Add(table, {static_cast<std::uint8_t>(u'0' + digit), digit_scan_codes[digit],
                    static_cast<char16_t>(u'0' + digit), digits_shifted[digit], 0, shift_control,
                    false, false});
    }
    const std::uint8_t letter_scan_codes[] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                              0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                              0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (std::uint8_t letter = 0; letter < 26; ++letter) {
        // Ctrl with a letter types its position in the alphabet: Ctrl+A types 1 and Ctrl+Z types
        // 26.
        Add(table, {static_cast<std::uint8_t>(u'A' + letter), letter_scan_codes[letter],
                    static_cast<char16_t>(u'a' + letter), static_cast<char16_t>(u'A' + letter),
                    static_cast<char16_t>(letter + 1), 0, true, false});
    }
    const std::uint8_t numpad_scan_codes[] = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                              0x4C, 0x4D, 0x47, 0x48, 0x49};
    for (std::uint8_t digit = 0; digit < 10; ++digit) {
        // Numeric keypad digits have only a plain column, so with Shift they type nothing. Their
        // scan codes repeat those of navigation keys, and the lookup in virtual-key order reaches
        // those first. For example, 0x52 maps to Insert, not numpad 0.
        Add(table, {static_cast<std::uint8_t>(kVkNumpad0 + digit), numpad_scan_codes[digit],
                    static_cast<char16_t>(u'0' + digit), 0, 0, 0, false, false});
    }
    Add(table, {0x6A, 0x37, u'*', u'*', 0, 0, false, false});  // numeric keypad *
    Add(table, {0x6B, 0x4E, u'+', u'+', 0, 0, false, false});  // numeric keypad +
    Add(table, {0x6D, 0x4A, u'-', u'-', 0, 0, false, false});  // numeric keypad -
    Add(table, {kVkDecimal, 0x53, u'.', u'.', 0, 0, false, false});
    // Scan code 0x35 also belongs to the / key 0xBF. Marking this entry extended makes a lookup of
    // 0x35 return only 0xBF.
    Add(table, {0x6F, 0x35, u'/', u'/', 0, 0, false, true});  // numeric keypad /

    Add(table, {0xBA, 0x27, u';', u':', 0, 0, false, false});
    Add(table, {0xBB, 0x0D, u'=', u'+', 0, 0, false, false});
    Add(table, {0xBC, 0x33, u',', u'<', 0, 0, false, false});
    Add(table, {0xBD, 0x0C, u'-', u'_', 0, 0x1F, false, false});
    Add(table, {0xBE, 0x34, u'.', u'>', 0, 0, false, false});
    Add(table, {0xBF, 0x35, u'/', u'?', 0, 0, false, false});
    Add(table, {0xC0, 0x29, u'`', u'~', 0, 0, false, false});
    Add(table, {0xDB, 0x1A, u'[', u'{', 0x1B, 0, false, false});
    Add(table, {0xDC, 0x2B, u'\\', u'|', 0x1C, 0, false, false});
    Add(table, {0xDD, 0x1B, u']', u'}', 0x1D, 0, false, false});
    Add(table, {0xDE, 0x28, u'\'', u'"', 0, 0, false, false});
    Add(table, {0xE2, 0x56, u'\\', u'|', 0x1C, 0, false, false});  // the 102nd key
    return table;
}

const UsKeyTable& UsKeys() {
    // Built once, on the first call, as a function-local static.
    static const UsKeyTable table = BuildUsKeys();
    return table;
}

// Scan codes map back to the virtual keys that do not tell left from right.
std::uint32_t WithoutSide(std::uint32_t virtual_key) {
    // kVkLeftShift becomes kVkShift; any key that is not a modifier passes through unchanged.
    const std::uint32_t generic = GenericModifier(virtual_key);
    return generic != 0 ? generic : virtual_key;
}

}  // namespace

std::uint32_t UsLayoutTranslator::MapVirtualKey(std::uint32_t code, unsigned map_type) {
    const UsKeyTable& keys = UsKeys();
    // Codes of 256 and above give 0, and so do absent keys, because their entries are zero.
    if (map_type == kVirtualKeyToScanCode) {
        return code < keys.size() ? keys[code].scan_code : 0;
    }
    // Searches in virtual-key order, and the first entry that is not extended-only wins. Absent
    // entries have scan code 0, which is excluded here, so they never match. Any other map type
    // returns 0.
    if (map_type == kScanCodeToVirtualKey && code != 0) {
        for (const UsKey& key : keys) {
            if (key.virtual_key != 0 && key.scan_code == code && !key.extended_only) {
                return WithoutSide(key.virtual_key);
            }
        }
    }
    return 0;
}

int UsLayoutTranslator::ToUnicode(std::uint32_t virtual_key, std::uint32_t /*scan_code*/,
                                  const std::array<std::uint8_t, 256>& key_state, char16_t* buffer,
                                  int buffer_size) {
    const UsKeyTable& keys = UsKeys();
    // Unknown keys, and a buffer without room for one unit, type nothing.
    if (virtual_key >= keys.size() || keys[virtual_key].virtual_key == 0 || buffer_size < 1) {
        return 0;
    }
    const UsKey& key = keys[virtual_key];
    const auto down = [&key_state](std::uint8_t modifier) {
        return (key_state[modifier] & 0x80) != 0;
    };
    // Any Alt, AltGr (Ctrl+Alt) included, types nothing, so the AltGr columns of a key map built
    // from this table stay empty.
    if (down(kVkMenu)) {
        return 0;
    }
    // In a key state byte, the high bit means the key is down. Caps Lock's toggle is read from the
    // low bit below.
    const bool shift = down(kVkShift);
    char16_t typed = 0;
    // With Ctrl held, Caps Lock is ignored.
    if (down(kVkControl)) {
        typed = shift ? key.with_shift_control : key.with_control;
    } else {
        const bool caps_lock = (key_state[kVkCapital] & 0x01) != 0;
        // Caps Lock inverts Shift only for letters. With Caps Lock on, Shift+A types 'a', while
        // Shift+1 still types '!'.
        typed = shift != (caps_lock && key.caps_lock_shifts) ? key.shifted : key.plain;
    }
    // A column holding 0 types nothing. Otherwise one unit is written and 1 returned; the result
    // is never negative.
    if (typed == 0) {
        return 0;
    }
    buffer[0] = typed;
    return 1;
}

}  // namespace vorlin
