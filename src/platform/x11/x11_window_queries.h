#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ports.h"

// As Xlib declares it, so that this header does not bring in Xlib's macros.
typedef struct _XDisplay Display;

namespace vorlin {

// What the desktop's windows tell about themselves: their place in the window tree, their
// position on the screen and the process that owns them. Every query survives a window that
// is destroyed meanwhile (the answer is then "nothing"). Main thread only, on the program's
// connection.
class X11WindowQueries {
  public:
    using Window = std::uint64_t;  // an X window id; 0 is none

    // Interns the atoms it needs and asks whether the server has the X-Resource extension.
    explicit X11WindowQueries(Display* display);

    Display* Connection() const { return display_; }
    Window Root() const { return root_; }

    // The root's _NET_ACTIVE_WINDOW, which a window manager keeps; nothing when there is no
    // such property or it holds no window.
    std::optional<Window> ActiveWindowProperty() const;
    // The window that has the keyboard focus, taken up to its top-level window (the child
    // of the root that holds it); 0 when the focus is on no window or on the root. With the
    // focus following the pointer, the top-level window under the pointer.
    Window FocusedTopLevel() const;
    // The window that has the keyboard focus as the server tells it (0 for none, the root
    // or "pointer root").
    Window FocusWindow() const;
    // The child of the root that holds the window (the window itself when it is one); 0 when
    // the window is gone.
    Window TopLevelOf(Window window) const;
    // True when the window is `ancestor` or lies inside it.
    bool IsInside(Window window, Window ancestor) const;
    // The window of the application inside a window manager's frame: the window itself or
    // the first one below it that carries WM_STATE; the window itself when none does.
    Window ClientWindowOf(Window window) const;
    // The window's rectangle on the screen, its border excluded; nothing when it is gone or
    // not shown.
    std::optional<ScreenRect> RectOnScreen(Window window) const;
    // The pointer's position on the screen; nothing when it is on another screen.
    std::optional<ScreenPoint> PointerPosition() const;

    // The process that owns the window: the _NET_WM_PID of its client window, of the window
    // itself or of a window that holds it, when the window was made on this machine; else
    // the X-Resource extension's account of the connection that made the client window.
    // Nothing when neither tells.
    std::optional<int> ProcessId(Window window) const;

    // True when a window manager that follows the desktop conventions (EWMH) runs: the
    // root's _NET_SUPPORTING_WM_CHECK names a live window that names itself.
    bool WindowManagerRuns() const;

  private:
    // The first 32-bit item of a property of the given type.
    std::optional<unsigned long> Property32(Window window, unsigned long property,
                                            unsigned long type) const;
    bool HasProperty(Window window, unsigned long property) const;
    std::optional<Window> ParentOf(Window window) const;
    std::optional<int> NetWmPid(Window window) const;
    bool MadeOnThisMachine(Window window) const;
    std::optional<int> ResourceClientPid(Window window) const;

    Display* display_;
    Window root_;
    unsigned long net_active_window_;
    unsigned long net_wm_pid_;
    unsigned long net_supporting_wm_check_;
    unsigned long wm_state_;
    unsigned long wm_client_machine_;
    bool has_resource_extension_ = false;
    std::string host_name_;
};

}  // namespace vorlin
