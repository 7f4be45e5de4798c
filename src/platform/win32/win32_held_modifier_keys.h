#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "keyboard/key_typer.h"

namespace vorlin {

// The Shift, Ctrl, Alt and Windows keys (left and right) the user holds, followed from the
// keystrokes the keyboard hook reports. The system's own key state cannot serve: it counts
// our injected releases, so a Shift the user still holds would look released after we typed.
// Main thread only, like the hook's reports.
class Win32HeldModifierKeys final : public HeldModifierKeys {
  public:
    // Called by the hook bridge for every reported keystroke. Injected keystrokes (ours and
    // other programs') are ignored. The generic Shift, Ctrl and Alt codes count as the left
    // key.
    void Observe(std::uint32_t virtual_key, bool key_down, bool injected);

    // Takes the modifiers' state from the system again. While the hook is stopped nothing is
    // observed, so a key let go of meanwhile would seem held for good; call this when the
    // hook starts, when no typing of ours is under way.
    void Resynchronise();

    // In the order left Shift, right Shift, left Ctrl, right Ctrl, left Alt, right Alt, left
    // Windows, right Windows.
    std::vector<std::uint8_t> HeldModifiers() override;

  private:
    std::array<bool, 8> held_{};
};

}  // namespace vorlin
