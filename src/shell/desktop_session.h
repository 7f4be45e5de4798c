#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ports.h"

namespace vorlin {

class ProgramCore;

// The desktop under the program: the platform's ports, and what the shell must hand over
// to it once the program's objects exist. One implementation per platform; a session without
// keyboard access still runs the windows.
class DesktopSession {
  public:
    virtual ~DesktopSession() = default;

    virtual KeyboardHook& Hook() = 0;
    // What the engine types and pumps events through.
    virtual KeyInjector& EngineInjector() = 0;
    virtual EventPump& EnginePump() = 0;
    virtual KeyTranslator& Layout() = 0;
    virtual HeldModifierKeys& HeldModifiers() = 0;
    virtual Launcher& ProgramLauncher() = 0;
    virtual ForegroundProgram& Foreground() = 0;
    virtual CaretLocator& Caret() = 0;
    // None: the program stays silent.
    virtual SoundOutput* Sound() = 0;
    virtual DurableFiles& Files() = 0;
    virtual DataFolderLocator& DataFolders() = 0;
    virtual StartupRegistration& Startup() = 0;
    // The programs running now, for the per-application rules.
    virtual RunningPrograms& Programs() = 0;

    // The keyboard layout the key map is built from, as the platform names it ("00000409",
    // "us(intl)"), for the diagnostic log.
    virtual std::u16string KeyboardLayoutName() const = 0;

    // Hands the key map and the engine to the keyboard hook, before the hook first starts.
    virtual void Attach(ProgramCore& core) = 0;
    // The completion popup opened or closed (a platform may take keys for it meanwhile).
    virtual void PopupShown(bool shown) = 0;
    // The keyboard layout changed since the key map was built.
    virtual bool LayoutChanged() = 0;
    // What the user must be told once, at start: keyboard access that is missing, a kind of
    // session that is only partly served.
    virtual std::vector<std::u16string> Notices() const = 0;
};

}  // namespace vorlin
