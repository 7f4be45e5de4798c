#include "platform/win32/win32_held_modifier_keys.h"

#include <windows.h>

namespace vorlin {

void Win32HeldModifierKeys::Resynchronise() {
    const auto& keys = ModifierKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        held_[i] = (::GetAsyncKeyState(keys[i]) & 0x8000) != 0;
    }
}

}  // namespace vorlin
