#pragma once

#include <cstddef>

#include "platform/ports.h"

namespace vorlin {

// The foreground window and the program file of the process that owns it.
class Win32ForegroundProgram final : public ForegroundProgram {
  public:
    // The per-application rules are looked up with paths cut to this many characters.
    static constexpr std::size_t kPathBufferCharacters = 128;

    WindowId ForegroundWindow() override;
    // The main module's path, read into a buffer of kPathBufferCharacters; empty when the
    // process cannot be opened (another user's or a more privileged one) or read.
    std::u16string ProgramPath(WindowId window) override;
    // Brings the window to the foreground. A window of the calling thread gets the keyboard
    // focus when none of its controls has it; the control the user typed in keeps it.
    void Activate(WindowId window) override;

    // ProgramPath with a buffer of the given size: a longer path is cut to fit the buffer,
    // its terminator included (on Windows XP: not included).
    static std::u16string ProgramPathCut(WindowId window, std::size_t buffer_characters);
};

}  // namespace vorlin
