#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "keyboard/key_map.h"
#include "platform/ports.h"

namespace vorlin {

// For hosts with no physical keyboard to ask (the dry-run simulator).
class NoHeldModifierKeys final : public HeldModifierKeys {
  public:
    std::vector<std::uint8_t> HeldModifiers() override { return {}; }
};

// The key map's typing operations: text, backspaces and caret moves synthesised into the
// foreground application, with the configured pause before each keystroke and the pending
// events handled during it.
//
// What arrives must not depend on what the user still holds: a Shift held from the
// triggering keystroke would capitalise the text, a Ctrl would turn Backspace into "delete
// word". So each operation first releases the modifiers the user holds, and afterwards
// presses again those still held.
class KeyTyper {
  public:
    // delay gives the pause before one keystroke in milliseconds (the options' GetDelay).
    KeyTyper(const TKMKeyMap& key_map, KeyInjector& injector, EventPump& pump,
             HeldModifierKeys& held_modifiers, std::function<int()> delay);

    // Each UTF-16 code unit in turn: control codes 1 to 31 press the key of that virtual-key
    // code (8 Backspace, 9 Tab, 13 Enter, 27 Escape; 10 presses a key that types nothing),
    // 0 is skipped, 32 to 126 press their key with or without Shift, and everything else,
    // or what the layout cannot type, goes out as Unicode input (a character beyond the
    // basic plane as its two surrogates).
    void TypeText(std::u16string_view text);
    void BackSpace(int count);
    void CursorLeft(int count);
    void CursorRight(int count);
    // One press (down) or release of the key of a virtual-key code, modifiers untouched.
    void PressKey(std::uint32_t code, bool down);

  private:
    template <typename Operation>
    void WithUserModifiersReleased(Operation&& operation);
    void PauseThenPump();
    void PumpThenPause();
    void PressAndRelease(const TKMVirtualKey& key);
    void SendUnicode(char16_t unit);
    void TypeCodeUnit(char16_t unit);
    void PressRepeatedly(std::uint32_t code, int count);

    const TKMKeyMap& key_map_;
    KeyInjector& injector_;
    EventPump& pump_;
    HeldModifierKeys& held_modifiers_;
    std::function<int()> delay_;
    // Operations nest when a handler of the events pumped between keystrokes types too;
    // only the outermost one releases and restores the user's modifiers.
    int nesting_depth_ = 0;
};

}  // namespace vorlin
