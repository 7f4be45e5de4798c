#pragma once

// Which keystrokes the hook swallows on its own, from the settings the program passes.

#include <windows.h>

#include "hook_library/hook_library_api.h"

namespace vorlin::hook_library {

struct HookSettings {
    bool disable_keyboard = false;
    bool block_system_keys = false;
    bool hook_injected = false;
    TBlockKeys block_keys{};
};

HookSettings MakeHookSettings(BOOL disable_keyboard, BOOL block_system_keys, BOOL hook_injected,
                              const TBlockKeys& block_keys);

// The modifiers held while a keystroke arrives (before the keystroke itself changes them).
struct HeldModifiers {
    bool ctrl = false;
    bool alt = false;
};

// True when the settings swallow this keystroke (a press or a release of `virtual_key`).
bool IsBlocked(const HookSettings& settings, std::uint32_t virtual_key, HeldModifiers held);

}  // namespace vorlin::hook_library
