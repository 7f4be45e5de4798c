#include <memory>

#include "platform/linux/linux_launcher.h"
#include "shell/keyboardless_session.h"
#include "shell/session_factory.h"

namespace vorlin {

std::unique_ptr<DesktopSession> MakeDesktopSession(EventPump& pump) {
    return std::make_unique<KeyboardlessSession>(
        pump, std::make_unique<LinuxLauncher>(),
        std::vector<std::u16string>{u"Keyboard access is not built in yet."});
}

}  // namespace vorlin
