#include "platform/x11/x11_window_queries.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "platform/x11/x11_error_trap.h"

namespace vorlin {

namespace {

struct XFreeDeleter {
    void operator()(void* data) const {
        if (data != nullptr) {
            XFree(data);
        }
    }
};
template <typename T>
using XPointer = std::unique_ptr<T, XFreeDeleter>;

// Window trees are shallow; a deeper walk means a server in trouble, not a real desktop.
constexpr int kDeepestTree = 64;
// A window manager's frame holds the client a level or two down (decorations, reparenting
// containers); deeper windows are the application's own.
constexpr int kDeepestFrame = 3;

}  // namespace

X11WindowQueries::X11WindowQueries(Display* display)
    : display_(display), root_(DefaultRootWindow(display)) {
    std::array<char*, 5> names = {
        const_cast<char*>("_NET_ACTIVE_WINDOW"), const_cast<char*>("_NET_WM_PID"),
        const_cast<char*>("_NET_SUPPORTING_WM_CHECK"), const_cast<char*>("WM_STATE"),
        const_cast<char*>("WM_CLIENT_MACHINE")};
    std::array<Atom, 5> atoms = {};
    XInternAtoms(display_, names.data(), static_cast<int>(names.size()), False, atoms.data());
    net_active_window_ = atoms[0];
    net_wm_pid_ = atoms[1];
    net_supporting_wm_check_ = atoms[2];
    wm_state_ = atoms[3];
    wm_client_machine_ = atoms[4];

    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    // Client ids, with the process of a local client, came with version 1.2.
    has_resource_extension_ = XResQueryExtension(display_, &event_base, &error_base) != 0 &&
                              XResQueryVersion(display_, &major, &minor) != 0 &&
                              (major > 1 || (major == 1 && minor >= 2));

    std::array<char, 256> host = {};
    if (gethostname(host.data(), host.size() - 1) == 0) {
        host_name_ = host.data();
    }
}

std::optional<unsigned long> X11WindowQueries::Property32(Window window, unsigned long property,
                                                          unsigned long type) const {
    Atom actual_type = None;
    int actual_format = 0;
    unsigned long items = 0;
    unsigned long bytes_after = 0;
    unsigned char* raw = nullptr;
    const int status = XGetWindowProperty(display_, window, property, 0, 1, False, type,
                                          &actual_type, &actual_format, &items, &bytes_after, &raw);
    const XPointer<unsigned char> data(raw);
    if (status != Success || actual_type != type || actual_format != 32 || items < 1 ||
        data == nullptr) {
        return std::nullopt;
    }
    // Xlib hands 32-bit items over as longs.
    unsigned long value = 0;
    std::memcpy(&value, data.get(), sizeof value);
    return value;
}

bool X11WindowQueries::HasProperty(Window window, unsigned long property) const {
    Atom actual_type = None;
    int actual_format = 0;
    unsigned long items = 0;
    unsigned long bytes_after = 0;
    unsigned char* raw = nullptr;
    const int status = XGetWindowProperty(display_, window, property, 0, 0, False, AnyPropertyType,
                                          &actual_type, &actual_format, &items, &bytes_after, &raw);
    const XPointer<unsigned char> data(raw);
    return status == Success && actual_type != None;
}

std::optional<X11WindowQueries::Window> X11WindowQueries::ParentOf(Window window) const {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* raw_children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, window, &root, &parent, &raw_children, &count) == 0) {
        return std::nullopt;
    }
    const XPointer<::Window> children(raw_children);
    return parent;
}

std::optional<X11WindowQueries::Window> X11WindowQueries::ActiveWindowProperty() const {
    // The root never goes away, so this needs no error trap: one round trip per call.
    const auto active = Property32(root_, net_active_window_, XA_WINDOW);
    if (!active || *active == 0) {
        return std::nullopt;
    }
    return *active;
}

X11WindowQueries::Window X11WindowQueries::FocusWindow() const {
    ::Window focus = 0;
    int revert_to = 0;
    XGetInputFocus(display_, &focus, &revert_to);
    if (focus == None || focus == PointerRoot || focus == root_) {
        return 0;
    }
    return focus;
}

X11WindowQueries::Window X11WindowQueries::FocusedTopLevel() const {
    ::Window focus = 0;
    int revert_to = 0;
    XGetInputFocus(display_, &focus, &revert_to);
    if (focus == PointerRoot) {
        // The keyboard goes to whatever window the pointer is in.
        ::Window root = 0;
        ::Window child = 0;
        int root_x = 0;
        int root_y = 0;
        int x = 0;
        int y = 0;
        unsigned int mask = 0;
        if (XQueryPointer(display_, root_, &root, &child, &root_x, &root_y, &x, &y, &mask) == 0) {
            return 0;
        }
        return child;
    }
    if (focus == None || focus == root_) {
        return 0;
    }
    return TopLevelOf(focus);
}

X11WindowQueries::Window X11WindowQueries::TopLevelOf(Window window) const {
    if (window == 0 || window == root_) {
        return 0;
    }
    X11ErrorTrap trap(display_);
    for (int depth = 0; depth < kDeepestTree; ++depth) {
        const auto parent = ParentOf(window);
        if (!parent || *parent == 0) {
            return 0;
        }
        if (*parent == root_) {
            return window;
        }
        window = *parent;
    }
    return 0;
}

