/*
 * Tracks which of eight modifier keys the user physically holds, using the hook's reports. Observe
 * finds the key's index in the fixed table and stores down or up there. HeldModifiers reads the
 * flags back in table order.
 */
#include "keyboard/observed_modifier_keys.h"

#include <optional>

#include "keyboard/key_states.h"

namespace vorlin {

namespace {

constexpr std::array<std::uint8_t, 8> kModifierKeys = {
    kVkLeftShift, kVkRightShift, kVkLeftControl, kVkRightControl,
    kVkLeftMenu,  kVkRightMenu,  kVkLeftWindows, kVkRightWindows,
};

std::optional<std::size_t> ModifierIndex(std::uint32_t virtual_key) {
    // A generic Shift report sets left Shift's flag, since kVkShift becomes kVkLeftShift.
    virtual_key = LeftKeyOfGenericModifier(virtual_key);
    for (std::size_t i = 0; i < kModifierKeys.size(); ++i) {
        if (kModifierKeys[i] == virtual_key) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

const std::array<std::uint8_t, 8>& ObservedModifierKeys::ModifierKeys() {
    return kModifierKeys;
}

void ObservedModifierKeys::Observe(std::uint32_t virtual_key, bool key_down, bool injected) {
    // Injected keystrokes never change the record, including our own modifier releases.
    if (injected) {
        return;
    }
    if (const std::optional<std::size_t> index = ModifierIndex(virtual_key)) {
        held_[*index] = key_down;
    }
}

std::vector<std::uint8_t> ObservedModifierKeys::HeldModifiers() {
    std::vector<std::uint8_t> held;
    for (std::size_t i = 0; i < kModifierKeys.size(); ++i) {
        if (held_[i]) {
            held.push_back(kModifierKeys[i]);
        }
    }
    return held;
}

}  // namespace vorlin
