#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>

#include "keyboard/key_decoder.h"
#include "keyboard/key_states.h"
#include "keyboard/key_typer.h"
#include "platform/ports.h"

namespace vorlin {

// Gives a keyboard hook that only observes (XRecord on X11) the visible result of one that
// holds each key until the engine has answered (Windows). The application has a key before
// the engine sees it, so:
// - when the engine starts typing while it handles a key that already put a character on
//   the screen, that character is erased first (one Backspace), so the engine's text comes
//   where it would have come;
// - when the handler ends, a key that was not swallowed but erased is typed again, after
//   the engine's text; a key that was swallowed and not erased yet is erased now;
// - keys the platform grabs while the popup is open (they cannot be undone: Escape, Return,
//   Tab, the arrows) never reached the application: they are replayed unless swallowed.
//
// Keys come faster than the engine answers: a fast typist's next keys reach the application
// while the engine still handles a trigger, and the engine's typing lets the event loop run.
// Observed keys therefore wait in a queue and are handled one at a time, in order, never in
// the middle of another key's handling. Their characters stand on the screen after the key
// in hand, so before anything is typed for that key they are erased with it, and each is
// typed again when its own turn comes (unless the engine swallows it).
//
// Recognising the echoes of our own keystrokes is the platform's part (EchoMatcher): only
// the user's keys come here.
class ObserveOnlyHookAdapter {
  public:
    using KeyHandler = std::function<void(const DecodedKeystroke& keystroke)>;

    // injector: the platform's own; our erasures, replays and the engine's typing go out
    // through it.
    explicit ObserveOnlyHookAdapter(KeyInjector& injector);
    ObserveOnlyHookAdapter(const ObserveOnlyHookAdapter&) = delete;
    ObserveOnlyHookAdapter& operator=(const ObserveOnlyHookAdapter&) = delete;

    // The injector the engine must type through.
    KeyInjector& EngineInjector() { return engine_injector_; }
    // Runs the engine on one keystroke; it may call Consume.
    void SetHandler(KeyHandler handler) { handler_ = std::move(handler); }
    // What types a key's character again after it was erased (the engine's typer: it knows
    // the layout and the user's held modifiers). Without one the key is pressed again.
    void UseTyper(KeyTyper& typer) { typer_ = &typer; }
    // Called before the first output made for the key in hand, and after the last one, so
    // that the platform can hold the output back and deliver it in one piece. Keys that
    // reach the application while the engine works land behind the key in hand: a platform
    // that holds the output back asks TakeLateErasures, just before delivering it, how many
    // of their characters must be erased first.
    void SetOutputBounds(std::function<void()> before_output, std::function<void()> after_output) {
        before_output_ = std::move(before_output);
        after_output_ = std::move(after_output);
    }
    // Marks the keys queued behind the key in hand whose characters still stand on the
    // screen as erased (each is typed again in its turn) and returns how many there are.
    int TakeLateErasures();

    // One observed keystroke, decoded (a dead key waiting for its base key has no key states
    // and is passed over), at the end of the queue. `delivered`: the application received it
    // (false for a grabbed key).
    void Enqueue(const DecodedKeystroke& keystroke, bool delivered);
    // Handles the queued keys in order. While a handling is under way (this is called from
    // inside it through the event loop) the keys wait for it to finish.
    void HandleQueued();
    // Enqueue and HandleQueued.
    void Observe(const DecodedKeystroke& keystroke, bool delivered);

    // The engine swallows the key being handled.
    void Consume() { consumed_ = true; }
    bool Handling() const { return handling_; }
    std::size_t Waiting() const { return queue_.size(); }

  private:
    class AdaptedInjector final : public KeyInjector {
      public:
        explicit AdaptedInjector(ObserveOnlyHookAdapter& adapter) : adapter_(adapter) {}
        void SendKey(std::uint8_t virtual_key, std::uint8_t scan_code, bool key_up) override;
        void SendUnicode(char16_t unit, bool key_up) override;

      private:
        ObserveOnlyHookAdapter& adapter_;
    };

    struct QueuedKey {
        DecodedKeystroke keystroke;
        bool delivered = false;
        bool on_screen = false;  // its character stands on the screen now
        bool erased = false;     // we took its character away
    };

    void Handle(QueuedKey& key);
    void PrepareOutput();
    // The characters on the screen from the key in hand on, up to the first key whose effect
    // cannot be undone with Backspace; the key in hand's own is included when
    // `with_key_in_hand`. They are marked erased and counted.
    int EraseQueued(bool with_key_in_hand);
    void Finish(QueuedKey& key);
    void PressAndRelease(std::uint32_t virtual_key, std::uint32_t scan_code);
    void TypeAgain(const TKeyStates& key);

    KeyInjector& injector_;
    AdaptedInjector engine_injector_{*this};
    KeyHandler handler_;
    KeyTyper* typer_ = nullptr;
    std::function<void()> before_output_;
    std::function<void()> after_output_;
    // The key in hand is the first while it is handled; references stay valid while keys
    // are added at the end.
    std::deque<QueuedKey> queue_;
    bool handling_ = false;
    bool consumed_ = false;
    bool output_prepared_ = false;
};

}  // namespace vorlin
