#include "platform/linux/session_type.h"

#include <cstdlib>
#include <string_view>

namespace vorlin {

bool IsWaylandSession(const EnvironmentLookup& environment) {
    const char* const wayland_display = environment("WAYLAND_DISPLAY");
    if (wayland_display != nullptr && *wayland_display != '\0') {
        return true;
    }
    const char* const session_type = environment("XDG_SESSION_TYPE");
    return session_type != nullptr && std::string_view(session_type) == "wayland";
}

bool IsWaylandSession() {
    return IsWaylandSession([](const char* name) { return std::getenv(name); });
}

std::u16string WaylandSessionMessage() {
    return u"This desktop session runs on Wayland. Vorlin can see and type into programs "
           u"that run through X11 (XWayland) only: in native Wayland programs it neither "
           u"expands your abbreviations nor offers completions.";
}

}  // namespace vorlin
