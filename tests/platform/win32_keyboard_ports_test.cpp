// The keyboard ports on the layout the test desktop gives (US English under Wine): the key
// map built through the system's translation functions, and text typed through the
// injector into a real EDIT control.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard/key_map.h"
#include "keyboard/key_typer.h"
#include "platform/win32/win32_event_pump.h"
#include "platform/win32/win32_foreground_program.h"
#include "platform/win32/win32_held_modifier_keys.h"
#include "platform/win32/win32_key_injector.h"
#include "platform/win32/win32_key_translator.h"
#include "platform/win32_test_desktop.h"

namespace vorlin {
namespace {

using Modifiers = std::vector<std::uint8_t>;

// A function-local static, built on first call and then shared by every test, so all of them read
// one layout.
Win32KeyTranslator& Layout() {
    static Win32KeyTranslator layout;
    return layout;
}

// Built once from the shared translator. Calling Layout() here ensures the translator exists
// before the map reads it.
const TKMKeyMap& KeyMap() {
    static const TKMKeyMap map(Layout());
    return map;
}

// The tests that rely on particular virtual-key codes run only under this layout name and skip
// under any other.
bool IsUsLayout() {
    return Layout().LayoutName() == u"00000409";
}

TEST(Win32KeyTranslator, NamesTheLayoutInEightHexadecimalDigits) {
    const std::u16string& name = Layout().LayoutName();
    ASSERT_EQ(name.size(), 8u);
    for (const char16_t digit : name) {
        EXPECT_TRUE((digit >= u'0' && digit <= u'9') || (digit >= u'A' && digit <= u'F') ||
                    (digit >= u'a' && digit <= u'f'));
    }
}

TEST(Win32KeyMap, FindsTheKeysOfTheUsLayout) {
    if (!IsUsLayout()) {
        GTEST_SKIP() << "the desktop's keyboard layout is not US English";
    }
    // Virtual key 'A' (0x41) and scan code 0x1E must map to each other in both directions.
    EXPECT_EQ(Layout().MapVirtualKey('A', KeyTranslator::kVirtualKeyToScanCode), 0x1Eu);
    EXPECT_EQ(Layout().MapVirtualKey(0x1E, KeyTranslator::kScanCodeToVirtualKey), 0x41u);
    struct Case {
        char16_t character;
        KeyOfChar key;
    };
    // Each case gives the virtual key and whether Shift is needed. For example, '!' shares key
    // 0x31 with '1' but needs Shift.
    const Case cases[] = {
        {u'A', {0x41, true}}, {u'a', {0x41, false}}, {u'1', {0x31, false}},
        {u'!', {0x31, true}}, {u'*', {0x38, true}},  {u' ', {0x20, false}},
        {u'?', {0xBF, true}}, {u'~', {0xC0, true}},  {u'"', {0xDE, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyMap().FindKeyOfChar(c.character), c.key)
            << "character " << static_cast<int>(c.character);
    }
    // This layout has no key for é and no dead keys, so a character it lacks gets no key at all.
    EXPECT_EQ(KeyMap().FindKeyOfChar(u'\u00E9'), std::nullopt);
    EXPECT_TRUE(KeyMap().DeadKeys().empty());
}

TEST(Win32KeyMap, DecodesTheAKeyInTheColumnsOfItsModifiers) {
    if (!IsUsLayout()) {
        GTEST_SKIP() << "the desktop's keyboard layout is not US English";
    }
    // The slot found by virtual key 'A' supplies the scan code that ToUnicode needs.
    const std::uint32_t scan_code = KeyMap().Slot('A')->ScanCode();
    struct Case {
        TKMShiftState column;
        char16_t character;
    };
    const Case cases[] = {
        {TKMShiftState::Base, u'a'},
        {TKMShiftState::Shift, u'A'},
        {TKMShiftState::Ctrl, u'\x01'},
    };
    for (const Case& c : cases) {
        // Reset for each case. None of these columns may leave a dead key pending, and the Ctrl
        // column gives control code 1.
        bool dead_key_waiting = false;
        EXPECT_EQ(KeyMap().ToUnicode('A', scan_code, c.column, 0, dead_key_waiting), c.character)
            << "column " << static_cast<int>(c.column);
        EXPECT_FALSE(dead_key_waiting);
    }
}

TEST(Win32HeldModifierKeys, CountsOnlyTheKeysTheUserPressed) {
    struct Keystroke {
        std::uint32_t virtual_key;
        bool key_down;
        bool injected;
    };
    struct Case {
        const char* what;
        std::vector<Keystroke> keystrokes;
        Modifiers held;
    };
    // Per the cases: an injected release does not undo the user's press, and an injected press
    // never counts. Generic Shift and Menu count as the left keys. The result comes in one fixed
    // order whatever the press order, and 'A' and Caps Lock are ignored.
    const Case cases[] = {
        {"a press", {{kVkLeftShift, true, false}}, {kVkLeftShift}},
        {"our release after the user's press",
         {{kVkLeftShift, true, false}, {kVkLeftShift, false, true}},
         {kVkLeftShift}},
        {"the user's release",
         {{kVkRightControl, true, false}, {kVkRightControl, false, false}},
         {}},
        {"an injected press", {{kVkLeftMenu, true, true}}, {}},
        {"generic codes, as the left keys",
         {{kVkShift, true, false}, {kVkMenu, true, false}},
         {kVkLeftShift, kVkLeftMenu}},
        {"all eight, in their fixed order",
         {{kVkRightWindows, true, false},
          {kVkLeftWindows, true, false},
          {kVkRightMenu, true, false},
          {kVkLeftMenu, true, false},
          {kVkRightControl, true, false},
          {kVkLeftControl, true, false},
          {kVkRightShift, true, false},
          {kVkLeftShift, true, false}},
         {kVkLeftShift, kVkRightShift, kVkLeftControl, kVkRightControl, kVkLeftMenu, kVkRightMenu,
          kVkLeftWindows, kVkRightWindows}},
        {"keys that are no modifiers", {{'A', true, false}, {kVkCapital, true, false}}, {}},
    };
    for (const Case& c : cases) {
        // A fresh tracker per case, so no press carries over.
        Win32HeldModifierKeys held;
        for (const Keystroke& keystroke : c.keystrokes) {
            held.Observe(keystroke.virtual_key, keystroke.key_down, keystroke.injected);
        }
        EXPECT_EQ(held.HeldModifiers(), c.held) << c.what;
    }
}

TEST(Win32HeldModifierKeys, ResynchronisingForgetsAReleaseThatWentUnseen) {
    Win32HeldModifierKeys held;
    held.Observe(kVkLeftShift, true, false);  // let go of while the hook was stopped
    held.Resynchronise();                     // the test desktop holds no key
    EXPECT_EQ(held.HeldModifiers(), Modifiers{});
}

// A modifier key held down as the user's finger would, let go of whatever the test's
// outcome. The hook would report the press; the test tells the tracker itself.
class HeldKey {
  public:
    HeldKey(Win32KeyInjector& injector, Win32HeldModifierKeys& held, std::uint8_t virtual_key)
        : injector_(injector), virtual_key_(virtual_key) {
        // The third argument is false for this press and true for the release in the destructor.
        // The press is injected first, and only then is the tracker told of it as the user's own,
        // with injected false.
        injector_.SendKey(virtual_key_, ScanCode(), false);
        held.Observe(virtual_key_, true, false);
    }
    // Runs however the test's checks turn out. Copying is deleted, so each key is released once.
    ~HeldKey() { injector_.SendKey(virtual_key_, ScanCode(), true); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

  private:
    std::uint8_t ScanCode() const {
        return static_cast<std::uint8_t>(KeyMap().Slot(virtual_key_)->ScanCode());
    }
    Win32KeyInjector& injector_;
    std::uint8_t virtual_key_;
};

// A window whose empty EDIT control has the keyboard focus, and a typer with no pauses.
struct TypingFixture {
    // The window is shared and keeps its text between fixtures, so it is emptied and focused
    // before each use.
    TypingFixture() {
        window.ClearText();
        window.FocusEdit();
    }
    testing::TestEditWindow& window = testing::SharedTestWindow(testing::SharedWindow::kMain);
    Win32KeyInjector injector;
    Win32EventPump pump;
    Win32HeldModifierKeys held;
    // The last argument returns 0, the pause between keystrokes. Declared last, the typer is built
    // after the injector, pump and tracker it refers to.
    KeyTyper typer{KeyMap(), injector, pump, held, [] { return 0; }};
};

TEST(Win32KeyInjector, TypesTextIntoTheFocusedEditControl) {
    TypingFixture typing;
    // Injected keys reach whatever has focus, so the test stops unless this window is in front and
    // its EDIT control holds the focus.
    ASSERT_EQ(Win32ForegroundProgram().ForegroundWindow(), typing.window.Window());
    ASSERT_EQ(testing::FocusedWindow(), typing.window.Edit());
    struct Case {
        const char* what;
        std::u16string text;
        std::u16string text_so_far;
    };
    // text_so_far accumulates across cases, because the control is not cleared between them; the
    // cases must stay in this order. The third case expects 2 + 2 + 4 = 8 characters.
    const Case cases[] = {
        {"capital and small letter, by their key", u"Aa", u"Aa"},
        {"what the layout lacks, as Unicode input", u"\u00E9\u20AC", u"Aa\u00E9\u20AC"},
        {"CR LF: Enter breaks the line, code 10 types nothing", u"x\r\ny", u"Aa\u00E9\u20ACx\r\ny"},
    };
    for (const Case& c : cases) {
        typing.typer.TypeText(c.text);
        // Typing arrives through messages. Pumping until the length is reached, then comparing the
        // exact text, catches both missing and wrong characters.
        EXPECT_TRUE(testing::PumpMessagesUntil([&] {
            return typing.window.Text().size() >= c.text_so_far.size();
        })) << c.what;
        EXPECT_EQ(typing.window.Text(), c.text_so_far) << c.what;
    }
}

TEST(Win32KeyInjector, AModifierTheUserHoldsNeitherChangesTheTextNorStaysReleased) {
    struct Case {
        const char* what;
        std::uint8_t modifier;
    };
    // Right Shift is left out: Wine turns every injected right Shift into a left one.
    const Case cases[] = {
        {"left Shift", kVkLeftShift},
        {"right Ctrl, an extended key", kVkRightControl},
        {"right Alt, an extended key", kVkRightMenu},
    };
    for (const Case& c : cases) {
        // A new fixture clears the control for each case, so each one expects exactly "ab".
        TypingFixture typing;
        {
            // Kept in an inner scope so the destructor's release comes before the check after it.
            const HeldKey modifier(typing.injector, typing.held, c.modifier);
            typing.typer.TypeText(u"ab");
            EXPECT_TRUE(testing::PumpMessagesUntil([&] {
                return typing.window.Text().size() >= 2;
            })) << c.what;
            // Lower case shows the held modifier did not reach the typed keys.
            EXPECT_EQ(typing.window.Text(), u"ab") << c.what;
            // IsKeyDown reads the system's key state. The typer must have put the user's key back
            // down after typing.
            EXPECT_TRUE(testing::IsKeyDown(c.modifier)) << c.what << " was not pressed again";
        }
        // The release from HeldKey's destructor must bring the key up, and waiting for it keeps
        // the next case from starting with a key held.
        EXPECT_TRUE(testing::PumpMessagesUntil([&] { return !testing::IsKeyDown(c.modifier); }))
            << c.what;
    }
}

}  // namespace
}  // namespace vorlin
