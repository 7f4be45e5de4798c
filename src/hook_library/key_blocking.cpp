#include "hook_library/key_blocking.h"

namespace vorlin::hook_library {

namespace {

bool FlagSet(const TBlockKeys& block_keys, std::size_t index) {
    return index < kBlockKeyCount && block_keys.flags[index] != 0;
}

// The hook sees the left and right modifier keys; a flag for the generic key covers both.
std::uint32_t GenericModifier(std::uint32_t virtual_key) {
    switch (virtual_key) {
        case VK_LSHIFT:
        case VK_RSHIFT:
            return VK_SHIFT;
        case VK_LCONTROL:
        case VK_RCONTROL:
            return VK_CONTROL;
        case VK_LMENU:
        case VK_RMENU:
            return VK_MENU;
        default:
            return 0;
    }
}

// The system key combination this keystroke completes, as its flag index, if any.
std::size_t SystemCombination(std::uint32_t virtual_key, HeldModifiers held) {
    if (held.alt) {
        switch (virtual_key) {
            case VK_ESCAPE:
                return kBlockAltEsc;
            case VK_TAB:
                return kBlockAltTab;
            case VK_F4:
                return kBlockAltF4;
            default:
                break;
        }
    }
    if (held.ctrl && virtual_key == VK_ESCAPE) {
        return kBlockCtrlEsc;
    }
    return kBlockKeyCount;
}

}  // namespace

HookSettings MakeHookSettings(BOOL disable_keyboard, BOOL block_system_keys, BOOL hook_injected,
                              const TBlockKeys& block_keys) {
    // Callers written in other languages widen a one-byte Boolean to 32 bits and need not
    // clear the upper bytes: only the low byte counts.
    const auto flag = [](BOOL value) { return (value & 0xFF) != 0; };
    return HookSettings{.disable_keyboard = flag(disable_keyboard),
                        .block_system_keys = flag(block_system_keys),
                        .hook_injected = flag(hook_injected),
                        .block_keys = block_keys};
}

bool IsBlocked(const HookSettings& settings, std::uint32_t virtual_key, HeldModifiers held) {
    if (settings.disable_keyboard) {
        return true;
    }
    const std::size_t combination = SystemCombination(virtual_key, held);
    if (combination != kBlockKeyCount &&
        (settings.block_system_keys || FlagSet(settings.block_keys, combination))) {
        return true;
    }
    if (FlagSet(settings.block_keys, BlockKeyIndex(virtual_key))) {
        return true;
    }
    const std::uint32_t generic = GenericModifier(virtual_key);
    return generic != 0 && FlagSet(settings.block_keys, BlockKeyIndex(generic));
}

}  // namespace vorlin::hook_library
