#pragma once

// The keyboard layout in use, read once at start-up so that a hooked keystroke can be turned
// into its character, and a character into the key that types it, without asking the
// system again at typing time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "keyboard/key_states.h"
#include "platform/ports.h"

namespace vorlin {

// One physical key of the layout: its codes and what it types in each column.
class TKMVirtualKey {
  public:
    TKMVirtualKey() = default;

    // The key of a virtual-key code, its scan code asked from the layout.
    static TKMVirtualKey CreateVK(KeyTranslator& layout, std::uint32_t virtual_key);
    // The key of a scan code, its virtual-key code asked from the layout.
    static TKMVirtualKey CreateSC(KeyTranslator& layout, std::uint32_t scan_code);

    std::uint32_t VirtualKey() const { return virtual_key_; }
    std::uint32_t ScanCode() const { return scan_code_; }

    // Empty when the key types nothing in that column.
    const std::u16string& Text(TKMShiftState column) const {
        return texts_[static_cast<std::size_t>(column)];
    }
    // Empty text reads as the character 0.
    char16_t FirstCharacter(TKMShiftState column) const {
        const std::u16string& text = Text(column);
        return text.empty() ? u'\0' : text.front();
    }
    bool IsDeadKey(TKMShiftState column) const {
        return dead_keys_[static_cast<std::size_t>(column)];
    }

    void SetShiftState(TKMShiftState column, std::u16string text, bool is_dead = false);

  private:
    std::uint32_t virtual_key_ = 0;
    std::uint32_t scan_code_ = 0;
    std::array<bool, kShiftStateCount> dead_keys_{};
    std::array<std::u16string, kShiftStateCount> texts_;
};

// The combinations of one dead key (in one column): the characters that follow it and what
// each pair types.
class TKMDeadKey {
  public:
    explicit TKMDeadKey(char16_t dead_char) : dead_char_(dead_char) {}

    char16_t GetDeadChar() const { return dead_char_; }
    void AddDeadKeyRow(char16_t first, char16_t base, char16_t combined);
    std::size_t GetCount() const { return rows_.size(); }
    // The dead character the row belongs to (always the table's own here).
    char16_t GetFirstCharacter(std::size_t row) const { return rows_.at(row).first; }
    char16_t GetBaseCharacter(std::size_t row) const { return rows_.at(row).base; }
    char16_t GetCombinedCharacter(std::size_t row) const { return rows_.at(row).combined; }
    // Whether some row already combines this very base character (an exact comparison: the
    // small and the capital letter have rows of their own).
    bool ContainsBaseCharacter(char16_t base) const;

  private:
    struct Row {
        char16_t first;
        char16_t base;
        char16_t combined;
    };
    char16_t dead_char_;
    std::vector<Row> rows_;
};

// The key that types a character, and whether Shift must be held for it.
struct KeyOfChar {
    std::uint32_t code = 0;  // the slot, that is the virtual-key code
    bool needs_shift = false;
    bool operator==(const KeyOfChar&) const = default;
};

// The layout's keys by virtual-key code, with the tables of its dead keys. The typing
// operations that use it live in KeyTyper.
class TKMKeyMap {
  public:
    static constexpr std::uint32_t kFirstSlot = 1;
    static constexpr std::uint32_t kLastSlot = 256;
    using KeyState = std::array<std::uint8_t, 256>;

    // Reads the whole layout through the translator. The layout's own dead-key memory is
    // disturbed on the way and flushed again.
    explicit TKMKeyMap(KeyTranslator& layout);

    // The key of a virtual-key code from 1 to 256; nullptr for any other code.
    const TKMVirtualKey* Slot(std::uint32_t code) const;
    const std::vector<TKMDeadKey>& DeadKeys() const { return dead_keys_; }

    // The character a hooked keystroke types in a column, 0 for none. dead_key_waiting says
    // on entry whether waiting_dead_char is waiting for its base key and on return whether a
    // dead key is waiting now. A key whose scan code is not the layout's decodes to 0 and
    // leaves the flag alone. A Shift, Ctrl or Alt press leaves a waiting dead key waiting, so
    // that a capital can be typed after a dead key.
    char16_t ToUnicode(std::uint32_t code, std::uint32_t scan_code, TKMShiftState column,
                       char16_t waiting_dead_char, bool& dead_key_waiting) const;

    // The first key (in virtual-key order) whose plain or shifted column types exactly this
    // character. A dead key is never returned: pressing it types nothing by itself.
    std::optional<KeyOfChar> FindKeyOfChar(char16_t character) const;

    // The keyboard state that holds down the modifiers of a column; Caps Lock off.
    static KeyState BuildKeyState(TKMShiftState column);

  private:
    static void FlushDeadKeyState(std::uint32_t code, std::uint32_t scan_code,
                                  KeyTranslator& layout);
    TKMDeadKey BuildDeadKeyTable(const TKMVirtualKey& dead_key, char16_t dead_char,
                                 KeyTranslator& layout, const KeyState& dead_key_state) const;

    // Slot 0 stays empty so that a slot's index is its virtual-key code.
    std::array<TKMVirtualKey, kLastSlot + 1> slots_;
    std::vector<TKMDeadKey> dead_keys_;
};

}  // namespace vorlin
