#pragma once

#include <string_view>

namespace vorlin {

// The few messages the program shows the user in a box of its own, titled "Vorlin".
class Win32MessageBoxes {
  public:
    // An error with the error icon and an OK button; returns when the user closed the box.
    void ShowError(std::u16string_view text);
};

}  // namespace vorlin
