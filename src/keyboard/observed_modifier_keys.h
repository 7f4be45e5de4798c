#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ports.h"

namespace vorlin {

// The Shift, Ctrl, Alt and Windows keys (left and right) the user holds, followed from the
// keystrokes the keyboard hook sees. The system's own key state cannot serve: it counts our
// injected releases, so a Shift the user still holds would look released after we typed.
// Main thread only, like the hook's reports.
class ObservedModifierKeys : public HeldModifierKeys {
  public:
    // Called for every keystroke the hook sees. Injected keystrokes (ours and other
    // programs') are ignored. The generic Shift, Ctrl and Alt codes count as the left key.
    void Observe(std::uint32_t virtual_key, bool key_down, bool injected);

    // In the order left Shift, right Shift, left Ctrl, right Ctrl, left Alt, right Alt, left
    // Windows, right Windows.
    std::vector<std::uint8_t> HeldModifiers() override;

  protected:
    static const std::array<std::uint8_t, 8>& ModifierKeys();
    std::array<bool, 8> held_{};
};

}  // namespace vorlin
