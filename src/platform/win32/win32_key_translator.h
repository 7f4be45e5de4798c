#pragma once

#include <string>

#include "platform/ports.h"

struct HKL__;  // the keyboard-layout handle of <windows.h>, which this header leaves out

namespace vorlin {

// The keyboard layout of the calling thread, asked through MapVirtualKeyExW and
// ToUnicodeExW; the key map is built from it once at start-up. ToUnicode shares the
// thread's dead-key memory with the keystrokes the thread receives, so build the map before
// the keyboard hook starts.
class Win32KeyTranslator final : public KeyTranslator {
  public:
    // Reads the name of the calling thread's layout and loads that layout. Throws
    // std::system_error when the layout cannot be loaded.
    Win32KeyTranslator();

    // The layout's eight hexadecimal digits, "00000409" for US English; the keyboard hook
    // is told the same name.
    const std::u16string& LayoutName() const { return layout_name_; }

    std::uint32_t MapVirtualKey(std::uint32_t code, unsigned map_type) override;
    int ToUnicode(std::uint32_t virtual_key, std::uint32_t scan_code,
                  const std::array<std::uint8_t, 256>& key_state, char16_t* buffer,
                  int buffer_size) override;

  private:
    std::u16string layout_name_;
    // Not owned: a layout stays loaded for the whole session, and unloading the one in use
    // would take it away from the user.
    HKL__* layout_ = nullptr;
};

}  // namespace vorlin
