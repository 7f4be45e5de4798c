#pragma once

#include <memory>

#include "platform/win32/cp_key_block_hook.h"
#include "platform/win32/win32_caret_locator.h"
#include "platform/win32/win32_foreground_program.h"
#include "platform/win32/win32_held_modifier_keys.h"
#include "platform/win32/win32_key_injector.h"
#include "platform/win32/win32_key_translator.h"
#include "platform/win32/win32_launcher.h"
#include "platform/win32/win32_message_boxes.h"
#include "platform/win32/win32_sound_output.h"
#include "shell/desktop_session.h"

namespace vorlin {

// The Windows desktop: keystrokes through Vorlin.dll's low-level hook (the bridge holds each
// key until the engine has answered), typing with SendInput, the layout through
// ToUnicodeEx, the caret of the foreground thread, PlaySound.
class WindowsDesktopSession final : public DesktopSession {
  public:
    explicit WindowsDesktopSession(EventPump& pump);
    ~WindowsDesktopSession() override;

    KeyboardHook& Hook() override { return hook_; }
    KeyInjector& EngineInjector() override { return hook_.EngineInjector(); }
    EventPump& EnginePump() override { return hook_.EnginePump(); }
    KeyTranslator& Layout() override { return layout_; }
    HeldModifierKeys& HeldModifiers() override { return held_modifiers_; }
    Launcher& ProgramLauncher() override { return launcher_; }
    ForegroundProgram& Foreground() override { return foreground_; }
    CaretLocator& Caret() override { return caret_; }
    SoundOutput* Sound() override { return &sound_; }
    DurableFiles& Files() override { return *files_; }
    DataFolderLocator& DataFolders() override { return *data_folders_; }
    StartupRegistration& Startup() override { return *startup_; }
    RunningPrograms& Programs() override { return *programs_; }
    std::u16string KeyboardLayoutName() const override { return hook_.KeyboardLayout(); }
    void Attach(ProgramCore& core) override;
    // The hook holds every key while the engine decides: nothing to take for the popup.
    void PopupShown(bool) override {}
    // The key map follows the layout in use when the program started.
    bool LayoutChanged() override { return false; }
    std::vector<std::u16string> Notices() const override { return {}; }

  private:
    Win32KeyTranslator layout_;
    Win32KeyInjector injector_;
    Win32HeldModifierKeys held_modifiers_;
    Win32MessageBoxes message_boxes_;
    TCPKeyBlockHook hook_;
    Win32Launcher launcher_;
    Win32ForegroundProgram foreground_;
    Win32CaretLocator caret_;
    Win32SoundOutput sound_;
    std::unique_ptr<DurableFiles> files_;
    std::unique_ptr<DataFolderLocator> data_folders_;
    std::unique_ptr<StartupRegistration> startup_;
    std::unique_ptr<RunningPrograms> programs_;
};

}  // namespace vorlin
