#pragma once

#include <cstdint>
#include <string>

namespace vorlin::simulation {

// A text field as an application holds it: the text and the caret. Line breaks are "\n".
class VirtualField {
  public:
    // A key the field receives, with the character the keyboard layout made of it (0 for
    // none) and whether Ctrl was held.
    void ReceiveKey(std::uint8_t virtual_key, char16_t character, bool control,
                    const std::u16string& clipboard);
    // Unicode input: the code unit itself.
    void ReceiveUnit(char16_t unit) { Insert(std::u16string(1, unit)); }

    const std::u16string& Text() const { return text_; }
    std::size_t Caret() const { return caret_; }
    std::size_t Line() const;    // 0-based line of the caret
    std::size_t Column() const;  // 0-based column of the caret

  private:
    void Insert(const std::u16string& text);

    std::u16string text_;
    std::size_t caret_ = 0;
};

}  // namespace vorlin::simulation
