#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorlin {

// Which character each spare keycode (one no key uses) types for the injector, and when a
// keycode may be given another character.
//
// X applications learn of a keymap change only when they read the notification from their
// queue, and then ask the server for the keymap as it is at that moment. A keycode given a
// new character while an application still has an earlier press of it in its queue makes
// that press type the new character (xdotool loses characters so). So a keycode keeps its
// character while it is in use, is reused for that character without a change, and is given
// another only once it has not been used for `reuse_after`: by then the applications have
// read the press. When every keycode was used more recently, the caller waits.
class SpareKeycodes {
  public:
    using Clock = std::chrono::steady_clock;

    struct Timing {
        // How long a keycode keeps its character after its last use, at least.
        std::chrono::milliseconds reuse_after{500};
        // After how long without use a keycode is given back (no character).
        std::chrono::milliseconds restore_after{2000};
    };

    struct Assignment {
        unsigned keycode;
        char32_t character;
        bool operator==(const Assignment&) const = default;
    };

    SpareKeycodes(std::vector<unsigned> keycodes, Timing timing);

    const std::vector<unsigned>& Keycodes() const { return keycodes_; }
    // After the keymap changed: these keycodes are empty now, these still have the
    // characters they had; any other keycode is no longer spare.
    void Rebuild(const std::vector<unsigned>& empty, const std::vector<unsigned>& still_assigned);
    bool Contains(unsigned keycode) const;
    const Timing& Times() const { return timing_; }

    // The keycode that types the character now.
    std::optional<unsigned> KeycodeOf(char32_t character) const;
    // The character a keycode types now.
    std::optional<char32_t> CharacterOf(unsigned keycode) const;

    // Gives keycodes to those of the characters that have none, as far as that is possible
    // without waiting: free keycodes first, then those unused for longest (never one of
    // the characters asked for). Returns the new assignments, which the caller maps.
    std::vector<Assignment> Assign(const std::vector<char32_t>& characters, Clock::time_point now);
    // When a keycode can be given another character; nothing when every keycode is held
    // down (or there are none).
    std::optional<Clock::time_point> NextReusable() const;

    void Pressed(unsigned keycode);
    void Released(unsigned keycode, Clock::time_point now);
    bool IsHeld(unsigned keycode) const;

    // Takes the characters from the keycodes unused for `restore_after`; returns those
    // keycodes, which the caller maps back to nothing.
    std::vector<unsigned> TakeIdle(Clock::time_point now);
    // Takes every character (the caller then unmaps them all); held keys must have been
    // released first.
    std::vector<unsigned> TakeAll();
    bool AnyAssigned() const;
    // The last use of any keycode.
    std::optional<Clock::time_point> LastUse() const;

  private:
    struct Slot {
        unsigned keycode = 0;
        std::optional<char32_t> character;
        Clock::time_point last_use{};
        bool held = false;
    };
    Slot* SlotOf(unsigned keycode);
    const Slot* SlotOf(unsigned keycode) const;

    std::vector<unsigned> keycodes_;
    std::vector<Slot> slots_;
    Timing timing_;
};

}  // namespace vorlin
