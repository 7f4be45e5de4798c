#pragma once

#include <functional>
#include <string>

namespace vorlin {

// Reads an environment variable: its value, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// Whether the desktop session is a Wayland one: WAYLAND_DISPLAY is set, or XDG_SESSION_TYPE
// says "wayland". On such a session the program sees and types into only the programs that
// run through XWayland; native Wayland programs keep their keys to themselves.
bool IsWaylandSession(const EnvironmentLookup& environment);
// The same, on the program's own environment.
bool IsWaylandSession();

// What the program tells the user, once, when it starts on a Wayland session.
std::u16string WaylandSessionMessage();

}  // namespace vorlin
