#pragma once

#include "platform/ports.h"
#include "platform/x11/x11_window_queries.h"

namespace vorlin {

// The active window and the program file of the process that owns it, on the program's X
// connection (main thread).
//
// The active window is the one the window manager names in the root's _NET_ACTIVE_WINDOW.
// Without a window manager (or with one that names none) it is the window holding the
// keyboard focus, taken up to its top-level window, and to the application's window inside
// a window manager's frame. The window ids are X window ids.
class X11ForegroundProgram final : public ForegroundProgram {
  public:
    explicit X11ForegroundProgram(Display* display);

    // One round trip to the server when a window manager names the active window.
    WindowId ForegroundWindow() override;
    // The program file of the window's process (its _NET_WM_PID, else the X-Resource
    // extension's account of the client), not cut to any length. Empty when the process
    // is unknown, ended or not readable, and for a window that is gone.
    std::u16string ProgramPath(WindowId window) override;
    // Gives the window the focus back unless it has it already: through the window manager
    // (a _NET_ACTIVE_WINDOW request, as a pager makes it, which focus-stealing prevention
    // lets through) when one runs, else by setting the input focus to it.
    void Activate(WindowId window) override;

    // The process that owns the window, for the caret locator and the log.
    std::optional<int> ProcessOfWindow(WindowId window) const;

  private:
    X11WindowQueries windows_;
    unsigned long net_active_window_;
};

}  // namespace vorlin
