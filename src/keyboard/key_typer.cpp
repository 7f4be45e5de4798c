/*
 * Sends text, repeated presses and single key presses through the injector, using the key map to
 * choose each character's key and whether Shift is needed. TypeText and the repeated presses run
 * inside WithUserModifiersReleased. It sends key-ups for the modifiers the user holds, runs the
 * keystrokes, then presses again only the ones still held. A nesting counter stops inner calls
 * from doing this twice. Before each keystroke the typer sleeps for the delay's value, with
 * negatives counted as 0, and handles pending events. Text pauses first, and repeated presses pump
 * first.
 */
#include "keyboard/key_typer.h"

#include <algorithm>
#include <utility>

namespace vorlin {

namespace {

// Injected key and scan codes go out as single bytes, so only the low 8 bits are kept; 0x1A5
// becomes 0xA5.
std::uint8_t AsByte(std::uint32_t code) {
    return static_cast<std::uint8_t>(code & 0xFF);
}

}  // namespace

KeyTyper::KeyTyper(const TKMKeyMap& key_map, KeyInjector& injector, EventPump& pump,
                   HeldModifierKeys& held_modifiers, std::function<int()> delay)
    : key_map_(key_map),
      injector_(injector),
      pump_(pump),
      held_modifiers_(held_modifiers),
      delay_(std::move(delay)) {}

template <typename Operation>
void KeyTyper::WithUserModifiersReleased(Operation&& operation) {
    // The outer call has already released the user's modifiers. Releasing again here would end
    // with a restore that presses the user's keys down in the middle of the outer operation.
    if (nesting_depth_ > 0) {
        operation();
        return;
    }
    const std::vector<std::uint8_t> released = held_modifiers_.HeldModifiers();
    const auto send_modifiers = [this](const std::vector<std::uint8_t>& modifiers, bool up) {
        for (const std::uint8_t modifier : modifiers) {
            const TKMVirtualKey* key = key_map_.Slot(modifier);
            // A code with no slot in the map, such as 0, goes out with scan code 0.
            injector_.SendKey(modifier, key != nullptr ? AsByte(key->ScanCode()) : 0, up);
        }
    };
    // Only the keys the user still holds go down again; one let go of while we typed must
    // not be left pressed by us.
    const auto restore = [&] {
        const std::vector<std::uint8_t> still_held = held_modifiers_.HeldModifiers();
        std::vector<std::uint8_t> pressed_again;
        for (const std::uint8_t modifier : released) {
            if (std::find(still_held.begin(), still_held.end(), modifier) != still_held.end()) {
                pressed_again.push_back(modifier);
            }
        }
        send_modifiers(pressed_again, false);
    };

    send_modifiers(released, true);
    ++nesting_depth_;
    try {
        operation();
    } catch (...) {
        --nesting_depth_;
        restore();
        throw;
    }
    --nesting_depth_;
    restore();
}

void KeyTyper::PauseThenPump() {
    // An empty delay function means no pause.
    pump_.Sleep(delay_ ? std::max(0, delay_()) : 0);
    pump_.ProcessPendingEvents();
}

void KeyTyper::PumpThenPause() {
    pump_.ProcessPendingEvents();
    pump_.Sleep(delay_ ? std::max(0, delay_()) : 0);
}

void KeyTyper::PressAndRelease(const TKMVirtualKey& key) {
    injector_.SendKey(AsByte(key.VirtualKey()), AsByte(key.ScanCode()), false);
    injector_.SendKey(AsByte(key.VirtualKey()), AsByte(key.ScanCode()), true);
}

void KeyTyper::SendUnicode(char16_t unit) {
    injector_.SendUnicode(unit, false);
    injector_.SendUnicode(unit, true);
}

void KeyTyper::TypeCodeUnit(char16_t unit) {
    if (unit == 0) {
        return;
    }
    PauseThenPump();
    // Units from 127 up are never looked up in the layout. A surrogate half goes out on its own,
    // like any other unit.
    if (unit >= 127) {
        SendUnicode(unit);
        return;
    }
    // 1 to 31 are inside the map's slots, so Slot is not null here; 13 presses kVkReturn.
    if (unit < 32) {
        PressAndRelease(*key_map_.Slot(unit));
        return;
    }
    const std::optional<KeyOfChar> found = key_map_.FindKeyOfChar(unit);
    if (!found) {
        SendUnicode(unit);
        return;
    }
    // The user's own Shift is already up, so this Shift, sent with scan code 0, is the only one
    // held around the key.
    if (found->needs_shift) {
        injector_.SendKey(kVkShift, 0, false);
    }
    PressAndRelease(*key_map_.Slot(found->code));
    if (found->needs_shift) {
        injector_.SendKey(kVkShift, 0, true);
    }
}

void KeyTyper::TypeText(std::u16string_view text) {
    // Empty text, or text made only of zeros, types nothing and leaves the user's modifiers
    // untouched.
    if (std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit == 0; })) {
        return;
    }
    WithUserModifiersReleased([this, text] {
        for (const char16_t unit : text) {
            TypeCodeUnit(unit);
        }
    });
}

void KeyTyper::PressRepeatedly(std::uint32_t code, int count) {
    // A zero or negative count does nothing, without releasing any modifier.
    if (count <= 0) {
        return;
    }
    WithUserModifiersReleased([this, code, count] {
        for (int press = 0; press < count; ++press) {
            // This pumps before the pause, the reverse of TypeCodeUnit's order.
            PumpThenPause();
            PressAndRelease(*key_map_.Slot(code));
        }
    });
}

void KeyTyper::BackSpace(int count) {
    PressRepeatedly(kVkBack, count);
}

void KeyTyper::CursorLeft(int count) {
    PressRepeatedly(kVkLeft, count);
}

void KeyTyper::CursorRight(int count) {
    PressRepeatedly(kVkRight, count);
}

void KeyTyper::PressKey(std::uint32_t code, bool down) {
    const TKMVirtualKey* key = key_map_.Slot(code);
    if (key == nullptr) {
        return;
    }
    // The injector takes an "up" flag, so down is inverted. This runs outside
    // WithUserModifiersReleased, so the user's modifiers stay as they are.
    injector_.SendKey(AsByte(key->VirtualKey()), AsByte(key->ScanCode()), !down);
}

}  // namespace vorlin
