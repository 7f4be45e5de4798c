/*
 * Checks TPopupForm against FakePopupView, which measures text at six pixels per character and
 * records every Place and Repaint call. The tests cover entry storage with a flag per entry and
 * how the client width and height follow the entries. They also cover colour and font options,
 * finding an entry by height, opening and closing through the view, and where numbers and texts
 * are painted. The form takes its line height from the view, so UpdateFont changes the height of
 * entries added afterwards.
 */
#include "engine/popup_form.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "persist/options.h"

namespace vorlin {
namespace {

// Six pixels per character and 14-pixel lines; remembers what the popup told it.
class FakePopupView : public PopupView {
  public:
    static constexpr int kLineHeight = 14;

    // The line height is the point size plus 5, so size 15 gives 20-pixel lines in the font test.
    void UseFont(std::u16string_view family, int point_size) override {
        font = std::u16string(family);
        line_height = point_size + 5;
    }
    int TextWidth(std::u16string_view text) override { return 6 * static_cast<int>(text.size()); }
    // Counted, so a test can check how often the form asks the view for its height.
    int FontHeight() override {
        ++font_height_asked;
        return line_height;
    }
    void Place(int left, int top, int client_width, int client_height) override {
        places.push_back({left, top, client_width, client_height});
    }
    void Repaint(const PopupPainting& painting) override { repainted.push_back(painting); }

