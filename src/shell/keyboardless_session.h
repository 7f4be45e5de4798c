/*
 * Declares the desktop used without keyboard access. Each keyboard-facing port is a member object
 * that does nothing or answers empty, while the layout is the US translator and the persistence
 * ports come from the platform. The shell reaches every port by reference through the accessors,
 * except Sound, which is always null, so callers must check it.
 */
#pragma once

#include <memory>

#include "keyboard/key_typer.h"
#include "keyboard/us_layout.h"
#include "shell/desktop_session.h"

namespace vorlin {

// The desktop when the program cannot reach the keyboard (no X server extension for it, or
// none of its own): the windows work, nothing is seen or typed. The files, the data folder
// and the start-with-the-session entry are the platform's as usual.
class KeyboardlessSession final : public DesktopSession {
  public:
    KeyboardlessSession(EventPump& pump, std::unique_ptr<Launcher> launcher,
                        std::vector<std::u16string> notices);
    ~KeyboardlessSession() override;

    KeyboardHook& Hook() override { return hook_; }
    KeyInjector& EngineInjector() override { return injector_; }
    EventPump& EnginePump() override { return pump_; }
    KeyTranslator& Layout() override { return layout_; }
    HeldModifierKeys& HeldModifiers() override { return held_modifiers_; }
    Launcher& ProgramLauncher() override { return *launcher_; }
    ForegroundProgram& Foreground() override { return foreground_; }
    CaretLocator& Caret() override { return caret_; }
    SoundOutput* Sound() override { return nullptr; }
    DurableFiles& Files() override { return *files_; }
    DataFolderLocator& DataFolders() override { return *data_folders_; }
    StartupRegistration& Startup() override { return *startup_; }
    RunningPrograms& Programs() override { return *programs_; }
    // Names the layout of layout_, the US translator, for the diagnostic log.
    std::u16string KeyboardLayoutName() const override { return u"us"; }
    // Nothing to attach, since the hook here never runs.
    void Attach(ProgramCore&) override {}
    void PopupShown(bool) override {}
    // The layout is fixed at US, so no change is ever reported.
    bool LayoutChanged() override { return false; }
    std::vector<std::u16string> Notices() const override { return notices_; }

  private:
    class NoHook final : public KeyboardHook {
      public:
        // Every hook call does nothing and answers false or 0.
        bool Start_KeyHook() override { return false; }
        bool Stop_KeyHook() override { return false; }
        std::int32_t UpdateHook() override { return 0; }
        std::int32_t Consume_KeyHook() override { return 0; }
    };
    class NoInjector final : public KeyInjector {
      public:
        void SendKey(std::uint8_t, std::uint8_t, bool) override {}
        void SendUnicode(char16_t, bool) override {}
    };
    class NoForeground final : public ForegroundProgram {
      public:
        // Always window 0, with an empty program path; activating does nothing.
        WindowId ForegroundWindow() override { return 0; }
        std::u16string ProgramPath(WindowId) override { return {}; }
        void Activate(WindowId) override {}
    };
    class NoCaret final : public CaretLocator {
      public:
        // Both queries give nothing, whatever the window.
        std::optional<ScreenPoint> CaretPosition(ForegroundProgram::WindowId) override {
            return std::nullopt;
        }
        std::optional<ScreenRect> FocusRect(ForegroundProgram::WindowId) override {
            return std::nullopt;
        }
    };

    // A reference to the caller's pump, which must outlive the session.
    EventPump& pump_;
    NoHook hook_;
    NoInjector injector_;
    // Answers key-map questions as the US layout, matching KeyboardLayoutName.
    UsLayoutTranslator layout_;
    NoHeldModifierKeys held_modifiers_;
    std::unique_ptr<Launcher> launcher_;
    NoForeground foreground_;
    NoCaret caret_;
    // Made by the platform factories in the constructor. The accessors dereference these without
    // checking, so each factory must give a non-null object.
    std::unique_ptr<DurableFiles> files_;
    std::unique_ptr<DataFolderLocator> data_folders_;
    std::unique_ptr<StartupRegistration> startup_;
    std::unique_ptr<RunningPrograms> programs_;
    std::vector<std::u16string> notices_;
};

}  // namespace vorlin
