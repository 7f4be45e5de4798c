#pragma once

#include "keyboard/observed_modifier_keys.h"

namespace vorlin {

// The modifiers the user holds, as the keyboard hook reports them on Windows.
class Win32HeldModifierKeys final : public ObservedModifierKeys {
  public:
    // Takes the modifiers' state from the system again. While the hook is stopped nothing is
    // observed, so a key let go of meanwhile would seem held for good; call this when the
    // hook starts, when no typing of ours is under way.
    void Resynchronise();
};

}  // namespace vorlin
