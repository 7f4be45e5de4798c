/*
 * Gives the X11 tests a private Xvfb server, extra client connections, mapped windows, window
 * properties, focus and pointer control, and a fake window manager that keeps _NET_ACTIVE_WINDOW
 * and collects activation requests. The helpers that change windows, properties, focus or the
 * pointer call XSync before returning, so the server has applied the change before the test looks
 * through another connection. PumpMainContextUntil drives the default GLib main context so that
 * work queued there can run while a test waits.
 */
#include "linux_test_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <glib.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>

namespace vorlin::testing {

namespace {

Atom AtomNamed(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// Polls the map state up to 500 times, 2 ms apart, so it waits about a second before throwing. X
// reports IsViewable only when every ancestor is mapped too, so a child of a hidden parent ends in
// the exception.
void WaitUntilViewable(Display* display, XWindow window) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        XWindowAttributes attributes = {};
        if (XGetWindowAttributes(display, window, &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    throw std::runtime_error("the test window did not show");
}

}  // namespace

// Tries up to eight random display numbers from 120 to 899 and skips any whose X lock file already
// exists.
std::unique_ptr<VirtualXServer> VirtualXServer::Start() {
    std::random_device random;
    std::uniform_int_distribution<int> numbers(120, 899);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int number = numbers(random);
        if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
            continue;
        }
        const std::string name = ":" + std::to_string(number);
        // -displayfd: the server writes its display number once it accepts connections.
        auto server = ChildProcess::Start({"Xvfb", name, "-displayfd", "1", "-screen", "0",
                                           "1280x1024x24", "-nolisten", "tcp", "-noreset"});
        // A failed spawn means Xvfb cannot run at all, so no other number is tried.
        if (server == nullptr) {
            return nullptr;
        }
        // Only the arrival of the -displayfd line matters; its text is ignored. On each continue
        // the unused server is destroyed, and its destructor stops it.
        if (!server->ReadLine(std::chrono::seconds(10))) {
            continue;  // taken meanwhile, or the server failed
        }
        Display* const display = XOpenDisplay(name.c_str());
        if (display == nullptr) {
            continue;
        }
        return std::unique_ptr<VirtualXServer>(
            new VirtualXServer(std::move(server), name, display));
    }
    return nullptr;
}

VirtualXServer::VirtualXServer(std::unique_ptr<ChildProcess> server, std::string name,
                               Display* display)
    : server_(std::move(server)), name_(std::move(name)), display_(display) {}

// The connection is closed before the server is stopped.
VirtualXServer::~VirtualXServer() {
    XCloseDisplay(display_);
    server_->Stop();
}

Display* OpenConnection(const std::string& name) {
    Display* const display = XOpenDisplay(name.c_str());
    if (display == nullptr) {
        throw std::runtime_error("cannot connect to " + name);
    }
    return display;
}

void CloseConnection(Display* display) {
    XCloseDisplay(display);
}

XWindow RootOf(Display* display) {
    return DefaultRootWindow(display);
}

XWindow CreateShownWindow(Display* display, const ScreenRect& rect) {
    return CreateShownChild(display, RootOf(display), rect);
}

// The rectangle's right and bottom edges are exclusive: {left 10, top 20, right 110, bottom 70}
// gives a 100 by 50 window at (10, 20), with no border.
XWindow CreateShownChild(Display* display, XWindow parent, const ScreenRect& rect) {
    const Window window = XCreateSimpleWindow(
        display, parent, rect.left, rect.top, static_cast<unsigned>(rect.right - rect.left),
        static_cast<unsigned>(rect.bottom - rect.top), 0, 0, 0);
    XMapWindow(display, window);
    XSync(display, False);
    WaitUntilViewable(display, window);
    return window;
}

void DestroyWindow(Display* display, XWindow window) {
    XDestroyWindow(display, window);
    XSync(display, False);
}

void HideWindow(Display* display, XWindow window) {
    XUnmapWindow(display, window);
    XSync(display, False);
}

void SetCardinalProperty(Display* display, XWindow window, const char* name, unsigned long value) {
    // Xlib takes format-32 property data as an array of long, whatever the width of long, hence
    // the conversion.
    const long item = static_cast<long>(value);
    XChangeProperty(display, window, AtomNamed(display, name), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&item), 1);
    XSync(display, False);
}

