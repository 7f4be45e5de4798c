#pragma once

#include <array>
#include <cstdint>

#include "keyboard/us_layout.h"
#include "platform/ports.h"

namespace vorlin::testing {

// A US-International-style layout with the dead-key memory of the system's translation:
// grave (`) and tilde (Shift+`), acute (´ on ') and diaeresis (¨ on Shift+'), circumflex
// (Shift+6). A dead key answers -1 and is held; the next key that types something either
// combines with it (one character), or both characters come out (2). Keys that type nothing
// leave it held. A dead key followed by itself gives its own character, followed by Space
// its spacing character (an apostrophe after the acute, a quotation mark after the
// diaeresis). AltGr (Ctrl+Alt) with Q types "@", as on a German layout; every other key
// is the US layout's.
class DeadKeyLayout final : public KeyTranslator {
  public:
    std::uint32_t MapVirtualKey(std::uint32_t code, unsigned map_type) override;
    int ToUnicode(std::uint32_t virtual_key, std::uint32_t scan_code,
                  const std::array<std::uint8_t, 256>& key_state, char16_t* buffer,
                  int buffer_size) override;

    bool HoldsDeadKey() const { return held_dead_char_ != 0; }

  private:
    UsLayoutTranslator us_layout_;
    char16_t held_dead_char_ = 0;
};

}  // namespace vorlin::testing
