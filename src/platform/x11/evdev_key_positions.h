#pragma once

// The physical keys of a PC keyboard as the X server's evdev driver numbers them (the X
// keycode is the evdev code + 8), each with the Windows virtual-key code of the key at that
// place on a US keyboard. Only these keys take part in the virtual-key mapping: keycodes
// outside the table are either keys a PC keyboard lacks or the keymap's own helpers
// (<LVL3>, <MDSW>...), and the injector borrows unused ones for Unicode input.

#include <cstdint>

namespace vorlin {

struct EvdevKeyPosition {
    std::uint16_t evdev_code = 0;
    // The virtual key of this place on a US keyboard.
    std::uint8_t virtual_key = 0;
    // Windows calls it an extended key (its scan code comes after the 0xE0 prefix).
    bool extended = false;
    // A keypad key with Num Lock off reports the navigation key it stands for; 0 for the
    // other keys.
    std::uint8_t virtual_key_without_num_lock = 0;
    // Shares its virtual key with another key (keypad Enter and Return): it maps to the
    // virtual key, but the virtual key maps back to the other one.
    bool shares_virtual_key = false;
};

inline constexpr unsigned kEvdevKeycodeOffset = 8;

// The position of a keycode; nullptr when it is not a key of the table.
const EvdevKeyPosition* PositionOfKeycode(unsigned keycode);

// Every position, in evdev order.
struct EvdevKeyPositions {
    const EvdevKeyPosition* first;
    const EvdevKeyPosition* last;
    const EvdevKeyPosition* begin() const { return first; }
    const EvdevKeyPosition* end() const { return last; }
};
EvdevKeyPositions AllKeyPositions();

}  // namespace vorlin
