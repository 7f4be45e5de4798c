#pragma once

// X servers, windows and focus that the tests of the X11 ports set up and look at. Linked
// by the test programs only; it keeps the X headers out of the tests.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "linux_test_processes.h"
#include "platform/ports.h"

typedef struct _XDisplay Display;

namespace vorlin::testing {

using XWindow = std::uint64_t;

// A virtual X server (Xvfb, 1280 by 1024) of the test's own, on a free display number, with
// a connection for the test. It ends with the object.
class VirtualXServer {
  public:
    // Nothing when Xvfb cannot be started (not installed).
    static std::unique_ptr<VirtualXServer> Start();
    ~VirtualXServer();
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    // ":123"
    const std::string& Name() const { return name_; }
    Display* Connection() const { return display_; }

  private:
    VirtualXServer(std::unique_ptr<ChildProcess> server, std::string name, Display* display);

    std::unique_ptr<ChildProcess> server_;
    std::string name_;
    Display* display_;
};

// Opens another connection to the server (as another program would have); closed with
// CloseConnection.
Display* OpenConnection(const std::string& name);
void CloseConnection(Display* display);

XWindow RootOf(Display* display);
// A top-level window at the rectangle (screen coordinates), shown; returns once the server
// shows it.
XWindow CreateShownWindow(Display* display, const ScreenRect& rect);
// A window inside another, at the rectangle in the parent's coordinates, shown.
XWindow CreateShownChild(Display* display, XWindow parent, const ScreenRect& rect);
void DestroyWindow(Display* display, XWindow window);
void HideWindow(Display* display, XWindow window);

// Properties as programs and window managers set them.
void SetCardinalProperty(Display* display, XWindow window, const char* name, unsigned long value);
void SetWindowProperty(Display* display, XWindow window, const char* name, XWindow value);
void SetTextProperty(Display* display, XWindow window, const char* name, const std::string& value);
void RemoveProperty(Display* display, XWindow window, const char* name);
// WM_STATE, which a window manager puts on the windows of applications it manages.
void MarkAsManaged(Display* display, XWindow window);

// The keyboard focus, as XSetInputFocus sets it; kPointerRoot sends keys to the window under
// the pointer, 0 to no window.
constexpr XWindow kPointerRoot = 1;
void SetFocus(Display* display, XWindow window);
XWindow Focus(Display* display);
void MovePointer(Display* display, int x, int y);

// Stands in for a window manager that follows the desktop conventions: it announces itself
// on the root (_NET_SUPPORTING_WM_CHECK), keeps _NET_ACTIVE_WINDOW as the test tells it, and
// records the activation requests sent to the root. It has a connection of its own.
class FakeWindowManager {
  public:
    explicit FakeWindowManager(const std::string& display_name);
    ~FakeWindowManager();
    FakeWindowManager(const FakeWindowManager&) = delete;
    FakeWindowManager& operator=(const FakeWindowManager&) = delete;

    void SetActiveWindow(XWindow window);
    struct ActivationRequest {
        XWindow window = 0;
        long source = 0;
    };
    // The next _NET_ACTIVE_WINDOW request that arrives within the time.
    std::optional<ActivationRequest> NextActivationRequest(std::chrono::milliseconds timeout);

  private:
    Display* display_;
    XWindow check_window_;
};

// Handles the events of the main thread's GLib main context (where AT-SPI's messages
// arrive) until `done` answers true (true) or the time is up (false).
bool PumpMainContextUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace vorlin::testing
