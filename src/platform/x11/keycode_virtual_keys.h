#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace vorlin {

// What a key types at its first two levels, as keysyms (0: nothing).
struct KeySymbols {
    std::uint32_t base = 0;
    std::uint32_t shifted = 0;
};

// The Windows virtual key of every physical key of an X keyboard layout, and back. Windows
// names the letter keys by the letter they type and the digit keys by their digit, and
// every other key by its place; so do we, so that the engine's key vocabulary means the same
// on both desktops:
// - Shift, Ctrl, Alt (AltGr as the right Alt), the Windows keys and Caps Lock by the
//   modifier keysym the key sends, wherever it sits;
// - letter keys by the letter they type at the base level (on a German layout the key that
//   types z is 'Z'); digit keys by a digit at the base or the Shift level (French layouts);
// - every other key by the virtual key at its place on a US keyboard;
// - a key whose place names a key taken by another (on a French layout the place of M
//   types a comma) by the US key of its character, else by a free vendor-specific code.
// The mapping is one-to-one, except that the keypad's Enter also maps to the Return key.
class KeycodeVirtualKeys {
  public:
    static constexpr unsigned kKeycodeCount = 256;

    explicit KeycodeVirtualKeys(const std::function<KeySymbols(unsigned keycode)>& symbols);

    // 0 for a keycode without a virtual key.
    std::uint8_t VirtualKeyOf(unsigned keycode) const;
    // The generic Shift, Ctrl and Alt codes give the left keys; 0 for a virtual key no key
    // has.
    unsigned KeycodeOf(std::uint32_t virtual_key) const;

  private:
    bool Assign(unsigned keycode, std::uint8_t virtual_key);

    std::array<std::uint8_t, kKeycodeCount> virtual_keys_{};
    std::array<std::uint16_t, kKeycodeCount> keycodes_{};
};

}  // namespace vorlin
