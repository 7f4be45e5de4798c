#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/program_core.h"
#include "keyboard/key_decoder.h"
#include "keyboard/us_layout.h"
#include "platform/echo_matcher.h"
#include "platform/observe_only_hook.h"
#include "simulation/script.h"
#include "simulation/simulated_desktop.h"

namespace vorlin::simulation {

// Runs the real engine against a virtual text field: the items of a data folder (or those a
// test files into the registry), a US keyboard layout, no typing delay and a clock that only
// the script moves. Each scripted key is a
// press and a release, decoded through the key map as real keys are. With a hook that holds
// keys (Windows) the engine sees a key before the field; with one that only observes (X11)
// the field has it first and the observe-only adapter evens out the difference.
class Simulator {
  public:
    // Nothing is read yet: the caller loads the data folder through Core() or files items
    // itself. Nothing is ever saved.
    Simulator(std::filesystem::path data_folder, ManualClock& clock, bool observe_only);
    ~Simulator();

    // The first run starts the hook and lets the application watch look at the program.
    void Run(const std::vector<ScriptStep>& steps);

    ProgramCore& Core() { return *core_; }
    const ProgramCore& Core() const { return *core_; }

    const VirtualField& Field() const { return desktop_.field; }
    std::vector<std::u16string> PopupEntries() const;
    const std::u16string& ClipboardText() const { return desktop_.clipboard; }
    const std::vector<std::u16string>& Launched() const { return desktop_.launched; }

  private:
    // What the application receives from our own typing, keeping the modifiers we hold.
    class FieldInjector final : public KeyInjector {
      public:
        explicit FieldInjector(Simulator& simulator) : simulator_(simulator) {}
        void SendKey(std::uint8_t virtual_key, std::uint8_t scan_code, bool key_up) override;
        void SendUnicode(char16_t unit, bool key_up) override;

      private:
        Simulator& simulator_;
    };

    // The keys the user's fingers hold, which the typer lets go of while it types.
    class Fingers final : public HeldModifierKeys {
      public:
        explicit Fingers(Simulator& simulator) : simulator_(simulator) {}
        std::vector<std::uint8_t> HeldModifiers() override;

      private:
        Simulator& simulator_;
    };

    struct Keystroke {
        std::uint8_t virtual_key;
        std::uint32_t scan_code;
        bool key_up;
    };

    void TypeCharacter(char16_t character);
    void PressAndRelease(std::uint8_t virtual_key, std::uint32_t scan_code);
    void Physical(std::uint8_t virtual_key, std::uint32_t scan_code, bool key_up);
    void Observed(const Keystroke& keystroke, bool delivered);
    void Deliver(std::uint8_t virtual_key, std::uint32_t scan_code);
    ModifierKeys KeyboardState() const;
    DecodedKeystroke Decode(const Keystroke& keystroke);
    void FeedEchoes();

    ManualClock& clock_;
    bool observe_only_;
    SimulatedDesktop desktop_;
    UsLayoutTranslator layout_;
    FieldInjector field_injector_{*this};
    ObserveOnlyHookAdapter adapter_{field_injector_};
    Fingers fingers_{*this};
    LocaleSettings locale_;
    std::unique_ptr<DurableFiles> files_;
    std::unique_ptr<ProgramCore> core_;
    ExpansionEngine* engine_ = nullptr;
    std::unique_ptr<KeyDecoder> decoder_;  // over the core's key map
    bool started_ = false;
    // Shift, Ctrl and Alt as the user's fingers hold them, and as the system's keyboard
    // state has them (our own typing presses and releases them too).
    struct Modifiers {
        bool shift = false;
        bool control = false;
        bool alt = false;
    };
    Modifiers fingers_down_;
    Modifiers state_;
    // Our keystrokes as the observing hook will see them again, and how it tells them from
    // the user's.
    std::vector<Keystroke> echoes_;
    EchoMatcher echo_matcher_{clock_};
    bool consumed_ = false;
};

}  // namespace vorlin::simulation
