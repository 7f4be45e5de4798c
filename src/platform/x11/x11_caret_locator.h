#pragma once

#include <memory>

#include "platform/ports.h"
#include "platform/x11/atspi_focus_tracker.h"
#include "platform/x11/x11_window_queries.h"

namespace vorlin {

// Where the user types in another program's window, on the program's X connection (main
// thread).
//
// The X server knows no caret: the caret comes from AT-SPI, for the applications that
// offer it (GTK, Qt with its accessibility on, browsers), and only when the focused text
// belongs to the process that owns the window asked about. Without it the position is the
// bottom-left corner of the focused window, else the pointer.
class X11CaretLocator final : public CaretLocator {
  public:
    using WindowId = ForegroundProgram::WindowId;

    // `accessibility` may be null (no accessibility bus): there is then never a caret.
    X11CaretLocator(Display* display, std::unique_ptr<AtspiFocusTracker> accessibility);

    // The bottom-left corner of the caret, in screen coordinates: the point just below the
    // line being typed at the caret's left edge. (The engine places the popup a fixed
    // distance below the point it gets; from the bottom the popup never covers the line,
    // whatever the font size.) Without a caret, the focused window's bottom-left corner;
    // without a focused window, the pointer.
    std::optional<ScreenPoint> CaretPosition(WindowId window) override;
    // The caret itself: its left edge from the top to the bottom of its line (left ==
    // right), for a caller that wants to place things otherwise.
    std::optional<ScreenRect> CaretRectangle(WindowId window);
    // The rectangle of the window that holds the keyboard focus inside `window` (X
    // toolkits that give controls windows of their own: Motif, Tk, xterm's text area),
    // else of `window` itself, without borders and window-manager frame. Nothing when the
    // window is 0, gone or not shown.
    std::optional<ScreenRect> FocusRect(WindowId window) override;
    // Where the pointer is, for when nothing else tells where the user works.
    std::optional<ScreenPoint> PointerPosition();

  private:
    X11WindowQueries windows_;
    std::unique_ptr<AtspiFocusTracker> accessibility_;
};

}  // namespace vorlin
