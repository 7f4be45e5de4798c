#pragma once

#include "platform/ports.h"

namespace vorlin {

// Opens programs, folders, documents and URLs with the shell's "open" verb, as Explorer does.
// Call it from a thread that has COM initialised (the application's main thread): some
// targets are opened by shell extensions.
class Win32Launcher final : public Launcher {
  public:
    // No working folder is given and the window shows normally. False when the shell could
    // not open the target; the shell shows no error box of its own.
    bool Open(std::u16string_view target, std::u16string_view parameters) override;
};

}  // namespace vorlin
