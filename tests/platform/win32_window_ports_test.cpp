// The ports that deal with other programs' windows: the foreground program, the caret
// locator and the completion popup, which must never take the focus.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/popup_form.h"
#include "platform/win32/win32_caret_locator.h"
#include "platform/win32/win32_foreground_program.h"
#include "platform/win32/win32_popup_view.h"
#include "platform/win32_test_desktop.h"

namespace vorlin {

// Readable points and rectangles in failure messages.
void PrintTo(const ScreenPoint& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

// These overloads live in vorlin beside ScreenPoint and ScreenRect, so googletest finds them by
// argument-dependent lookup.
void PrintTo(const ScreenRect& rect, std::ostream* out) {
    *out << "(" << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom
         << ")";
}

namespace {

using testing::SharedTestWindow;
using testing::SharedWindow;
using testing::TestEditWindow;

// Right and bottom are outside: a rectangle from (0, 0) to (10, 10) holds (9, 9) but not (10, 10).
bool Contains(const ScreenRect& rect, const ScreenPoint& point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

TEST(Win32ForegroundProgram, NamesTheProgramOfTheForegroundWindow) {
    TestEditWindow& window = SharedTestWindow(SharedWindow::kMain);
    window.FocusEdit();
    Win32ForegroundProgram foreground;
    ASSERT_EQ(foreground.ForegroundWindow(), window.Window());

    const std::u16string own_path = testing::OwnProgramPath();
    // The full path is only comparable if it fits the buffer.
    ASSERT_LT(own_path.size(), Win32ForegroundProgram::kPathBufferCharacters)
        << "the build folder's path is too long for this test";
    EXPECT_EQ(foreground.ProgramPath(window.Window()), own_path);
    // A longer path is cut to the buffer, with or without room for its terminator.
    const std::u16string cut = Win32ForegroundProgram::ProgramPathCut(window.Window(), 10);
    // So with 10 characters of buffer, either the first 9 or the first 10 characters of the path
    // are accepted.
    EXPECT_TRUE(cut == own_path.substr(0, 9) || cut == own_path.substr(0, 10)) << cut.size();

    EXPECT_EQ(foreground.ProgramPath(0), u"");
    ForegroundProgram::WindowId closed = 0;
    {
        // An unshared window, never activated, so destroying it avoids the slow teardown the
        // shared windows exist for; its ID then names a closed window.
        TestEditWindow gone;
        closed = gone.Window();
    }
    EXPECT_EQ(foreground.ProgramPath(closed), u"");
}

TEST(Win32ForegroundProgram, ActivatingLeavesTheFocusWithTheControlThatHadIt) {
    TestEditWindow& window = SharedTestWindow(SharedWindow::kMain);
    window.FocusEdit();
    TestEditWindow& other = SharedTestWindow(SharedWindow::kSecondMain);
    // Focusing the second window last makes it the foreground, so Activate below has to switch
    // windows.
    other.FocusEdit();
    Win32ForegroundProgram foreground;
    ASSERT_EQ(foreground.ForegroundWindow(), other.Window());

    foreground.Activate(window.Window());
    EXPECT_EQ(foreground.ForegroundWindow(), window.Window());
    // The main window's edit had the focus when it lost the foreground, so it must have it back.
    EXPECT_EQ(testing::FocusedWindow(), window.Edit());

    // With no control focused, the window itself takes the keyboard.
    window.RemoveFocus();
    // The window is already foreground with no focus here; the expectation requires the keyboard
    // to go to the top-level window.
    foreground.Activate(window.Window());
    EXPECT_EQ(testing::FocusedWindow(), window.Window());
}

TEST(Win32CaretLocator, ReadsTheFocusAndCaretOfAnotherThreadsWindow) {
    // The window on its own thread, since the locator refuses the calling thread's own windows.
    TestEditWindow& window = SharedTestWindow(SharedWindow::kOtherThread);
    Win32CaretLocator locator;
    const ScreenRect edit = testing::DescribeWindow(window.Edit()).rect;
    const ScreenRect whole = testing::DescribeWindow(window.Window()).rect;

    window.FocusEdit();
    const std::optional<ScreenPoint> caret = locator.CaretPosition(window.Window());
    ASSERT_TRUE(caret.has_value());
    EXPECT_TRUE(Contains(edit, *caret)) << ::testing::PrintToString(*caret);
    // The focus rectangle is the EDIT control's screen rectangle, not the whole window.
    EXPECT_EQ(locator.FocusRect(window.Window()), edit);

    window.FocusWindowItself();  // a window with no caret
    EXPECT_EQ(locator.CaretPosition(window.Window()), std::nullopt);
    EXPECT_EQ(locator.FocusRect(window.Window()), whole);

    window.RemoveFocus();
    EXPECT_EQ(locator.CaretPosition(window.Window()), std::nullopt);
    // With nothing focused the rectangle falls back to the whole primary screen.
    EXPECT_EQ(locator.FocusRect(window.Window()), testing::PrimaryScreen());
}

TEST(Win32CaretLocator, RefusesNoWindowAndTheCallingThreadsOwn) {
    TestEditWindow& own = SharedTestWindow(SharedWindow::kMain);
    own.FocusEdit();
    Win32CaretLocator locator;
    for (const ForegroundProgram::WindowId window :
         {ForegroundProgram::WindowId{0}, own.Window()}) {
        EXPECT_EQ(locator.CaretPosition(window), std::nullopt) << window;
        EXPECT_EQ(locator.FocusRect(window), std::nullopt) << window;
    }
}

// An application window with the focus in its EDIT control, and a popup of three entries
// opened beside it.
struct PopupFixture {
    // Members are set up before this body in declaration order, so view exists before popup takes
    // it.
    PopupFixture() {
        window.FocusEdit();
        popup.Clear();
        for (const char16_t* entry : {u" first", u" second entry", u" third"}) {
            popup.Add(entry, false);
        }
        // Index 1 selects the second entry, the second row the drawing test reads.
        popup.SetSelected(1);
        popup.Open(600, 150);
        popup.Repaint();
        testing::PumpMessagesFor(std::chrono::milliseconds(200));  // time to steal the focus
    }
    TestEditWindow& window = SharedTestWindow(SharedWindow::kMain);
    Win32ForegroundProgram foreground;
    Win32PopupView view;
    TPopupForm popup{view};
};

TEST(Win32PopupView, ShowsTheEntriesWithoutTakingTheFocus) {
    PopupFixture fixture;
    EXPECT_EQ(testing::FocusedWindow(), fixture.window.Edit());
    // The popup must leave both the focus and the foreground with the application window.
    EXPECT_EQ(fixture.foreground.ForegroundWindow(), fixture.window.Window());

    const testing::WindowFacts facts = testing::DescribeWindow(fixture.view.Window());
    EXPECT_TRUE(facts.visible);
    EXPECT_EQ(facts.client_width, fixture.popup.ClientWidth());
    EXPECT_EQ(facts.client_height, fixture.popup.ClientHeight());
    EXPECT_EQ(facts.rect.left, 600);
    EXPECT_EQ(facts.rect.top, 150);
    EXPECT_EQ(facts.rect.right - facts.rect.left, fixture.popup.ClientWidth() + 2);
    const std::uint32_t styles =
        testing::kTopmostStyle | testing::kToolWindowStyle | testing::kNoActivateStyle;
    EXPECT_EQ(facts.extended_style & styles, styles);
    EXPECT_EQ(facts.owner, 0u);

    fixture.popup.Close();
    EXPECT_FALSE(testing::DescribeWindow(fixture.view.Window()).visible);
    EXPECT_EQ(testing::FocusedWindow(), fixture.window.Edit());
}

TEST(Win32PopupView, AClickLeavesTheFocusWithTheApplication) {
    PopupFixture fixture;
    const ScreenRect popup = testing::DescribeWindow(fixture.view.Window()).rect;
    // The middle of the popup in screen coordinates: for (600, 150)-(700, 200) it is (650, 175).
    testing::ClickAt({(popup.left + popup.right) / 2, (popup.top + popup.bottom) / 2});
    // Time for the click to be handled before the focus is checked.
    testing::PumpMessagesFor(std::chrono::milliseconds(300));
    EXPECT_EQ(testing::FocusedWindow(), fixture.window.Edit());
    EXPECT_EQ(fixture.foreground.ForegroundWindow(), fixture.window.Window());
}

TEST(Win32PopupView, DrawsThePaintingPlanInItsColours) {
    PopupFixture fixture;
    const PopupColours& colours = fixture.popup.Colours();
    const int line = fixture.popup.FontHeight();
    struct Case {
        const char* what;
        int x;
        int y;
        PopupColour colour;
    };
    // Each entry's text starts with a space, so its first columns show the background.
    const Case cases[] = {
        {"window background", 0, 0, colours.BackColour},
        {"number strip", 2, 2 + line / 2, colours.RectColour},
        {"unselected entry", 17, 2 + line / 2, colours.BackColour},
        {"selected entry", 17, 2 + line + line / 2, colours.SelectedBackColour},
    };
    // y is 2 plus half a line for the first row and one line more for the second: with a font
    // height of 16 that is 10 and 26.
    for (const Case& c : cases) {
        const std::optional<std::uint32_t> pixel =
            testing::PixelAt(fixture.view.Window(), c.x, c.y);
        // GTEST_SKIP returns from the test, so the first unreadable pixel skips the whole test.
        if (!pixel) {
            GTEST_SKIP() << "the window's pixels cannot be read back here";
        }
        EXPECT_EQ(*pixel, static_cast<std::uint32_t>(c.colour)) << c.what;
    }
}

TEST(Win32PopupView, MeasuresTextInItsFont) {
    Win32PopupView view;
    // Only relations are checked, not sizes in pixels: the empty text is 0 wide and six letters
    // are wider than three.
    EXPECT_GT(view.FontHeight(), 0);
    EXPECT_EQ(view.TextWidth(u""), 0);
    const int short_width = view.TextWidth(u"abc");
    EXPECT_GT(short_width, 0);
    EXPECT_GT(view.TextWidth(u"abcdef"), short_width);
}

}  // namespace
}  // namespace vorlin
