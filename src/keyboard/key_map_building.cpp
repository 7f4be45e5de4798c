// Reading the layout into the key map: every key in every column, and for each dead key the
// characters it combines with. The layout keeps a pending dead key between calls, just as it
// does between keystrokes, so every probe is framed by calls that empty that memory again.

#include <algorithm>
#include <array>

#include "keyboard/key_map.h"

namespace vorlin {

namespace {

constexpr int kBufferSize = 16;
using TranslationBuffer = std::array<char16_t, kBufferSize>;

// Real layouts let go of a dead key at the second call; one that never did would otherwise
// hold up start-up for good.
constexpr int kMaxCallsToSettleDeadKey = 8;

int Translate(KeyTranslator& layout, const TKMVirtualKey& key, const TKMKeyMap::KeyState& state,
              TranslationBuffer& buffer) {
    return layout.ToUnicode(key.VirtualKey(), key.ScanCode(), state, buffer.data(), kBufferSize);
}

// Ctrl with a letter types these control codes; they are not base characters a dead key
// combines with. (8, 9, 10 and 13 are left out: Backspace, Tab and Enter type them too.)
bool IsCtrlLetterCode(char16_t character) {
    return character <= 7 || character == 11 || character == 12 ||
           (character >= 14 && character <= 26);
}

}  // namespace

TKMKeyMap::TKMKeyMap(KeyTranslator& layout) {
    for (std::uint32_t code = kFirstSlot; code <= kLastSlot; ++code) {
        slots_[code] = TKMVirtualKey::CreateVK(layout, code);
    }
    const std::uint32_t decimal_scan_code = slots_[kVkDecimal].ScanCode();
    for (std::uint32_t code = kFirstSlot; code <= kLastSlot; ++code) {
        TKMVirtualKey& key = slots_[code];
        for (const TKMShiftState column : kFilledShiftStates) {
            FlushDeadKeyState(kVkDecimal, decimal_scan_code, layout);
            const KeyState state = BuildKeyState(column);
            TranslationBuffer buffer{};
            const int written = Translate(layout, key, state, buffer);
            if (written > 0) {
                key.SetShiftState(
                    column, std::u16string(buffer.data(), static_cast<std::size_t>(
                                                              std::min(written, kBufferSize))));
            } else if (written < 0) {
                key.SetShiftState(column, std::u16string(1, buffer[0]), true);
                FlushDeadKeyState(kVkDecimal, decimal_scan_code, layout);
                dead_keys_.push_back(BuildDeadKeyTable(key, buffer[0], layout, state));
            }
        }
    }
}

void TKMKeyMap::FlushDeadKeyState(std::uint32_t code, std::uint32_t scan_code,
                                  KeyTranslator& layout) {
    // A key that types a character ends whatever dead key the layout holds back.
    const KeyState no_modifiers{};
    TranslationBuffer buffer{};
    for (int call = 0; call < kMaxCallsToSettleDeadKey; ++call) {
        if (layout.ToUnicode(code, scan_code, no_modifiers, buffer.data(), kBufferSize) >= 0) {
            return;
        }
    }
}

TKMDeadKey TKMKeyMap::BuildDeadKeyTable(const TKMVirtualKey& dead_key, char16_t dead_char,
                                        KeyTranslator& layout,
                                        const KeyState& dead_key_state) const {
    TKMDeadKey table(dead_char);
    const std::uint32_t decimal_scan_code = slots_[kVkDecimal].ScanCode();
    TranslationBuffer buffer{};
    for (std::uint32_t code = kFirstSlot; code <= kLastSlot; ++code) {
        const TKMVirtualKey& key = slots_[code];
        for (const TKMShiftState column : kFilledShiftStates) {
            // Press the dead key until the layout holds it (a second press may first let go
            // of one held from before).
            for (int call = 0; call < kMaxCallsToSettleDeadKey; ++call) {
                if (Translate(layout, dead_key, dead_key_state, buffer) < 0) {
                    break;
                }
            }
            const KeyState state = BuildKeyState(column);
            const int written = Translate(layout, key, state, buffer);
            if (written > 1) {
                continue;  // the pair does not combine: the layout typed both characters
            }
            if (written <= 0) {
                FlushDeadKeyState(kVkDecimal, decimal_scan_code, layout);
                continue;
            }
            const char16_t combined = buffer[0];
            // The same key once more, now without the dead key: its own character.
            const int base_written = Translate(layout, key, state, buffer);
            const char16_t base = buffer[0];
            if (table.GetDeadChar() == combined) {
                // The key was the dead key itself (or types its character), and the second
                // press left it waiting in the layout again.
                FlushDeadKeyState(kVkDecimal, decimal_scan_code, layout);
            }
            if (base_written == 0) {
                continue;  // the key types nothing alone, so there is no base character
            }
            const bool control_column =
                column == TKMShiftState::Ctrl || column == TKMShiftState::ShiftCtrl;
            if ((control_column && IsCtrlLetterCode(base)) || base == combined ||
                table.ContainsBaseCharacter(base)) {
                continue;
            }
            table.AddDeadKeyRow(dead_char, base, combined);
        }
    }
    return table;
}

}  // namespace vorlin
