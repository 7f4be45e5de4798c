#pragma once

#include <array>
#include <cstdint>

#include "platform/ports.h"

namespace vorlin {

// The US English keyboard layout, answering as the system's translation functions answer
// for it: set-1 scan codes, and the plain, Shift, Ctrl and Shift+Ctrl characters of every
// key (Caps Lock honoured for the letters). It has no dead keys and no AltGr characters; Alt
// with any key types nothing. The dry-run simulator and the engine's tests build their key
// map from it, so that they run the same way on every desktop.
class UsLayoutTranslator final : public KeyTranslator {
  public:
    std::uint32_t MapVirtualKey(std::uint32_t code, unsigned map_type) override;
    int ToUnicode(std::uint32_t virtual_key, std::uint32_t scan_code,
                  const std::array<std::uint8_t, 256>& key_state, char16_t* buffer,
                  int buffer_size) override;
};

}  // namespace vorlin
