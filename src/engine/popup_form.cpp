#include "engine/popup_form.h"

#include <algorithm>

#include "persist/options.h"

namespace vorlin {

namespace {

// Where the parts of an entry line stand.
constexpr int kMargin = 2;       // around the number strip, and above the first line
constexpr int kStripRight = 12;  // the number strip ends here
constexpr int kNumberX = 4;
constexpr int kTextX = 16;

const std::u16string kNoText;

}  // namespace

TPopupForm::TPopupForm(PopupView& view) : view_(view), font_height_(view.FontHeight()) {}

void TPopupForm::Clear() {
    current_index_ = 0;
    entries_.clear();
    client_width_ = kClearedWidth;
}

void TPopupForm::Add(std::u16string_view text, bool erase) {
    entries_.push_back({std::u16string(text), erase});
    client_width_ = std::max(client_width_, view_.TextWidth(text) + kTextPadding);
    client_height_ = Count() * (font_height_ + 1) + kMargin;
}

const std::u16string& TPopupForm::Item(int index) const {
    return HasEntry(index) ? entries_[static_cast<std::size_t>(index)].text : kNoText;
}

bool TPopupForm::EraseTrigger(int index) const {
    return HasEntry(index) && entries_[static_cast<std::size_t>(index)].erase_trigger;
}

void TPopupForm::UpdateColours(const TOptions& options) {
    colours_.RectColour = options.PopupBackgroundColour;
    colours_.BackColour = options.PopupBackgroundColour;
    colours_.NumberColour = options.PopupTextColour;
    colours_.FontColour = options.PopupTextColour;
    colours_.SelectedFontColour = options.PopupTextSelectedColour;
    colours_.SelectedBackColour = options.PopupBackgroundSelectedColour;
}

void TPopupForm::UpdateFont(const TOptions& options) {
    view_.UseFont(options.PopupFont, options.PopupFontSize);
    font_height_ = view_.FontHeight();
}

void TPopupForm::Open(int left, int top) {
    left_ = left;
    top_ = top;
    Place();
    if (IsOpen()) {
        Repaint();
    }
}

void TPopupForm::Close() {
    client_height_ = 0;
    Place();
}

void TPopupForm::Repaint() {
    view_.Repaint(Painting());
}

void TPopupForm::Place() {
    view_.Place(left_, top_, client_width_, client_height_);
}

int TPopupForm::EntryAt(int y) const {
    if (y < kMargin || font_height_ <= 0) {
        return -1;
    }
    const int index = (y - kMargin) / font_height_;
    return HasEntry(index) ? index : -1;
}

PopupPainting TPopupForm::Painting() const {
    PopupPainting painting;
    painting.background = {{0, 0, client_width_, client_height_}, colours_.BackColour};
    painting.number_strip = {{kMargin, kMargin, kStripRight, client_height_ - kMargin},
                             colours_.RectColour};
    painting.texts.reserve(entries_.size() +
                           std::min<std::size_t>(entries_.size(), kNumberedEntries));
    for (int i = 0; i < Count(); ++i) {
        // Lines are drawn one font height apart, although the window reserves one pixel
        // more per entry.
        const int y = i * font_height_ + kMargin;
        if (i < kNumberedEntries) {
            painting.texts.push_back({kNumberX, y,
                                      std::u16string(1, static_cast<char16_t>(u'0' + i)),
                                      colours_.NumberColour, colours_.RectColour});
        }
        const bool selected = i == current_index_;
        painting.texts.push_back({kTextX, y, entries_[static_cast<std::size_t>(i)].text,
                                  selected ? colours_.SelectedFontColour : colours_.FontColour,
                                  selected ? colours_.SelectedBackColour : colours_.BackColour});
    }
    return painting;
}

}  // namespace vorlin
