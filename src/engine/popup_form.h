#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ports.h"

namespace vorlin {

class TOptions;

// The popup's six colours; a new popup starts with these values.
struct PopupColours {
    PopupColour RectColour = 0x0F0F0F;          // the number strip on the left
    PopupColour BackColour = 0xFFA6A6;          // window and unselected entries
    PopupColour NumberColour = 0xFFFFFF;        // the entry numbers
    PopupColour FontColour = 0x000000;          // text of unselected entries
    PopupColour SelectedFontColour = 0x000000;  // text of the selected entry
    PopupColour SelectedBackColour = 0x00FFFF;  // background of the selected entry
    bool operator==(const PopupColours&) const = default;
};

// The completion popup's model: the entries offered at the caret, which one is selected,
// the colours and the window's place and size. The view draws it and never takes the focus.
// Main thread only.
class TPopupForm {
  public:
    // Entries 0 to 9 carry the digit of the keypad key that picks them.
    static constexpr int kNumberedEntries = 10;
    static constexpr int kClearedWidth = 32;
    static constexpr int kTextPadding = 20;  // added to an entry's text width

    // Measures the line height of the view's font; UpdateFont measures it again.
    explicit TPopupForm(PopupView& view);
    TPopupForm(const TPopupForm&) = delete;
    TPopupForm& operator=(const TPopupForm&) = delete;

    // Removes the entries and selects the first; the width restarts, the height stays until
    // entries are added or the popup is closed.
    void Clear();
    // Appends an entry with its item's erase-trigger flag; the window grows to fit it.
    void Add(std::u16string_view text, bool erase);
    // The entry's text and flag; empty and false for an index outside the entries.
    const std::u16string& Item(int index) const;
    bool EraseTrigger(int index) const;
    int Count() const { return static_cast<int>(entries_.size()); }

    // The caller repaints afterwards.
    void SetSelected(int index) { current_index_ = index; }
    int CurrentIndex() const { return current_index_; }

    // Whether the entries are phonetic matches rather than prefix matches.
    void SetFuzzy(bool fuzzy) { fuzzy_ = fuzzy; }
    bool IsFuzzy() const { return fuzzy_; }

    // Takes the popup colours of the options: the number strip takes the background colour
    // and the numbers the text colour.
    void UpdateColours(const TOptions& options);
    // Takes the popup font of the options and measures its line height again.
    void UpdateFont(const TOptions& options);
    void SetColours(const PopupColours& colours) { colours_ = colours; }
    const PopupColours& Colours() const { return colours_; }

    int FontHeight() const { return font_height_; }

    // Shows the window with its current size and entries, its top-left corner at (left, top).
    void Open(int left, int top);
    // Closes the window by giving it no height; it keeps its place and entries.
    void Close();
    void Repaint();
    int Left() const { return left_; }
    int Top() const { return top_; }
    int ClientWidth() const { return client_width_; }
    int ClientHeight() const { return client_height_; }
    bool IsOpen() const { return client_height_ > 0; }

    // The entry whose line holds the height y (client coordinates); -1 for none.
    int EntryAt(int y) const;

    // What a repaint draws with the current entries, selection, colours and size.
    PopupPainting Painting() const;

  private:
    struct Entry {
        std::u16string text;
        // Kept with its entry, so any number of entries keeps its flags.
        bool erase_trigger = false;
    };

    bool HasEntry(int index) const { return index >= 0 && index < Count(); }
    void Place();

    PopupView& view_;
    int font_height_;
    std::vector<Entry> entries_;
    PopupColours colours_;
    int current_index_ = 0;
    bool fuzzy_ = false;
    // The window is created with no size and shown for the whole run; a height of 0 hides it.
    int left_ = 0;
    int top_ = 0;
    int client_width_ = 0;
    int client_height_ = 0;
};

}  // namespace vorlin