void SetWindowProperty(Display* display, XWindow window, const char* name, XWindow value) {
    const long item = static_cast<long>(value);
    XChangeProperty(display, window, AtomNamed(display, name), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&item), 1);
    XSync(display, False);
}

void SetTextProperty(Display* display, XWindow window, const char* name, const std::string& value) {
    // Format 8 with the string's length stores the bytes without a terminating NUL.
    XChangeProperty(display, window, AtomNamed(display, name), XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.data()),
                    static_cast<int>(value.size()));
    XSync(display, False);
}

void RemoveProperty(Display* display, XWindow window, const char* name) {
    XDeleteProperty(display, window, AtomNamed(display, name));
    XSync(display, False);
}

void MarkAsManaged(Display* display, XWindow window) {
    const Atom wm_state = AtomNamed(display, "WM_STATE");
    // The ICCCM WM_STATE property holds two 32-bit items: the state and the icon window, here
    // none. Its type is the WM_STATE atom itself.
    const long state[2] = {NormalState, None};
    XChangeProperty(display, window, wm_state, wm_state, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
    XSync(display, False);
}

void SetFocus(Display* display, XWindow window) {
    // 0 becomes None. kPointerRoot has the value of X's PointerRoot, so it passes through
    // unchanged.
    XSetInputFocus(display, window == 0 ? None : window, RevertToNone, CurrentTime);
    XSync(display, False);
}

XWindow Focus(Display* display) {
    Window focus = None;
    int revert_to = 0;
    XGetInputFocus(display, &focus, &revert_to);
    // Returns None (0), PointerRoot (1) or a window.
    return focus;
}

void MovePointer(Display* display, int x, int y) {
    // With no source window, the pointer moves to absolute root coordinates.
    XWarpPointer(display, None, RootOf(display), 0, 0, 0, 0, x, y);
    XSync(display, False);
}

FakeWindowManager::FakeWindowManager(const std::string& display_name)
    : display_(OpenConnection(display_name)) {
    const Window root = DefaultRootWindow(display_);
    // A 1 by 1 window off the screen that is never mapped. The desktop conventions want the check
    // property both on the root and on the check window itself, pointing at that window.
    check_window_ = XCreateSimpleWindow(display_, root, -10, -10, 1, 1, 0, 0, 0);
    SetWindowProperty(display_, check_window_, "_NET_SUPPORTING_WM_CHECK", check_window_);
    SetWindowProperty(display_, root, "_NET_SUPPORTING_WM_CHECK", check_window_);
    // Client messages to the root come to those who listen to its children's changes.
    XSelectInput(display_, root, SubstructureNotifyMask);
    XSync(display_, False);
}

FakeWindowManager::~FakeWindowManager() {
    const Window root = DefaultRootWindow(display_);
    RemoveProperty(display_, root, "_NET_SUPPORTING_WM_CHECK");
    RemoveProperty(display_, root, "_NET_ACTIVE_WINDOW");
    // Removing the root properties keeps a later test on the same server from seeing a window
    // manager. Closing the connection lets the server destroy the check window.
    CloseConnection(display_);
}

void FakeWindowManager::SetActiveWindow(XWindow window) {
    SetWindowProperty(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", window);
}

std::optional<FakeWindowManager::ActivationRequest> FakeWindowManager::NextActivationRequest(
    std::chrono::milliseconds timeout) {
    const Atom active = AtomNamed(display_, "_NET_ACTIVE_WINDOW");
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Every other queued event is read and dropped. The loop sleeps 5 ms between checks, and a
        // timeout of zero or less returns nothing without reading.
        while (XPending(display_) > 0) {
            XEvent event = {};
            XNextEvent(display_, &event);
            if (event.type == ClientMessage && event.xclient.message_type == active) {
                // The message's window is the one to activate. The first data item is the source
                // indication defined by the desktop conventions.
                return ActivationRequest{event.xclient.window, event.xclient.data.l[0]};
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

bool PumpMainContextUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Dispatches without blocking until the context has nothing ready. `done` is checked
        // before the deadline, so it is asked at least once, and a condition met in the last pass
        // still counts.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace vorlin::testing
