#include "platform/x11/spare_keycodes.h"

#include <algorithm>

namespace vorlin {

SpareKeycodes::SpareKeycodes(std::vector<unsigned> keycodes, Timing timing)
    : keycodes_(std::move(keycodes)), timing_(timing) {
    std::sort(keycodes_.begin(), keycodes_.end());
    keycodes_.erase(std::unique(keycodes_.begin(), keycodes_.end()), keycodes_.end());
    for (const unsigned keycode : keycodes_) {
        slots_.push_back(Slot{keycode, std::nullopt, {}, false});
    }
}

void SpareKeycodes::Rebuild(const std::vector<unsigned>& empty,
                            const std::vector<unsigned>& still_assigned) {
    std::vector<Slot> slots;
    for (const unsigned keycode : empty) {
        slots.push_back(Slot{keycode, std::nullopt, {}, false});
    }
    for (const unsigned keycode : still_assigned) {
        if (const Slot* slot = SlotOf(keycode)) {
            slots.push_back(*slot);
        }
    }
    std::sort(slots.begin(), slots.end(),
              [](const Slot& a, const Slot& b) { return a.keycode < b.keycode; });
    slots.erase(std::unique(slots.begin(), slots.end(),
                            [](const Slot& a, const Slot& b) { return a.keycode == b.keycode; }),
                slots.end());
    slots_ = std::move(slots);
    keycodes_.clear();
    for (const Slot& slot : slots_) {
        keycodes_.push_back(slot.keycode);
    }
}

bool SpareKeycodes::Contains(unsigned keycode) const {
    return SlotOf(keycode) != nullptr;
}

SpareKeycodes::Slot* SpareKeycodes::SlotOf(unsigned keycode) {
    const auto found = std::find_if(slots_.begin(), slots_.end(), [keycode](const Slot& slot) {
        return slot.keycode == keycode;
    });
    return found == slots_.end() ? nullptr : &*found;
}

const SpareKeycodes::Slot* SpareKeycodes::SlotOf(unsigned keycode) const {
    return const_cast<SpareKeycodes*>(this)->SlotOf(keycode);
}

std::optional<unsigned> SpareKeycodes::KeycodeOf(char32_t character) const {
    for (const Slot& slot : slots_) {
        if (slot.character == character) {
            return slot.keycode;
        }
    }
    return std::nullopt;
}

std::optional<char32_t> SpareKeycodes::CharacterOf(unsigned keycode) const {
    const Slot* slot = SlotOf(keycode);
    return slot != nullptr ? slot->character : std::nullopt;
}

std::vector<SpareKeycodes::Assignment> SpareKeycodes::Assign(
    const std::vector<char32_t>& characters, Clock::time_point now) {
    std::vector<Assignment> assigned;
    const auto wanted = [&characters](const Slot& slot) {
        return slot.character &&
               std::find(characters.begin(), characters.end(), *slot.character) != characters.end();
    };
    for (const char32_t character : characters) {
        if (KeycodeOf(character)) {
            continue;
        }
        Slot* chosen = nullptr;
        for (Slot& slot : slots_) {
            if (!slot.character) {
                chosen = &slot;
                break;
            }
            if (slot.held || wanted(slot) || now - slot.last_use < timing_.reuse_after) {
                continue;
            }
            if (chosen == nullptr || slot.last_use < chosen->last_use) {
                chosen = &slot;
            }
        }
        if (chosen == nullptr) {
            break;  // the rest must wait
        }
        chosen->character = character;
        // A keycode just mapped counts as used: an application may be reading the mapping.
        chosen->last_use = now;
        assigned.push_back({chosen->keycode, character});
    }
    return assigned;
}

std::optional<SpareKeycodes::Clock::time_point> SpareKeycodes::NextReusable() const {
    std::optional<Clock::time_point> next;
    for (const Slot& slot : slots_) {
        if (!slot.character) {
            return Clock::time_point::min();
        }
        if (!slot.held && (!next || slot.last_use + timing_.reuse_after < *next)) {
            next = slot.last_use + timing_.reuse_after;
        }
    }
    return next;
}

void SpareKeycodes::Pressed(unsigned keycode) {
    if (Slot* slot = SlotOf(keycode)) {
        slot->held = true;
    }
}

void SpareKeycodes::Released(unsigned keycode, Clock::time_point now) {
    if (Slot* slot = SlotOf(keycode)) {
        slot->held = false;
        slot->last_use = now;
    }
}

bool SpareKeycodes::IsHeld(unsigned keycode) const {
    const Slot* slot = SlotOf(keycode);
    return slot != nullptr && slot->held;
}

std::vector<unsigned> SpareKeycodes::TakeIdle(Clock::time_point now) {
    std::vector<unsigned> idle;
    for (Slot& slot : slots_) {
        if (slot.character && !slot.held && now - slot.last_use >= timing_.restore_after) {
            slot.character.reset();
            idle.push_back(slot.keycode);
        }
    }
    return idle;
}

std::vector<unsigned> SpareKeycodes::TakeAll() {
    std::vector<unsigned> all;
    for (Slot& slot : slots_) {
        if (slot.character) {
            slot.character.reset();
            slot.held = false;
            all.push_back(slot.keycode);
        }
    }
    return all;
}

bool SpareKeycodes::AnyAssigned() const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [](const Slot& slot) { return slot.character.has_value(); });
}

std::optional<SpareKeycodes::Clock::time_point> SpareKeycodes::LastUse() const {
    std::optional<Clock::time_point> last;
    for (const Slot& slot : slots_) {
        if (slot.character && (!last || slot.last_use > *last)) {
            last = slot.last_use;
        }
    }
    return last;
}

}  // namespace vorlin
