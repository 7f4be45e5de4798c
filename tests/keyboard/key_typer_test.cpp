/*
 * Checks KeyTyper against a RecordingKeyboard that serves as its key injector, event pump and
 * source of held modifiers, so each test can read back the exact keystrokes and the order of
 * pauses and pumping. Text is pressed key by key through a TKMKeyMap, with Unicode input for
 * characters the map does not reach. Modifiers the user holds are released before typing and
 * pressed again afterwards.
 */
#include "keyboard/key_typer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard/dead_key_layout.h"
#include "keyboard/recording_keyboard.h"
#include "keyboard/us_layout.h"

namespace vorlin {
namespace {

using testing::RecordingKeyboard;
using Keys = std::vector<std::string>;

// The layout is a function-local static too, so it lives as long as the map built from it, and
// both are built once for every test.
const TKMKeyMap& UsMap() {
    static UsLayoutTranslator layout;
    static const TKMKeyMap map(layout);
    return map;
}

const TKMKeyMap& DeadKeyMap() {
    static testing::DeadKeyLayout layout;
    static const TKMKeyMap map(layout);
    return map;
}

// A typer on a recording keyboard whose pauses count up: 1, 2, 3 ... milliseconds.
struct TyperFixture {
    // The keyboard and the counter are declared before the typer, so both are constructed before
    // the typer receives them.
    explicit TyperFixture(const TKMKeyMap& map = UsMap())
        : typer(map, keyboard, keyboard, keyboard, [this] { return ++delays_asked; }) {}
    RecordingKeyboard keyboard;
    int delays_asked = 0;
    KeyTyper typer;
};

TEST(TypeText, PressesTheLayoutsKeysAndSendsTheRestAsUnicode) {
    struct Case {
        const char* what;
        const TKMKeyMap& map;
        std::u16string text;
        Keys keys;
    };
    // Shift (virtual key 0x10, scan code 0) wraps a capital letter. CR goes out as Enter, while LF
    // goes out as virtual key 0x0A with scan code 0. A character above the basic plane goes out as
    // its two surrogate units in order. Code unit 0 sends nothing. On the dead-key layout, a
    // character the layout only reaches through a dead key goes as Unicode.
    const Case cases[] = {
        {"capital, then small letter",
         UsMap(),
         u"Aa",
         {"+10/00", "+41/1E", "-41/1E", "-10/00", "+41/1E", "-41/1E"}},
        {"CR LF: Enter, then the key of code 10",
         UsMap(),
         u"\r\n",
         {"+0D/1C", "-0D/1C", "+0A/00", "-0A/00"}},
        {"Tab, Backspace, Escape",
         UsMap(),
         u"\t\b\x1B",
         {"+09/0F", "-09/0F", "+08/0E", "-08/0E", "+1B/01", "-1B/01"}},
        {"accented letter and euro sign",
         UsMap(),
         u"\u00E9\u20AC",
         {"+U+00E9", "-U+00E9", "+U+20AC", "-U+20AC"}},
        {"127 and above always as Unicode", UsMap(), u"\x7F", {"+U+007F", "-U+007F"}},
        {"beyond the basic plane: both surrogates",
         UsMap(),
         u"\U0001F600",
         {"+U+D83D", "-U+D83D", "+U+DE00", "-U+DE00"}},
        {"code unit 0 skipped",
         UsMap(),
         std::u16string(u"a\0b", 3),
         {"+41/1E", "-41/1E", "+42/30", "-42/30"}},
        {"character only on a dead key",
         DeadKeyMap(),
         u"`^",
         {"+U+0060", "-U+0060", "+U+005E", "-U+005E"}},
        {"letters still by key on a dead-key layout", DeadKeyMap(), u"e", {"+45/12", "-45/12"}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh fixture so the recording and the pause counter start empty.
        TyperFixture fixture(c.map);
        fixture.typer.TypeText(c.text);
        EXPECT_EQ(fixture.keyboard.keys, c.keys) << c.what;
    }
}

// BackSpace presses 08/0E, CursorLeft 25/4B and CursorRight 27/4D, each once per count.
TEST(TypingOperations, PressTheirKeyCountTimes) {
    TyperFixture fixture;
    fixture.typer.BackSpace(2);
    fixture.typer.CursorLeft(1);
    fixture.typer.CursorRight(1);
    EXPECT_EQ(fixture.keyboard.keys, (Keys{"+08/0E", "-08/0E", "+08/0E", "-08/0E", "+25/4B",
                                           "-25/4B", "+27/4D", "-27/4D"}));
}

TEST(TypingOperations, DoNothingAtAllWhenNothingIsToBeTyped) {
    TyperFixture fixture;
    // A held Shift is queued, yet zero or negative counts and empty or all-zero text must neither
    // ask for held modifiers nor pump, pause or press anything.
    fixture.keyboard.held_answers = {{kVkLeftShift}};
    fixture.typer.BackSpace(0);
    fixture.typer.CursorLeft(-1);
    fixture.typer.CursorRight(0);
    fixture.typer.TypeText(u"");
    fixture.typer.TypeText(std::u16string(2, u'\0'));
    EXPECT_TRUE(fixture.keyboard.timeline.empty());
    EXPECT_EQ(fixture.keyboard.held_modifier_questions, 0);
}

TEST(TypingOperations, PauseAndPumpBeforeEveryKeystroke) {
    TyperFixture text;
    text.typer.TypeText(u"Ab");
    // For text, the pause comes before the pump, and a whole Shift+A group counts as one
    // keystroke, so "b" gets the second pause.
    EXPECT_EQ(text.keyboard.timeline, (Keys{"sleep 1", "pump", "+10/00", "+41/1E", "-41/1E",
                                            "-10/00", "sleep 2", "pump", "+42/30", "-42/30"}));

    // The caret and erasing keys handle pending events first, then pause.
    TyperFixture erase;
    erase.typer.BackSpace(2);
    EXPECT_EQ(erase.keyboard.timeline,
              (Keys{"pump", "sleep 1", "+08/0E", "-08/0E", "pump", "sleep 2", "+08/0E", "-08/0E"}));
}

TEST(TypingOperations, ReleaseTheModifiersTheUserHoldsAndPressThemAgainAfterwards) {
    TyperFixture fixture;
    // Both held modifiers are released before the first key and pressed again afterwards, in the
    // same order.
    fixture.keyboard.held_answers = {{kVkLeftShift, kVkRightControl}};
    fixture.typer.TypeText(u"a");
    EXPECT_EQ(fixture.keyboard.keys,
              (Keys{"-A0/2A", "-A3/1D", "+41/1E", "-41/1E", "+A0/2A", "+A3/1D"}));
}

TEST(TypingOperations, LeaveUpAModifierTheUserLetGoOfMeanwhile) {
    TyperFixture fixture;
    // The second answer is what HeldModifiers reports after typing; only Right Control is still
    // down, so only it is pressed again.
    fixture.keyboard.held_answers = {{kVkLeftShift, kVkRightControl}, {kVkRightControl}};
    fixture.typer.BackSpace(1);
    EXPECT_EQ(fixture.keyboard.keys, (Keys{"-A0/2A", "-A3/1D", "+08/0E", "-08/0E", "+A3/1D"}));
}

TEST(TypingOperations, TypingFromAnEventHandledMeanwhileKeepsTheModifiersReleased) {
    TyperFixture fixture;
    fixture.keyboard.held_answers = {{kVkLeftShift}};
    bool typed_inside = false;
    // The first pump of the outer call comes after Shift was released; the guard stops the nested
    // call from typing again on its own pump.
    fixture.keyboard.on_pump = [&] {
        if (!typed_inside) {
            typed_inside = true;
            fixture.typer.TypeText(u"b");
        }
    };
    fixture.typer.TypeText(u"a");
    // The nested call neither releases Shift again nor restores it; only the outer call presses it
    // once at the end.
    EXPECT_EQ(fixture.keyboard.keys,
              (Keys{"-A0/2A", "+42/30", "-42/30", "+41/1E", "-41/1E", "+A0/2A"}));
}

TEST(PressKey, SendsOnePressOrReleaseOfTheSlotsKey) {
    TyperFixture fixture;
    // 'A' is virtual key 0x41. A slot of 0 sends nothing, and no pause is asked for any of these
    // calls.
    fixture.typer.PressKey('A', true);
    fixture.typer.PressKey('A', false);
    fixture.typer.PressKey(0, true);
    EXPECT_EQ(fixture.keyboard.keys, (Keys{"+41/1E", "-41/1E"}));
    EXPECT_EQ(fixture.delays_asked, 0);
}

}  // namespace
}  // namespace vorlin
