#pragma once

#include <filesystem>
#include <memory>
#include <random>

#include "calc/calculator.h"
#include "engine/expansion_engine.h"
#include "engine/popup_form.h"
#include "engine/sound_thing.h"
#include "keyboard/key_map.h"
#include "keyboard/key_typer.h"
#include "persist/program_data.h"
#include "platform/ports.h"
#include "text/locale_settings.h"
#include "text/token.h"

namespace vorlin {

// The desktop a program runs on, as the engine reaches it. The ports outlive the core.
struct DesktopPorts {
    KeyboardHook& hook;
    // What the engine types through and pumps events through while it types; a hook that
    // holds keys or only observes them may put itself in between.
    KeyInjector& injector;
    EventPump& pump;
    KeyTranslator& layout;
    HeldModifierKeys& held_modifiers;
    Clipboard& clipboard;
    Launcher& launcher;
    ForegroundProgram& foreground;
    CaretLocator& caret;
    PopupView& popup_view;
    SoundOutput* sound_output;  // none: no sound thread, nothing sounds
    DurableFiles& files;
    const Clock& clock;
    const LocaleSettings& locale;
};

// The one place where the program's long-lived objects are made: for one data folder and a
// set of platform ports it builds, in start-up order, the popup model, the sound thread, the
// options, the registry, the statistics, the text utilities, the calculator, the key map, the
// typer and the engine. The tray program, the Windows test host, the dry-run simulator and
// the engine benchmark all start from here; none wires the engine by hand.
class ProgramCore {
  public:
    ProgramCore(const DesktopPorts& ports, std::filesystem::path data_folder);
    ~ProgramCore();
    ProgramCore(const ProgramCore&) = delete;
    ProgramCore& operator=(const ProgramCore&) = delete;

    // Reads the data files in start-up order, then applies the options: the popup takes its
    // colours and the sound thread its two sounds. A file that cannot be read is reported and
    // the rest still loads, so the program stays usable.
    DataFolderReport LoadDataFiles(const std::function<void(int)>& progress = {});
    // Takes the options as they stand now (after the options dialog, or a test's changes):
    // popup colours and sounds.
    void ApplyOptions();
    // Writes the data files (crash-safely) and then the automatic archive. Throws when a
    // file cannot be written.
    void SaveDataFiles();
    void WriteAutomaticArchive();

    // Builds the key map again from the layout (after the user switched layouts).
    void RebuildKeyMap();

    ProgramData& Data() { return data_; }
    TOptions& Options() { return data_.options; }
    TListHandler& Registry() { return data_.registry; }
    TStats& Stats() { return data_.stats; }
    TPopupForm& Popup() { return popup_; }
    // None when the desktop has no sound output.
    TSoundThing* Sound() { return sound_.get(); }
    TToken& Token() { return token_; }
    TCalculator& Calculator() { return calculator_; }
    const TKMKeyMap& KeyMap() const { return key_map_; }
    KeyTyper& Typer() { return typer_; }
    ExpansionEngine& Engine() { return engine_; }

  private:
    DesktopPorts ports_;
    TPopupForm popup_;
    std::unique_ptr<TSoundThing> sound_;
    ProgramData data_;
    TToken token_;
    TCalculator calculator_;
    TKMKeyMap key_map_;
    std::mt19937 delay_random_;
    KeyTyper typer_;
    ExpansionEngine engine_;
};

}  // namespace vorlin
