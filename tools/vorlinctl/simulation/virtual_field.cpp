/*
 * Edits the text of a simulated field at a caret index that stays between 0 and the text length.
 * Navigation keys move the caret, Backspace and Delete remove one code unit, and Return and Tab
 * insert their characters. Ctrl+V pastes the given clipboard with "\r\n" and lone "\r" turned into
 * "\n", and other characters are inserted as typed. Line and Column work out the caret's position
 * by scanning the text for "\n".
 */
#include "simulation/virtual_field.h"

#include "keyboard/key_states.h"

namespace vorlin::simulation {

namespace {

constexpr std::uint8_t kLetterV = 0x56;

}  // namespace

void VirtualField::Insert(const std::u16string& text) {
    text_.insert(caret_, text);
    // The caret ends after the inserted text, so inserting "ab" at caret 3 leaves it at 5.
    caret_ += text.size();
}

void VirtualField::ReceiveKey(std::uint8_t virtual_key, char16_t character, bool control,
                              const std::u16string& clipboard) {
    switch (virtual_key) {
        case kVkBack:
            if (caret_ > 0) {
                // The pre-decrement removes the unit before the caret and leaves the caret where
                // that unit was.
                text_.erase(--caret_, 1);
            }
            return;
        case kVkDelete:
            if (caret_ < text_.size()) {
                text_.erase(caret_, 1);
            }
            return;
        case kVkLeft:
            caret_ = caret_ > 0 ? caret_ - 1 : 0;
            return;
        case kVkRight:
            caret_ = caret_ < text_.size() ? caret_ + 1 : caret_;
            return;
        case kVkHome:
            // Subtracting the column moves the caret to the start of its line: in "ab\ncd" with
            // caret 5 the column is 2, so the caret goes to 3.
            caret_ -= Column();
            return;
        case kVkEnd: {
            // The search starts at the caret, so a caret already on a "\n" stays put; on the last
            // line it goes to the end of the text.
            const std::size_t line_end = text_.find(u'\n', caret_);
            caret_ = line_end == std::u16string::npos ? text_.size() : line_end;
            return;
        }
        case kVkReturn:
            Insert(u"\n");
            return;
        case kVkTab:
            Insert(u"\t");
            return;
        default:
            break;
    }
    // This is reached only for keys not handled above, and any other Ctrl combination inserts
    // nothing.
    if (control && virtual_key == kLetterV) {
        // Pasted line breaks of any kind become the field's own.
        std::u16string pasted;
        for (std::size_t index = 0; index < clipboard.size(); ++index) {
            // For example, "a\r\nb\rc" pastes as "a\nb\nc".
            if (clipboard[index] == u'\r') {
                pasted.push_back(u'\n');
                if (index + 1 < clipboard.size() && clipboard[index + 1] == u'\n') {
                    ++index;
                }
            } else {
                pasted.push_back(clipboard[index]);
            }
        }
        Insert(pasted);
        return;
    }
    // Character 0 (no character) and the other control codes below 32 are dropped.
    if (!control && character >= 32) {
        Insert(std::u16string(1, character));
    }
}

std::size_t VirtualField::Line() const {
    std::size_t line = 0;
    for (std::size_t index = 0; index < caret_; ++index) {
        line += text_[index] == u'\n' ? 1 : 0;
    }
    return line;
}

std::size_t VirtualField::Column() const {
    const std::size_t line_start =
        caret_ == 0 ? std::u16string::npos : text_.rfind(u'\n', caret_ - 1);
    // In "ab\ncd" with caret 4, the "\n" is at 2, so the column is 4 - 2 - 1 = 1; with no earlier
    // "\n" the column is the caret itself.
    return line_start == std::u16string::npos ? caret_ : caret_ - line_start - 1;
}

}  // namespace vorlin::simulation