    int font_height_asked = 0;
    int line_height = kLineHeight;
    std::u16string font;
    std::vector<std::array<int, 4>> places;
    std::vector<PopupPainting> repainted;
};

class PopupFormTest : public ::testing::Test {
  protected:
    FakePopupView view;
    TPopupForm popup{view};
};

// Before any call the popup is closed, empty and zero-sized, has its default colours and has
// placed nothing.
TEST_F(PopupFormTest, ANewPopupIsClosedAndEmptyWithItsOwnColours) {
    EXPECT_EQ(popup.Count(), 0);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(popup.ClientWidth(), 0);
    EXPECT_EQ(popup.ClientHeight(), 0);
    EXPECT_EQ(popup.CurrentIndex(), 0);
    EXPECT_FALSE(popup.IsFuzzy());
    EXPECT_EQ(popup.FontHeight(), FakePopupView::kLineHeight);
    const PopupColours colours = popup.Colours();
    EXPECT_EQ(colours.RectColour, 0x0F0F0F);
    EXPECT_EQ(colours.BackColour, 0xFFA6A6);
    EXPECT_EQ(colours.NumberColour, 0xFFFFFF);
    EXPECT_EQ(colours.FontColour, 0);
    EXPECT_EQ(colours.SelectedFontColour, 0);
    EXPECT_EQ(colours.SelectedBackColour, 0x00FFFF);
    EXPECT_TRUE(view.places.empty());
}

// Item and EraseTrigger give an empty string and false for any index outside the list, negative
// ones included. Clear drops the flags together with the texts.
TEST_F(PopupFormTest, EntriesKeepTheirTextsAndFlagsInOrder) {
    popup.Clear();
    popup.Add(u"because", true);
    popup.Add(u"before", false);
    popup.Add(u"because", false);  // duplicates stay
    ASSERT_EQ(popup.Count(), 3);
    EXPECT_EQ(popup.Item(0), u"because");
    EXPECT_EQ(popup.Item(1), u"before");
    EXPECT_EQ(popup.Item(2), u"because");
    EXPECT_TRUE(popup.EraseTrigger(0));
    EXPECT_FALSE(popup.EraseTrigger(1));
    EXPECT_FALSE(popup.EraseTrigger(2));
    for (const int outside : {3, 100, -1}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(popup.Item(outside), u"");
        EXPECT_FALSE(popup.EraseTrigger(outside));
    }

    popup.Clear();  // a flag does not outlive its list
    popup.Add(u"other", false);
    EXPECT_FALSE(popup.EraseTrigger(0));
    EXPECT_EQ(popup.Item(1), u"");
}

// Uses 300 entries with the flag on every third. Each flag must come back, and the height grows by
// the line height plus one per entry: 300*15+2 = 4502.
TEST_F(PopupFormTest, EveryEntryKeepsItsFlagBeyondTheFirstTwoHundredFiftySix) {
    popup.Clear();
    constexpr int kEntries = 300;
    for (int i = 0; i < kEntries; ++i) {
        popup.Add(u"entry", i % 3 == 0);
    }
    ASSERT_EQ(popup.Count(), kEntries);
    for (int i = 0; i < kEntries; ++i) {
        ASSERT_EQ(popup.EraseTrigger(i), i % 3 == 0) << i;
    }
    EXPECT_EQ(popup.ClientHeight(), kEntries * (FakePopupView::kLineHeight + 1) + 2);
}

// The width stays at the starting 32 until the widest entry plus 20 exceeds it: abcdef gives 36+20
// = 56. The height is entries times 15, plus 2. Clear resets the width and selection at once, but
// the height only changes on the next Add.
TEST_F(PopupFormTest, TheWindowFitsTheWidestEntryAndRestartsWithEveryList) {
    popup.Clear();
    EXPECT_EQ(popup.ClientWidth(), 32);
    popup.Add(u"ab", false);  // 12 + 20 pixels: just the starting width
    EXPECT_EQ(popup.ClientWidth(), 32);
    popup.Add(u"abcdef", false);
    EXPECT_EQ(popup.ClientWidth(), 56);
    popup.Add(u"a", false);  // never narrower while entries are added
    EXPECT_EQ(popup.ClientWidth(), 56);
    EXPECT_EQ(popup.ClientHeight(), 3 * 15 + 2);

    popup.SetSelected(2);
    popup.Clear();
    EXPECT_EQ(popup.Count(), 0);
    EXPECT_EQ(popup.CurrentIndex(), 0);
    EXPECT_EQ(popup.ClientWidth(), 32);
    EXPECT_EQ(popup.ClientHeight(), 3 * 15 + 2);  // until entries come
    popup.Add(u"a", false);
    EXPECT_EQ(popup.ClientWidth(), 32);
    EXPECT_EQ(popup.ClientHeight(), 1 * 15 + 2);
}

// RectColour follows the background option and NumberColour the text option, replacing the
// defaults checked in the first test.
TEST_F(PopupFormTest, TheOptionsColourTheStripLikeTheBackgroundAndTheNumbersLikeTheText) {
    TOptions options;
    options.PopupBackgroundColour = 0x112233;
    options.PopupTextColour = 0x445566;
    options.PopupTextSelectedColour = 0x778899;
    options.PopupBackgroundSelectedColour = 0xAABBCC;
    popup.UpdateColours(options);
    const PopupColours colours = popup.Colours();
    EXPECT_EQ(colours.RectColour, 0x112233);
    EXPECT_EQ(colours.BackColour, 0x112233);
    EXPECT_EQ(colours.NumberColour, 0x445566);
    EXPECT_EQ(colours.FontColour, 0x445566);
    EXPECT_EQ(colours.SelectedFontColour, 0x778899);
    EXPECT_EQ(colours.SelectedBackColour, 0xAABBCC);
}

// The new 20-pixel line shows in the height, 2*21+2, and in the y of the second text, 20+2.
TEST_F(PopupFormTest, TheOptionsFontChangesTheLineHeightOfLaterEntries) {
    TOptions options;
    options.PopupFont = u"Dejavu Sans";
    options.PopupFontSize = 15;
    popup.UpdateFont(options);
    EXPECT_EQ(view.font, u"Dejavu Sans");
    popup.Clear();
    popup.Add(u"a", false);
    popup.Add(u"b", false);
    EXPECT_EQ(popup.ClientHeight(), 2 * (20 + 1) + 2);
    EXPECT_EQ(popup.Painting().texts.back().y, 20 + 2);
}

// Finding an entry steps by the line height alone: entry 0 spans y 2 to 15 and entry 1 spans y 16
// to 29. The 2-pixel top border and anything below the last entry give -1.
TEST_F(PopupFormTest, AHeightFindsTheEntryDrawnThere) {
    popup.Clear();
    popup.Add(u"first", false);
    popup.Add(u"second", false);
    const int line = FakePopupView::kLineHeight;
    for (const auto& [y, entry] : std::vector<std::pair<int, int>>{{0, -1},
                                                                   {2, 0},
                                                                   {line + 1, 0},
                                                                   {line + 2, 1},
                                                                   {2 * line + 1, 1},
                                                                   {2 * line + 2, -1}}) {
        EXPECT_EQ(popup.EntryAt(y), entry) << "y " << y;
    }
}

// Open places the view at the given point at the current size, 56 wide and 2*15+2 = 32 high, and
// repaints once. Close keeps the entries but places the view with zero height. Opening again with
// no new entries leaves the popup closed but still moves the view.
TEST_F(PopupFormTest, OpeningClosingAndRepaintingReachTheView) {
    popup.Clear();
    popup.Add(u"abcdef", false);
    popup.Add(u"ab", true);
    popup.Open(100, 216);
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.Left(), 100);
    EXPECT_EQ(popup.Top(), 216);
    ASSERT_EQ(view.places.size(), 1u);
    EXPECT_EQ(view.places.back(), (std::array{100, 216, 56, 32}));
    // Opening draws the new entries: the view must not show the previous list.
    ASSERT_EQ(view.repainted.size(), 1u);
    EXPECT_EQ(view.repainted[0].texts, popup.Painting().texts);
    view.repainted.clear();

