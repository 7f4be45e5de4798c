#include "shell/windows_desktop_session.h"

#include "engine/program_core.h"
#include "platform/persistence_services.h"
#include "platform/running_programs.h"
#include "shell/session_factory.h"

namespace vorlin {

WindowsDesktopSession::WindowsDesktopSession(EventPump& pump)
    : hook_(injector_, pump, held_modifiers_, message_boxes_, layout_.LayoutName()),
      files_(MakeDurableFiles()),
      data_folders_(MakeDataFolderLocator()),
      startup_(MakeStartupRegistration()),
      programs_(MakeRunningPrograms()) {}

WindowsDesktopSession::~WindowsDesktopSession() = default;

void WindowsDesktopSession::Attach(ProgramCore& core) {
    hook_.UseKeyMap(core.KeyMap());
    hook_.OnKey = [&core](const DecodedKeystroke& keystroke) { core.Engine().HookKey(keystroke); };
}

std::unique_ptr<DesktopSession> MakeDesktopSession(EventPump& pump) {
    return std::make_unique<WindowsDesktopSession>(pump);
}

}  // namespace vorlin
