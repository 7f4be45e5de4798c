#pragma once

#include <bitset>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vorlin {

// Which character codes (0 to 255) may end a trigger: Return 13, Space 32, Tab 9, the full
// stop 46 ("Punc") and the double taps of Alt 18, Ctrl 17 and Shift 16.
class TTriggerSet {
  public:
    TTriggerSet() = default;
    TTriggerSet(std::initializer_list<int> codes) {
        for (const int code : codes) {
            Include(code);
        }
    }

    bool Contains(int code) const {
        return code >= 0 && code < 256 && bits_.test(static_cast<std::size_t>(code));
    }
    void Include(int code) {
        if (code >= 0 && code < 256) {
            bits_.set(static_cast<std::size_t>(code));
        }
    }
    bool Empty() const { return bits_.none(); }
    TTriggerSet& operator|=(const TTriggerSet& other) {
        bits_ |= other.bits_;
        return *this;
    }
    bool operator==(const TTriggerSet& other) const { return bits_ == other.bits_; }

  private:
    std::bitset<256> bits_;
};

// The member codes in ascending order, comma-separated without blanks ("9,13,32").
std::u16string CharSetToText(const TTriggerSet& set);

// Each comma-separated piece is read as an integer clamped to 0..255; a piece that is not
// an integer adds 32 (the space key). The empty text gives the empty set.
TTriggerSet TextToCharSet(std::u16string_view text);

}  // namespace vorlin
