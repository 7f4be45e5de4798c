#pragma once

#include "platform/ports.h"

namespace vorlin {

// Reads the focus and the caret of another program's window. Both belong to the input state
// of the window's thread, which the calling thread joins for the moment of the reading
// (AttachThreadInput). The calling thread's own windows are refused: the engine's own
// windows are never typed into.
class Win32CaretLocator final : public CaretLocator {
  public:
    // In screen coordinates. Nothing when the window is 0 or ours, its input cannot be
    // joined, no control of its thread has the focus, or no caret exists.
    std::optional<ScreenPoint> CaretPosition(ForegroundProgram::WindowId window) override;
    // The focused control's window rectangle; the whole primary screen when no control has
    // the focus; nothing when the window is 0 or ours or its input cannot be joined.
    std::optional<ScreenRect> FocusRect(ForegroundProgram::WindowId window) override;
};

}  // namespace vorlin
