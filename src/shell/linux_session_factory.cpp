/*
 * Builds the desktop session for the program. It first tries an X11 session; if that constructor
 * throws X11Error, it falls back to a keyboardless session with a Linux launcher. That session
 * carries notices explaining why: a Wayland notice first when running under Wayland, then the X11
 * error text.
 */
#include <iostream>
#include <memory>

#include "platform/linux/linux_launcher.h"
#include "platform/linux/session_type.h"
#include "platform/x11/x11_connection.h"
#include "shell/keyboardless_session.h"
#include "shell/session_factory.h"
#include "shell/x11_desktop_session.h"
#include "text/utf.h"

namespace vorlin {

std::unique_ptr<DesktopSession> MakeDesktopSession(EventPump& pump) {
    try {
        return std::make_unique<X11DesktopSession>(pump);
    } catch (const X11Error& error) {
        std::vector<std::u16string> notices;
        if (IsWaylandSession()) {
            notices.push_back(WaylandSessionMessage());
        }
        notices.push_back(u"Vorlin cannot see or type keystrokes: " + Utf8ToUtf16(error.what()));
        return std::make_unique<KeyboardlessSession>(pump, std::make_unique<LinuxLauncher>(),
                                                     std::move(notices));
    }
}

}  // namespace vorlin