bool X11WindowQueries::IsInside(Window window, Window ancestor) const {
    if (window == 0 || ancestor == 0) {
        return false;
    }
    X11ErrorTrap trap(display_);
    for (int depth = 0; depth < kDeepestTree && window != 0 && window != root_; ++depth) {
        if (window == ancestor) {
            return true;
        }
        const auto parent = ParentOf(window);
        if (!parent) {
            return false;
        }
        window = *parent;
    }
    return false;
}

X11WindowQueries::Window X11WindowQueries::ClientWindowOf(Window window) const {
    if (window == 0) {
        return 0;
    }
    X11ErrorTrap trap(display_);
    // Breadth first, so that the client nearest the frame wins over windows of its own.
    std::deque<std::pair<Window, int>> waiting = {{window, 0}};
    while (!waiting.empty()) {
        const auto [candidate, depth] = waiting.front();
        waiting.pop_front();
        if (HasProperty(candidate, wm_state_)) {
            return candidate;
        }
        if (depth == kDeepestFrame) {
            continue;
        }
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* raw_children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, candidate, &root, &parent, &raw_children, &count) == 0) {
            continue;
        }
        const XPointer<::Window> children(raw_children);
        for (unsigned int index = 0; index < count; ++index) {
            waiting.emplace_back(children.get()[index], depth + 1);
        }
    }
    return window;
}

std::optional<ScreenRect> X11WindowQueries::RectOnScreen(Window window) const {
    if (window == 0) {
        return std::nullopt;
    }
    X11ErrorTrap trap(display_);
    XWindowAttributes attributes = {};
    if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return std::nullopt;
    }
    int x = 0;
    int y = 0;
    ::Window child = 0;
    if (XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child) == 0 ||
        trap.Failed()) {
        return std::nullopt;
    }
    return ScreenRect{x, y, x + attributes.width, y + attributes.height};
}

std::optional<ScreenPoint> X11WindowQueries::PointerPosition() const {
    ::Window root = 0;
    ::Window child = 0;
    int root_x = 0;
    int root_y = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    if (XQueryPointer(display_, root_, &root, &child, &root_x, &root_y, &x, &y, &mask) == 0) {
        return std::nullopt;
    }
    return ScreenPoint{root_x, root_y};
}

std::optional<int> X11WindowQueries::NetWmPid(Window window) const {
    const auto pid = Property32(window, net_wm_pid_, XA_CARDINAL);
    if (!pid || *pid == 0 || *pid > static_cast<unsigned long>(INT_MAX)) {
        return std::nullopt;
    }
    return static_cast<int>(*pid);
}

bool X11WindowQueries::MadeOnThisMachine(Window window) const {
    // A process id only means something on the machine that the client runs on; a window
    // that does not say where it was made is taken for a local one, as most are.
    XTextProperty machine = {};
    if (host_name_.empty() || XGetWMClientMachine(display_, window, &machine) == 0) {
        return true;
    }
    const XPointer<unsigned char> value(machine.value);
    if (value == nullptr || machine.format != 8) {
        return true;
    }
    const std::string name(reinterpret_cast<const char*>(value.get()), machine.nitems);
    return name == host_name_;
}

std::optional<int> X11WindowQueries::ResourceClientPid(Window window) const {
    XResClientIdSpec client_id = {};
    client_id.client = window;  // any resource of a client names the client
    client_id.mask = XRES_CLIENT_ID_PID_MASK;
    long count = 0;
    XResClientIdValue* values = nullptr;
    if (XResQueryClientIds(display_, 1, &client_id, &count, &values) != Success) {
        return std::nullopt;
    }
    std::optional<int> pid;
    for (long index = 0; index < count; ++index) {
        const pid_t found = XResGetClientPid(&values[index]);
        if (found > 0) {
            pid = static_cast<int>(found);
            break;
        }
    }
    XResClientIdsDestroy(count, values);
    return pid;
}

std::optional<int> X11WindowQueries::ProcessId(Window window) const {
    if (window == 0 || window == root_) {
        return std::nullopt;
    }
    X11ErrorTrap trap(display_);
    const Window client = ClientWindowOf(window);
    // The client window carries the property; a window that holds it (the frame, when the
    // id came from a window manager that reports frames) or that it holds may carry it too.
    std::vector<Window> candidates = {client};
    for (Window holder = window; holder != 0 && holder != root_ &&
                                 candidates.size() < static_cast<std::size_t>(kDeepestTree);) {
        if (holder != client) {
            candidates.push_back(holder);
        }
        const auto parent = ParentOf(holder);
        holder = parent ? *parent : 0;
    }
    for (const Window candidate : candidates) {
        const auto pid = NetWmPid(candidate);
        if (pid && MadeOnThisMachine(candidate)) {
            return pid;
        }
    }
    if (!has_resource_extension_) {
        return std::nullopt;
    }
    // The server knows the process of each local connection; the client window's, not the
    // frame's, which belongs to the window manager.
    const auto pid = ResourceClientPid(client);
    if (trap.Failed()) {
        return std::nullopt;
    }
    return pid;
}

bool X11WindowQueries::WindowManagerRuns() const {
    const auto check = Property32(root_, net_supporting_wm_check_, XA_WINDOW);
    if (!check || *check == 0) {
        return false;
    }
    // A window manager that ended leaves the root's property behind, naming a window that
    // is gone.
    X11ErrorTrap trap(display_);
    const auto self = Property32(*check, net_supporting_wm_check_, XA_WINDOW);
    return !trap.Failed() && self && *self == *check;
}

}  // namespace vorlin
