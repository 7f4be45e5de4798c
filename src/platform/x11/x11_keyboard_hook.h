#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "keyboard/key_decoder.h"
#include "keyboard/observed_modifier_keys.h"
#include "platform/echo_matcher.h"
#include "platform/observe_only_hook.h"
#include "platform/ports.h"
#include "platform/x11/x11_key_recorder.h"

namespace vorlin {

class KeyTyper;
class TKMKeyMap;
class X11Connection;
class X11KeyInjector;
class X11PopupKeyGrabs;
class XkbKeyTranslator;

// The keyboard hook on X11: every key event of the server, as the RECORD extension reports
// it after the application got it, given to the engine as if the hook held each key until
// the engine answered (ObserveOnlyHookAdapter does the evening out). Our own XTest events
// are recognised by the injector's account of what it generated and skipped; the user's
// modifier keys are followed for the typer. Main thread only: the recorder's thread only
// queues, and the program's event loop calls ProcessRecordedEvents when the recorder's
// descriptor becomes readable.
class X11KeyboardHook final : public KeyboardHook {
  public:
    using KeyHandler = std::function<void(const DecodedKeystroke& keystroke)>;

    // The core modifier bits that mean Alt, Num Lock and the third level (AltGr).
    struct ModifierMasks {
        unsigned alt = 0;
        unsigned num_lock = 0;
        unsigned third_level = 0;
    };

    // The pieces must outlive the hook. Throws X11ExtensionMissing without RECORD.
    X11KeyboardHook(X11Connection& connection, const XkbKeyTranslator& translator,
                    X11KeyInjector& injector, const X11PopupKeyGrabs& grabs, const Clock& clock);
    ~X11KeyboardHook() override;
    X11KeyboardHook(const X11KeyboardHook&) = delete;
    X11KeyboardHook& operator=(const X11KeyboardHook&) = delete;

    bool Start_KeyHook() override;
    bool Stop_KeyHook() override;
    std::int32_t UpdateHook() override { return running_ ? 1 : 0; }
    std::int32_t Consume_KeyHook() override;

    // The injector the engine types through: it erases and types again what the observing
    // costs (see ObserveOnlyHookAdapter).
    KeyInjector& EngineInjector() { return adapter_.EngineInjector(); }
    HeldModifierKeys& HeldModifiers() { return held_modifiers_; }
    // The engine's key map (for decoding) and typer (for typing keys again); before Start.
    void UseKeyMap(const TKMKeyMap& key_map, KeyTyper& typer);
    // After the layout was read again: its translator and the grabs of its popup keys.
    void UseLayout(const XkbKeyTranslator& translator, const X11PopupKeyGrabs& grabs);
    void SetHandler(KeyHandler handler) { adapter_.SetHandler(std::move(handler)); }

    int NotificationDescriptor() const;
    // Takes the recorded events and hands the user's keystrokes to the engine, in order.
    void ProcessRecordedEvents();

  private:
    // Queues the user's keystrokes among the recorded events.
    void QueueEvents(const std::vector<RecordedKeyEvent>& events);
    std::optional<TKbDllHookStruct> Identify(const RecordedKeyEvent& event) const;
    ModifierKeys SampleModifiers(unsigned modifier_state);

    X11Connection& connection_;
    const XkbKeyTranslator* translator_;
    X11KeyInjector& injector_;
    const X11PopupKeyGrabs* grabs_;
    X11KeyRecorder recorder_;
    EchoMatcher echoes_;
    ObservedModifierKeys held_modifiers_;
    ObserveOnlyHookAdapter adapter_;
    ModifierMasks masks_;
    // The keys the user holds down now, by keycode, as the server has them: a release of
    // ours lets go of one.
    std::array<bool, 256> user_keys_down_{};
    std::optional<KeyDecoder> decoder_;
    bool running_ = false;
};

}  // namespace vorlin
