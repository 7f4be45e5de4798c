/*
 * Checks IsWaylandSession against a table of environments. Each case's map is served through a
 * lookup function that returns null for a name the map lacks. A non-empty WAYLAND_DISPLAY or an
 * XDG_SESSION_TYPE of wayland gives true. An empty WAYLAND_DISPLAY counts as not set, and so do
 * other session types such as tty.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/linux/session_type.h"

namespace vorlin {
namespace {

struct SessionCase {
    const char* name;
    std::map<std::string, std::string> environment;
    bool wayland;
};

TEST(SessionTypeTest, AWaylandSessionIsToldByItsDisplayOrItsSessionType) {
    const SessionCase cases[] = {
        {"X11 session", {{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}}, false},
        {"nothing said", {}, false},
        {"Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, true},
        {"Wayland session type", {{"XDG_SESSION_TYPE", "wayland"}}, true},
        {"empty Wayland display", {{"WAYLAND_DISPLAY", ""}, {"XDG_SESSION_TYPE", "x11"}}, false},
        {"terminal session", {{"XDG_SESSION_TYPE", "tty"}}, false},
    };
    for (const SessionCase& test : cases) {
        // The returned pointer points into the case's own map, which outlives the call that reads
        // it.
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = test.environment.find(name);
            return found == test.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(IsWaylandSession(lookup), test.wayland) << test.name;
    }
}

}  // namespace
}  // namespace vorlin