    popup.Close();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(popup.Count(), 2);
    ASSERT_EQ(view.places.size(), 2u);
    EXPECT_EQ(view.places.back(), (std::array{100, 216, 56, 0}));

    popup.Open(5, 6);  // no entries added since: it stays closed
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(view.places.back(), (std::array{5, 6, 56, 0}));

    popup.Repaint();
    ASSERT_EQ(view.repainted.size(), 1u);
    EXPECT_EQ(view.repainted[0].texts, popup.Painting().texts);
    EXPECT_EQ(view.font_height_asked, 1);
}

// The background fills the client area in BackColour, and the number strip starts at (2,2), 12
// wide, in RectColour. Only entries 0 to 9 get a number, drawn at x 4 in NumberColour over
// RectColour. Entry texts start at x 16 and y n*14+2, and the selected entry uses the selected
// colours.
TEST_F(PopupFormTest, PaintingNumbersTheFirstTenEntriesAndHighlightsTheSelectedOne) {
    popup.SetColours({.RectColour = 1,
                      .BackColour = 2,
                      .NumberColour = 3,
                      .FontColour = 4,
                      .SelectedFontColour = 5,
                      .SelectedBackColour = 6});
    popup.Clear();
    for (int i = 0; i < 12; ++i) {
        popup.Add(u"e" + std::u16string(1, static_cast<char16_t>(u'a' + i)), false);
    }
    popup.SetSelected(3);
    const int height = 12 * 15 + 2;
    const PopupPainting painting = popup.Painting();
    EXPECT_EQ(painting.background, (PopupFill{{0, 0, 32, height}, 2}));
    EXPECT_EQ(painting.number_strip, (PopupFill{{2, 2, 12, height - 2}, 1}));

    std::u16string numbers;
    std::vector<PopupText> lines;
    for (const PopupText& text : painting.texts) {
        if (text.x == 4) {
            EXPECT_EQ(text.text_colour, 3);
            EXPECT_EQ(text.back_colour, 1);
            numbers += text.text;
        } else {
            lines.push_back(text);
        }
    }
    EXPECT_EQ(numbers, u"0123456789");
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], (PopupText{16, 2, u"ea", 4, 2}));
    EXPECT_EQ(lines[3], (PopupText{16, 3 * 14 + 2, u"ed", 5, 6}));
    EXPECT_EQ(lines[11], (PopupText{16, 11 * 14 + 2, u"el", 4, 2}));
    // Each number stands on its entry's line, before the entry's text.
    EXPECT_EQ(painting.texts[6], (PopupText{4, 3 * 14 + 2, u"3", 3, 1}));
    // Numbers and texts interleave in painting.texts, so entry 3's number is texts[6] and its text
    // is texts[7].
    EXPECT_EQ(painting.texts[7], lines[3]);
}

}  // namespace
}  // namespace vorlin
