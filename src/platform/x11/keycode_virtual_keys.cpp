#include "platform/x11/keycode_virtual_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <optional>

#include "keyboard/key_states.h"
#include "platform/x11/evdev_key_positions.h"

namespace vorlin {

namespace {

std::optional<std::uint8_t> ModifierVirtualKey(std::uint32_t keysym) {
    switch (keysym) {
        case XKB_KEY_Shift_L:
            return kVkLeftShift;
        case XKB_KEY_Shift_R:
            return kVkRightShift;
        case XKB_KEY_Control_L:
            return kVkLeftControl;
        case XKB_KEY_Control_R:
            return kVkRightControl;
        case XKB_KEY_Alt_L:
        case XKB_KEY_Meta_L:
            return kVkLeftMenu;
        case XKB_KEY_Alt_R:
        case XKB_KEY_Meta_R:
        case XKB_KEY_ISO_Level3_Shift:
        case XKB_KEY_Mode_switch:
            return kVkRightMenu;
        case XKB_KEY_Super_L:
            return kVkLeftWindows;
        case XKB_KEY_Super_R:
            return kVkRightWindows;
        case XKB_KEY_Caps_Lock:
            return kVkCapital;
        default:
            return std::nullopt;
    }
}

std::optional<std::uint8_t> LetterVirtualKey(std::uint32_t keysym) {
    if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z) {
        return static_cast<std::uint8_t>('A' + (keysym - XKB_KEY_a));
    }
    if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z) {
        return static_cast<std::uint8_t>(keysym);
    }
    return std::nullopt;
}

std::optional<std::uint8_t> DigitVirtualKey(std::uint32_t keysym) {
    if (keysym >= XKB_KEY_0 && keysym <= XKB_KEY_9) {
        return static_cast<std::uint8_t>(keysym);
    }
    return std::nullopt;
}

// The US key that types a punctuation character, with or without Shift.
std::optional<std::uint8_t> UsPunctuationVirtualKey(std::uint32_t keysym) {
    switch (keysym) {
        case XKB_KEY_semicolon:
        case XKB_KEY_colon:
            return 0xBA;
        case XKB_KEY_equal:
        case XKB_KEY_plus:
            return 0xBB;
        case XKB_KEY_comma:
        case XKB_KEY_less:
            return 0xBC;
        case XKB_KEY_minus:
        case XKB_KEY_underscore:
            return 0xBD;
        case XKB_KEY_period:
        case XKB_KEY_greater:
            return 0xBE;
        case XKB_KEY_slash:
        case XKB_KEY_question:
            return 0xBF;
        case XKB_KEY_grave:
        case XKB_KEY_asciitilde:
            return 0xC0;
        case XKB_KEY_bracketleft:
        case XKB_KEY_braceleft:
            return 0xDB;
        case XKB_KEY_backslash:
        case XKB_KEY_bar:
            return 0xDC;
        case XKB_KEY_bracketright:
        case XKB_KEY_braceright:
            return 0xDD;
        case XKB_KEY_apostrophe:
        case XKB_KEY_quotedbl:
            return 0xDE;
        default:
            return std::nullopt;
    }
}

// The codes Windows leaves to keyboard vendors, for keys no US key stands for. VK_PACKET
// (0xE7) and VK_PROCESSKEY (0xE5) are left out: they mean Unicode input and input methods.
constexpr std::uint8_t kSpareVirtualKeys[] = {
    0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xDB, 0xDC, 0xDD, 0xDE,
    0xDF, 0xE1, 0xE2, 0xE3, 0xE4, 0xE6, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0x92, 0x93, 0x94, 0x95, 0x96,
};

unsigned KeycodeOfPosition(const EvdevKeyPosition& position) {
    return position.evdev_code + kEvdevKeycodeOffset;
}

}  // namespace

bool KeycodeVirtualKeys::Assign(unsigned keycode, std::uint8_t virtual_key) {
    if (virtual_key == 0 || keycodes_[virtual_key] != 0 || virtual_keys_[keycode] != 0) {
        return false;
    }
    virtual_keys_[keycode] = virtual_key;
    keycodes_[virtual_key] = static_cast<std::uint16_t>(keycode);
    return true;
}

KeycodeVirtualKeys::KeycodeVirtualKeys(const std::function<KeySymbols(unsigned keycode)>& symbols) {
    std::array<KeySymbols, kKeycodeCount> keys{};
    for (const EvdevKeyPosition& position : AllKeyPositions()) {
        const unsigned keycode = KeycodeOfPosition(position);
        if (keycode < kKeycodeCount) {
            keys[keycode] = symbols(keycode);
        }
    }
    // Each pass goes through the keys in evdev order and gives a key the first free code
    // its rule names; a key without keysyms does nothing and gets no code.
    const auto pass = [&](const auto& rule) {
        for (const EvdevKeyPosition& position : AllKeyPositions()) {
            const unsigned keycode = KeycodeOfPosition(position);
            if (keycode >= kKeycodeCount || keys[keycode].base == XKB_KEY_NoSymbol ||
                virtual_keys_[keycode] != 0 || position.shares_virtual_key) {
                continue;
            }
            if (const std::optional<std::uint8_t> virtual_key = rule(position, keys[keycode])) {
                Assign(keycode, *virtual_key);
            }
        }
    };
    pass([](const EvdevKeyPosition&, const KeySymbols& key) {
        return ModifierVirtualKey(key.base);
    });
    pass([](const EvdevKeyPosition&, const KeySymbols& key) { return LetterVirtualKey(key.base); });
    pass([](const EvdevKeyPosition&, const KeySymbols& key) {
        const std::optional<std::uint8_t> base = DigitVirtualKey(key.base);
        return base ? base : DigitVirtualKey(key.shifted);
    });
    pass([](const EvdevKeyPosition& position, const KeySymbols&) {
        return std::optional<std::uint8_t>(position.virtual_key);
    });
    pass([this](const EvdevKeyPosition&, const KeySymbols& key) -> std::optional<std::uint8_t> {
        for (const std::uint32_t keysym : {key.base, key.shifted}) {
            const std::optional<std::uint8_t> us_key = UsPunctuationVirtualKey(keysym);
            if (us_key && keycodes_[*us_key] == 0) {
                return us_key;
            }
        }
        for (const std::uint8_t spare : kSpareVirtualKeys) {
            if (keycodes_[spare] == 0) {
                return spare;
            }
        }
        return std::nullopt;
    });
    // Keypad Enter sends Return, as on Windows, where only the extended flag tells them
    // apart; Return keeps the virtual key's way back.
    for (const EvdevKeyPosition& position : AllKeyPositions()) {
        const unsigned keycode = KeycodeOfPosition(position);
        if (position.shares_virtual_key && keycode < kKeycodeCount &&
            keys[keycode].base != XKB_KEY_NoSymbol) {
            virtual_keys_[keycode] = position.virtual_key;
        }
    }
}

std::uint8_t KeycodeVirtualKeys::VirtualKeyOf(unsigned keycode) const {
    return keycode < kKeycodeCount ? virtual_keys_[keycode] : 0;
}

unsigned KeycodeVirtualKeys::KeycodeOf(std::uint32_t virtual_key) const {
    virtual_key = LeftKeyOfGenericModifier(virtual_key);
    return virtual_key < keycodes_.size() ? keycodes_[virtual_key] : 0;
}

}  // namespace vorlin
