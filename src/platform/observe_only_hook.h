#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "keyboard/key_states.h"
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
//   Tab, the arrows) never reached the application: they are replayed unless swallowed;
// - the engine's own keystrokes come back as observed events: they are recognised and
//   skipped.
class ObserveOnlyHookAdapter {
  public:
    explicit ObserveOnlyHookAdapter(KeyInjector& injector);
    ObserveOnlyHookAdapter(const ObserveOnlyHookAdapter&) = delete;
    ObserveOnlyHookAdapter& operator=(const ObserveOnlyHookAdapter&) = delete;

    // The injector the engine must type through.
    KeyInjector& EngineInjector() { return engine_injector_; }

    // Handles one observed keystroke. `delivered`: the application received it (false for a
    // grabbed key). `handle` runs the engine on the key and may call Consume. Returns false
    // for the echo of one of our own keystrokes, which is not handled.
    bool Handle(const TKeyStates& key, bool delivered, const std::function<void()>& handle);

    // The engine swallows the key being handled.
    void Consume() { consumed_ = true; }

  private:
    class AdaptedInjector final : public KeyInjector {
      public:
        explicit AdaptedInjector(ObserveOnlyHookAdapter& adapter) : adapter_(adapter) {}
        void SendKey(std::uint8_t virtual_key, std::uint8_t scan_code, bool key_up) override;
        void SendUnicode(char16_t unit, bool key_up) override;

      private:
        ObserveOnlyHookAdapter& adapter_;
    };

    struct Keystroke {
        std::uint32_t virtual_key;
        bool key_up;
    };

    void BeforeEngineTypes();
    void Send(std::uint8_t virtual_key, std::uint8_t scan_code, bool key_up);
    void SendKeyPress(std::uint32_t virtual_key, std::uint32_t scan_code);

    KeyInjector& injector_;
    AdaptedInjector engine_injector_{*this};
    std::deque<Keystroke> expected_echoes_;
    // The key being handled.
    bool handling_ = false;
    bool consumed_ = false;
    bool on_screen_ = false;  // its character stands on the screen now
    bool erased_ = false;
};

}  // namespace vorlin
