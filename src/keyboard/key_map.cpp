#include "keyboard/key_map.h"

#include <algorithm>
#include <utility>

namespace vorlin {

TKMVirtualKey TKMVirtualKey::CreateVK(KeyTranslator& layout, std::uint32_t virtual_key) {
    TKMVirtualKey key;
    key.virtual_key_ = virtual_key;
    key.scan_code_ = layout.MapVirtualKey(virtual_key, KeyTranslator::kVirtualKeyToScanCode);
    return key;
}

TKMVirtualKey TKMVirtualKey::CreateSC(KeyTranslator& layout, std::uint32_t scan_code) {
    TKMVirtualKey key;
    key.scan_code_ = scan_code;
    key.virtual_key_ = layout.MapVirtualKey(scan_code, KeyTranslator::kScanCodeToVirtualKey);
    return key;
}

void TKMVirtualKey::SetShiftState(TKMShiftState column, std::u16string text, bool is_dead) {
    const auto index = static_cast<std::size_t>(column);
    texts_[index] = std::move(text);
    dead_keys_[index] = is_dead;
}

void TKMDeadKey::AddDeadKeyRow(char16_t first, char16_t base, char16_t combined) {
    rows_.push_back(Row{first, base, combined});
}

bool TKMDeadKey::ContainsBaseCharacter(char16_t base) const {
    // The rows stand in the order they were found, so only a full scan answers exactly; a
    // table holds a few dozen rows and is searched only while the map is built.
    return std::any_of(rows_.begin(), rows_.end(),
                       [base](const Row& row) { return row.base == base; });
}

const TKMVirtualKey* TKMKeyMap::Slot(std::uint32_t code) const {
    if (code < kFirstSlot || code > kLastSlot) {
        return nullptr;
    }
    return &slots_[code];
}

namespace {

bool IsSingleCharacter(const std::u16string& text, char16_t character) {
    return text.size() == 1 && text.front() == character;
}

}  // namespace

char16_t TKMKeyMap::ToUnicode(std::uint32_t code, std::uint32_t scan_code, TKMShiftState column,
                              char16_t waiting_dead_char, bool& dead_key_waiting) const {
    const TKMVirtualKey* key = Slot(code);
    if (key == nullptr || key->VirtualKey() != code || key->ScanCode() != scan_code) {
        return u'\0';
    }
    if (!dead_key_waiting) {
        dead_key_waiting = key->IsDeadKey(column);
        return key->FirstCharacter(column);
    }
    if (IsShiftControlOrAltKey(code)) {
        // The user is reaching for the base key's shifted or AltGr character: the dead key
        // must still be waiting when that key comes.
        return u'\0';
    }
    dead_key_waiting = false;
    const std::u16string& text = key->Text(column);
    if (text.empty()) {
        return u'\0';
    }
    for (const TKMDeadKey& table : dead_keys_) {
        for (std::size_t row = 0; row < table.GetCount(); ++row) {
            const bool dead_then_base = table.GetFirstCharacter(row) == waiting_dead_char &&
                                        IsSingleCharacter(text, table.GetBaseCharacter(row));
            const bool base_then_dead = table.GetBaseCharacter(row) == waiting_dead_char &&
                                        IsSingleCharacter(text, table.GetDeadChar());
            if (dead_then_base || base_then_dead) {
                return table.GetCombinedCharacter(row);
            }
        }
    }
    return u'\0';
}

std::optional<KeyOfChar> TKMKeyMap::FindKeyOfChar(char16_t character) const {
    for (std::uint32_t code = kFirstSlot; code <= kLastSlot; ++code) {
        const TKMVirtualKey& key = slots_[code];
        if (key.Text(TKMShiftState::Base).empty()) {
            continue;
        }
        // A key that types more than the one character would type too much, and a dead key
        // types nothing until the next key: such characters go out as Unicode input.
        if (IsSingleCharacter(key.Text(TKMShiftState::Base), character) &&
            !key.IsDeadKey(TKMShiftState::Base)) {
            return KeyOfChar{code, false};
        }
        if (IsSingleCharacter(key.Text(TKMShiftState::Shift), character) &&
            !key.IsDeadKey(TKMShiftState::Shift)) {
            return KeyOfChar{code, true};
        }
    }
    return std::nullopt;
}

TKMKeyMap::KeyState TKMKeyMap::BuildKeyState(TKMShiftState column) {
    constexpr std::uint8_t kDown = 0x80;
    const auto bits = static_cast<unsigned>(column);
    KeyState state{};
    if ((bits & 1u) != 0) {
        state[kVkShift] = kDown;
    }
    if ((bits & 2u) != 0) {
        state[kVkControl] = kDown;
    }
    if ((bits & 4u) != 0) {
        state[kVkMenu] = kDown;
    }
    return state;
}

}  // namespace vorlin
