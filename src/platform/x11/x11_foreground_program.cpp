#include "platform/x11/x11_foreground_program.h"

#include <X11/Xlib.h>

#include "platform/linux/process_program_file.h"
#include "platform/x11/x11_error_trap.h"

namespace vorlin {

namespace {

// The source indication of a _NET_ACTIVE_WINDOW request: 2 is a pager's or another tool's
// request made for the user, which window managers honour at once.
constexpr long kSourceIsUserTool = 2;

}  // namespace

X11ForegroundProgram::X11ForegroundProgram(Display* display)
    : windows_(display), net_active_window_(XInternAtom(display, "_NET_ACTIVE_WINDOW", False)) {}

ForegroundProgram::WindowId X11ForegroundProgram::ForegroundWindow() {
    if (const auto active = windows_.ActiveWindowProperty()) {
        return *active;
    }
    const X11WindowQueries::Window focused = windows_.FocusedTopLevel();
    // A window manager names application windows, not the frames it puts around them: the
    // same window must keep the same id whichever way it was found, or the engine would
    // take one window for two and start over in it.
    if (focused != 0 && windows_.WindowManagerRuns()) {
        return windows_.ClientWindowOf(focused);
    }
    return focused;
}

std::u16string X11ForegroundProgram::ProgramPath(WindowId window) {
    const auto process = windows_.ProcessId(window);
    return process ? ProgramFileOfProcess(*process) : std::u16string();
}

std::optional<int> X11ForegroundProgram::ProcessOfWindow(WindowId window) const {
    return windows_.ProcessId(window);
}

void X11ForegroundProgram::Activate(WindowId window) {
    if (window == 0) {
        return;
    }
    Display* const display = windows_.Connection();
    if (windows_.WindowManagerRuns()) {
        if (windows_.ActiveWindowProperty() == window) {
            return;
        }
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = net_active_window_;
        event.xclient.format = 32;
        event.xclient.data.l[0] = kSourceIsUserTool;
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = 0;  // no window of ours is active
        XSendEvent(display, windows_.Root(), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(display);
        return;
    }
    // A window that holds the focus in one of its own windows keeps it there.
    if (windows_.FocusedTopLevel() == windows_.TopLevelOf(window)) {
        return;
    }
    X11ErrorTrap trap(display);  // the window may be gone or not shown
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
}

}  // namespace vorlin
