// The X11 keyboard pieces against a real X server: scripts/with-xvfb.sh starts a virtual one.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "keyboard/key_map.h"
#include "keyboard/key_typer.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_key_injector.h"
#include "platform/x11/x11_key_recorder.h"
#include "platform/x11/x11_popup_key_grabs.h"
#include "platform/x11/xkb_key_translator.h"
#include "platform/x11_test_desktop.h"
#include "support/text_literals.h"

namespace vorlin {
namespace {

using namespace std::chrono_literals;
using testing::U;
using testing::X11OtherClient;
using testing::X11TextWindow;

constexpr unsigned kShiftMask = 1;
constexpr unsigned kLockMask = 2;
// Bits of the X core protocol's modifier state (Shift, Lock, Control), used below to read a
// recorded event's modifier_state and to ask the grabs which key combinations they take.
constexpr unsigned kControlMask = 4;
// The keysym that the other client writes onto a keycode, either to make a keymap change or to
// give a spare keycode to a key.
constexpr std::uint32_t kKeysymB = 0x62;

// The typing operations' pause: none, and pending events handled between keystrokes.
class ConnectionPump final : public EventPump {
  public:
    // Only a reference is kept, so the connection must outlive the pump.
    explicit ConnectionPump(X11Connection& connection) : connection_(connection) {}
    // Lets the connection handle what has arrived between keystrokes, so notifications such as
    // keymap changes are handled while the typer is still typing.
    void ProcessPendingEvents() override { connection_.ProcessPendingEvents(); }
    // Blocks the thread for the whole time: no events are handled during this pause.
    void Sleep(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

  private:
    X11Connection& connection_;
};

// What the program builds on its main connection: the layout, the key map over it, and the
// injector with the typing operations.
struct Keyboard {
    // Members are built in declaration order, so map and injector get an already built translator,
    // and typer gets references to map, injector, pump and held_modifiers after each of them
    // exists; reordering the fields would hand out references to unbuilt objects.
    explicit Keyboard(X11Connection& connection, SpareKeycodes::Timing timing = {})
        : translator(XkbKeyTranslator::FromServer(connection)),
          map(*translator),
          injector(connection, *translator, timing),
          pump(connection),
          typer(map, injector, pump, held_modifiers, [] { return 0; }) {
        // Every key event the injector makes is appended to generated, which tests compare with
        // what the recorder saw. The lambda captures this, so a Keyboard must stay where it was
        // built.
        injector.SetListener(
            [this](const GeneratedKeyEvent& event) { generated.push_back(event); });
    }

    std::unique_ptr<XkbKeyTranslator> translator;
    TKMKeyMap map;
    X11KeyInjector injector;
    ConnectionPump pump;
    NoHeldModifierKeys held_modifiers;
    KeyTyper typer;
    std::vector<GeneratedKeyEvent> generated;
};

// Keeps only keycode and press, dropping modifier state and time, so recorded events compare equal
// to the injector's reports.
std::vector<GeneratedKeyEvent> AsGenerated(const std::vector<RecordedKeyEvent>& recorded) {
    std::vector<GeneratedKeyEvent> events;
    for (const RecordedKeyEvent& event : recorded) {
        events.push_back({event.keycode, event.press});
    }
    return events;
}

// Calls ProcessPendingEvents until `done` or the time is up.
template <typename Done>
bool ProcessEventsUntil(X11Connection& connection, Done done,
                        std::chrono::milliseconds timeout = 5s) {
    // The deadline is checked only while done() is false, so a condition already true returns true
    // at once, whatever the timeout.
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        // Sync makes the server handle everything sent so far before the queue is read, so an
        // event the server has already produced is not missed; the 5 ms sleep keeps the loop from
        // spinning.
        connection.Sync();
        connection.ProcessPendingEvents();
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(X11Connection, HasTheKeyboardExtensionsAndTellsOfKeymapChanges) {
    X11Connection connection;
    EXPECT_TRUE(connection.Has(X11Extension::XTest));
    EXPECT_TRUE(connection.Has(X11Extension::Record));
    EXPECT_TRUE(connection.Has(X11Extension::Keyboard));
    EXPECT_EQ(connection.KeyboardSupportProblem(), "");
    EXPECT_GE(connection.FileDescriptor(), 0);
    EXPECT_FALSE(connection.DisplayName().empty());
    EXPECT_EQ(connection.NumLockMask(), 0x10u);  // Mod2

    int changes = 0;
    connection.SetKeyboardLayoutChangedHandler([&changes] { ++changes; });
    X11OtherClient other;
    // A keymap change of our own on a keycode of no key is no layout change.
    const unsigned spare = 8;
    // Compares the keycode's keysyms with a vector of zeros of the same length.
    ASSERT_EQ(other.KeysymsOf(spare), std::vector<std::uint32_t>(other.KeysymsOf(spare).size(), 0));
    // Set before the two changes: mapping B onto the keycode and clearing it again must not reach
    // the layout handler.
    connection.IgnoreMappingChangesOf({spare});
    other.SetKeysyms(spare, {kKeysymB, kKeysymB});
    other.SetKeysyms(spare, {0, 0});
    // Sync, then one round of processing, so any notification of those changes has arrived and
    // been handled before the count is checked.
    connection.Sync();
    connection.ProcessPendingEvents();
    EXPECT_EQ(changes, 0);

    const unsigned a = other.KeycodeOf("a");
    const std::vector<std::uint32_t> original = other.KeysymsOf(a);
    // Changing a real key's keysyms is a layout change. The original keysyms are put back
    // afterwards, so later tests on the same server find the layout unchanged.
    other.SetKeysyms(a, {kKeysymB, 0x42});
    EXPECT_TRUE(ProcessEventsUntil(connection, [&] { return changes > 0; }));
    other.SetKeysyms(a, original);
}

TEST(X11Connection, ReportsADisplayThatCannotBeOpened) {
    try {
        // The test expects nothing to be listening on display 9999: the constructor must throw
        // X11Error with the name quoted in its message.
        X11Connection connection(":9999");
        FAIL() << "no exception";
    } catch (const X11Error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open the X display \":9999\"");
    }
}

TEST(XkbKeyTranslatorFromServer, FollowsTheServersLayoutAndGroup) {
    X11Connection connection;
    // The test expects the server to start with the single layout "us", in group 0.
    const auto us = XkbKeyTranslator::FromServer(connection);
    EXPECT_EQ(us->LayoutName(), "us");
    EXPECT_EQ(us->Group(), 0u);
    EXPECT_EQ(us->KeycodeOfVirtualKey('Z'), 52u);

    // Without setxkbmap only the rest is skipped; the checks above still count.
    if (std::system("command -v setxkbmap >/dev/null") != 0) {
        GTEST_SKIP() << "setxkbmap (x11-xkb-utils) is missing";
    }
    int changes = 0;
    connection.SetKeyboardLayoutChangedHandler([&changes] { ++changes; });
    // Loading two layouts notifies the handler once. Locking group 1 from another client must
    // notify it again, and a translator built after that follows the locked group.
    ASSERT_EQ(std::system("setxkbmap -layout us,de"), 0);
    EXPECT_TRUE(ProcessEventsUntil(connection, [&] { return changes > 0; }));
    changes = 0;
    X11OtherClient other;
    other.LockGroup(1);
    EXPECT_TRUE(ProcessEventsUntil(connection, [&] { return changes > 0; }));
    const auto german = XkbKeyTranslator::FromServer(connection);
    EXPECT_EQ(german->LayoutName(), "de");
    EXPECT_EQ(german->Group(), 1u);
    EXPECT_EQ(german->KeycodeOfVirtualKey('Z'), 29u);
    TKMKeyMap map(*german);
    EXPECT_EQ(map.Slot('Q')->Text(TKMShiftState::MenuCtrl), u"@");

    // Puts back group 0 and the single us layout for the tests that follow on the same server.
    other.LockGroup(0);
    ASSERT_EQ(std::system("setxkbmap -layout us"), 0);
}

TEST(X11KeyRecorder, SeesTheKeysOfOtherClientsInOrder) {
    X11Connection connection;
    X11KeyRecorder recorder(connection);
    X11OtherClient other;
    const unsigned a = other.KeycodeOf("a");
    const unsigned shift = other.KeycodeOf("Shift_L");
    const unsigned c = other.KeycodeOf("c");

    // Before any key the notification descriptor is not readable. It becomes readable after
    // Synchronize and is drained again by TakeEvents (checked at the end).
    EXPECT_FALSE(testing::BecomesReadable(recorder.NotificationDescriptor(), 0ms));
    other.Tap(a);
    other.Press(shift);
    other.Tap(c);
    other.Release(shift);
    // Returns once the recorder holds every key event the server has handled so far, so the
    // comparison below needs no waiting.
    ASSERT_TRUE(recorder.Synchronize());
    EXPECT_TRUE(testing::BecomesReadable(recorder.NotificationDescriptor(), 0ms));
    const std::vector<RecordedKeyEvent> events = recorder.TakeEvents();
    EXPECT_EQ(AsGenerated(events),
              (std::vector<GeneratedKeyEvent>{
                  {a, true}, {a, false}, {shift, true}, {c, true}, {c, false}, {shift, false}}));
    ASSERT_EQ(events.size(), 6u);
    // events[3] is c's press, made while Shift was down; events[0] is a's press, made before
    // Shift.
    EXPECT_EQ(events[3].modifier_state & kShiftMask, kShiftMask);  // c with Shift held
    EXPECT_EQ(events[0].modifier_state & kShiftMask, 0u);
    // Event times do not go backwards from the first event to the last.
    EXPECT_LE(events[0].time, events[5].time);
    EXPECT_FALSE(testing::BecomesReadable(recorder.NotificationDescriptor(), 0ms));
    EXPECT_TRUE(recorder.TakeEvents().empty());
}

TEST(X11KeyRecorder, SynchronizeWaitsForEveryKeyTheServerHandled) {
    X11Connection connection;
    X11KeyRecorder recorder(connection);
    X11OtherClient other;
    const unsigned a = other.KeycodeOf("a");
    // Round r taps a r+1 times, and each tap is a press and a release, so exactly 2*(r+1) events
    // are expected. An event still in flight at Synchronize would make one round short and the
    // next one long.
    for (int round = 0; round < 20; ++round) {
        for (int tap = 0; tap <= round; ++tap) {
            other.Tap(a);
        }
        ASSERT_TRUE(recorder.Synchronize());
        EXPECT_EQ(recorder.TakeEvents().size(), static_cast<std::size_t>(2 * (round + 1)))
            << "round " << round;
    }
}

// Ten recorders made and destroyed one after another on one connection; each must still
// synchronise.
TEST(X11KeyRecorder, StartsAndStopsCleanly) {
    X11Connection connection;
    for (int round = 0; round < 10; ++round) {
        X11KeyRecorder recorder(connection);
        EXPECT_TRUE(recorder.Synchronize());
    }
}

class X11KeyInjectorTest : public ::testing::Test {
  protected:
    X11Connection connection;
    X11OtherClient other;
};

TEST_F(X11KeyInjectorTest, TypesTextAndReportsEveryKeyEventItGenerated) {
    X11TextWindow window;
    X11KeyRecorder recorder(connection);
    Keyboard keyboard(connection);
    // At least four spare keycodes, one more than the three characters below that go through them.
    ASSERT_GT(keyboard.injector.SpareKeycodeList().size(), 3u);

    int layout_changes = 0;
    connection.SetKeyboardLayoutChangedHandler([&layout_changes] { ++layout_changes; });

    const std::u16string text = U("Hello, World! é € 😀");
    keyboard.typer.TypeText(text);
    EXPECT_EQ(window.WaitForText(text), text);
    // The keymap changes of the spare keycodes are no new layout.
    connection.Sync();
    // Handles every notification of the spare keycodes' remapping before the count is checked.
    connection.ProcessPendingEvents();
    EXPECT_EQ(layout_changes, 0);

    ASSERT_TRUE(recorder.Synchronize());
    // The recorder's view and the injector's own report must match event for event, in order.
    EXPECT_EQ(AsGenerated(recorder.TakeEvents()), keyboard.generated);
    // Only presses on spare keycodes are collected. The layout's own keys type the ASCII, so
    // exactly é, € and 😀 must come through spare keycodes.
    std::u32string through_spare_keycodes;
    for (const GeneratedKeyEvent& event : keyboard.generated) {
        if (keyboard.injector.IsSpareKeycode(event.keycode) && event.press) {
            through_spare_keycodes += *keyboard.injector.CharacterOfSpareKeycode(event.keycode);
        }
    }
    EXPECT_EQ(through_spare_keycodes, U"é€😀");
}

TEST_F(X11KeyInjectorTest, SendsKeysByScanCodeOrVirtualKey) {
    Keyboard keyboard(connection);
    const unsigned left_shift = other.KeycodeOf("Shift_L");
    const unsigned right_shift = other.KeycodeOf("Shift_R");
    const unsigned a = other.KeycodeOf("a");
    struct Case {
        std::uint8_t virtual_key;
        std::uint8_t scan_code;
        std::vector<GeneratedKeyEvent> expected;
    };
    // The scan code here is the keycode minus 8. A scan code that names a key decides the key, as
    // in the right-shift case. A zero scan code falls back to the virtual key. Virtual key 10
    // matches no key, so nothing is sent.
    const Case cases[] = {
        {'A', static_cast<std::uint8_t>(a - 8), {{a, true}}},
        {'A', 0, {{a, true}}},                // the scan code names no key
        {kVkShift, 0, {{left_shift, true}}},  // the generic code presses the left key
        {kVkShift, static_cast<std::uint8_t>(right_shift - 8), {{right_shift, true}}},
        {kVkRightShift, 0, {{right_shift, true}}},  //
        {10, 0, {}},                                // a virtual key no key has
    };
    for (const Case& c : cases) {
        keyboard.generated.clear();
        // The third argument is false for the press and true for the release, so each case expects
        // its presses followed by the same keycodes released, in the same order.
        keyboard.injector.SendKey(c.virtual_key, c.scan_code, false);
        keyboard.injector.SendKey(c.virtual_key, c.scan_code, true);
        std::vector<GeneratedKeyEvent> expected = c.expected;
        for (const GeneratedKeyEvent& press : c.expected) {
            expected.push_back({press.keycode, false});
        }
        EXPECT_EQ(keyboard.generated, expected) << int{c.virtual_key} << " " << int{c.scan_code};
    }
}

TEST_F(X11KeyInjectorTest, TypesKeypadCharactersWhateverTheNumLockState) {
    X11TextWindow window;
    Keyboard keyboard(connection);
    const unsigned keypad_decimal = other.KeycodeOf("KP_Delete");
    const unsigned num_lock = other.KeycodeOf("Num_Lock");
    // The key map types "." with the keypad's key, which types it with Num Lock on only.
    ASSERT_EQ(keyboard.map.FindKeyOfChar(u'.'), (KeyOfChar{kVkDecimal, false}));
    const auto pressed_keypad_key = [&] {
        for (const GeneratedKeyEvent& event : keyboard.generated) {
            if (event.keycode == keypad_decimal) {
                return true;
            }
        }
        return false;
    };

    // With Num Lock off, the keypad key would not type ".", so the typer must reach it through
    // another key.
    keyboard.typer.TypeText(u"1.5");  // Num Lock is off
    EXPECT_EQ(window.WaitForText(u"1.5"), u"1.5");
    EXPECT_FALSE(pressed_keypad_key());

    // The other client switches Num Lock on here and off again at the end, leaving the server's
    // state as it found it.
    other.Tap(num_lock);
    keyboard.generated.clear();
    keyboard.typer.TypeText(u".");
    EXPECT_EQ(window.WaitForText(u"1.5."), u"1.5.");
    EXPECT_TRUE(pressed_keypad_key());
    other.Tap(num_lock);
}

TEST_F(X11KeyInjectorTest, TypesLoneSurrogatesAsReplacementCharacters) {
    X11TextWindow window;
    Keyboard keyboard(connection);
    // A high surrogate followed by 'b', and a low surrogate at the very end: both are unpaired.
    keyboard.typer.TypeText(std::u16string(u"a") + char16_t{0xD83D} + u"b" + char16_t{0xDE00});
    const std::u16string expected = U("a\uFFFDb\uFFFD");
    EXPECT_EQ(window.WaitForText(expected), expected);
}

// Gives the index of the first differing code unit, or the shorter length when one string is a
// prefix of the other. For example, "abc" against "abd" gives 2.
std::size_t FirstDifference(std::u16string_view typed, std::u16string_view expected) {
    std::size_t index = 0;
    while (index < typed.size() && index < expected.size() && typed[index] == expected[index]) {
        ++index;
    }
    return index;
}

// A phrase with what the layout types and what it lacks, 200 characters long.
std::u16string FullSpeedPhrase() {
    const std::u16string piece = U("Grüße aus Köln, café für 5 € 😀 — ");
    std::u16string phrase;
    while (phrase.size() < 200) {
        phrase += piece;
    }
    // The text is cut to 200 code units. If the cut splits the emoji's surrogate pair, the high
    // surrogate left at the end becomes '.', so the phrase stays valid UTF-16.
    phrase.resize(200);
    if (IsHighSurrogate(phrase.back())) {
        phrase.back() = u'.';
    }
    return phrase;
}

TEST_F(X11KeyInjectorTest, NoCharacterIsLostOrChangedAtFullSpeed) {
    const std::u16string phrase = FullSpeedPhrase();
    // Runs twice: once with a client that handles each key at once, and once with a client that
    // spends 500 µs on each key.
    for (const std::chrono::microseconds processing_time : {0us, 500us}) {
        SCOPED_TRACE(processing_time.count());
        X11TextWindow window(processing_time);
        Keyboard keyboard(connection);
        keyboard.typer.TypeText(phrase);
        const std::u16string typed = window.WaitForText(phrase);
        EXPECT_EQ(typed, phrase) << "first difference at " << FirstDifference(typed, phrase);
    }
}

TEST_F(X11KeyInjectorTest, TypesMoreDistinctCharactersThanThereAreSpareKeycodes) {
    // A client that takes a while over each key, and a keycode reused after 100 ms (500 ms
    // in the program), to keep the test short.
    X11TextWindow window(200us);
    Keyboard keyboard(connection, {100ms, 2000ms});
    std::u16string text;
    // 300 consecutive code points from U+4E00, all distinct. Since there are fewer spare keycodes
    // than that, keycodes must be remapped and reused during the typing.
    for (char16_t character = 0x4E00; character < 0x4E00 + 300; ++character) {
        text += character;
    }
    ASSERT_LT(keyboard.injector.SpareKeycodeList().size(), 300u);
    const auto start = std::chrono::steady_clock::now();
    keyboard.typer.TypeText(text);
    const auto typing = std::chrono::steady_clock::now() - start;
    const std::u16string typed = window.WaitForText(text);
    EXPECT_EQ(typed, text) << "first difference at " << FirstDifference(typed, text);
    // Printed for information only; the duration is not checked.
    std::printf("300 distinct characters through %zu spare keycodes: %lld ms\n",
                keyboard.injector.SpareKeycodeList().size(),
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(typing).count()));
}

TEST_F(X11KeyInjectorTest, PreparedTextTypesTheSame) {
    X11TextWindow window;
    Keyboard keyboard(connection);
    const std::u16string text = U("Ça coûte 5 € — naïve 😀 façade");
    // PrepareText maps keycodes ahead of typing, as HasMappedKeycodes shows. Typing the same text
    // afterwards must give the same result.
    keyboard.injector.PrepareText(text);
    EXPECT_TRUE(keyboard.injector.HasMappedKeycodes());
    keyboard.typer.TypeText(text);
    EXPECT_EQ(window.WaitForText(text), text);
}

TEST_F(X11KeyInjectorTest, KeepsItsCharactersThroughALayoutChangeThatLeavesThem) {
    X11TextWindow window;
    Keyboard keyboard(connection);
    keyboard.typer.TypeText(U("é"));
    ASSERT_EQ(window.WaitForText(U("é")), U("é"));
    // é goes through a single spare keycode, so the first generated event is its press.
    const unsigned keycode = keyboard.generated.front().keycode;
    ASSERT_TRUE(keyboard.injector.IsSpareKeycode(keycode));

    // A layout change that leaves the keycode empty keeps the mapped character. Once another
    // client gives the keycode a keysym, the next layout change drops it from the spares, and é is
    // typed through a different keycode. The keycode is cleared again at the end.
    keyboard.injector.KeyboardLayoutChanged();  // another group, say
    EXPECT_EQ(keyboard.injector.CharacterOfSpareKeycode(keycode), U'é');

    // A new keymap that gives the keycode to a key.
    other.SetKeysyms(keycode, {kKeysymB});
    keyboard.injector.KeyboardLayoutChanged();
    EXPECT_FALSE(keyboard.injector.IsSpareKeycode(keycode));
    keyboard.generated.clear();
    keyboard.typer.TypeText(U("é"));
    EXPECT_NE(keyboard.generated.front().keycode, keycode);
    EXPECT_EQ(window.WaitForText(U("éé")), U("éé"));
    other.SetKeysyms(keycode, {0});
}

TEST_F(X11KeyInjectorTest, GivesTheSpareKeycodesBackWhenIdleAndAtTheEnd) {
    // True when every keysym of every listed keycode is zero, as the other client reads the
    // keymap.
    const auto all_empty = [this](const std::vector<unsigned>& keycodes) {
        for (const unsigned keycode : keycodes) {
            for (const std::uint32_t keysym : other.KeysymsOf(keycode)) {
                if (keysym != 0) {
                    return false;
                }
            }
        }
        return true;
    };
    X11TextWindow window;
    std::vector<unsigned> spare;
    {
        Keyboard keyboard(connection, {50ms, 200ms});
        spare = keyboard.injector.SpareKeycodeList();
        ASSERT_TRUE(all_empty(spare));
        keyboard.typer.TypeText(U("é€"));
        EXPECT_EQ(window.WaitForText(U("é€")), U("é€"));
        EXPECT_FALSE(all_empty(spare));

        // Called right after typing, so the keycodes count as just used and stay mapped. The call
        // after the 250 ms wait empties them.
        keyboard.injector.RestoreIdleKeycodes();
        EXPECT_TRUE(keyboard.injector.HasMappedKeycodes());  // just used
        std::this_thread::sleep_for(250ms);
        keyboard.injector.RestoreIdleKeycodes();
        // Makes sure the emptied keysyms have reached the server before the other client reads
        // them.
        connection.Sync();
        EXPECT_FALSE(keyboard.injector.HasMappedKeycodes());
        EXPECT_TRUE(all_empty(spare));

        // Typing after a restore maps keycodes again. Leaving the block destroys the injector,
        // which must empty them once more, as the last check shows.
        keyboard.typer.TypeText(U("ü"));
        EXPECT_EQ(window.WaitForText(U("é€ü")), U("é€ü"));
    }
    EXPECT_TRUE(all_empty(spare));
}

TEST(X11PopupKeyGrabs, KeepsPopupKeysFromTheApplicationAndLetsReplaysThrough) {
    X11Connection connection;
    X11TextWindow window;
    X11KeyRecorder recorder(connection);
    Keyboard keyboard(connection);
    X11OtherClient user;
    const unsigned tab = user.KeycodeOf("Tab");
    const unsigned num_lock = user.KeycodeOf("Num_Lock");
    const unsigned x = user.KeycodeOf("x");

    const std::vector<unsigned> popup_keys = X11PopupKeyGrabs::PopupKeycodes(*keyboard.translator);
    for (const char* name :
         {"Escape", "Return", "KP_Enter", "Tab", "Left", "Up", "Right", "Down"}) {
        EXPECT_NE(std::find(popup_keys.begin(), popup_keys.end(), user.KeycodeOf(name)),
                  popup_keys.end())
            << name;
    }
    X11PopupKeyGrabs grabs(connection, popup_keys);
    // Grab returns the keycodes it could not take; none here.
    EXPECT_EQ(grabs.Grab(), std::vector<unsigned>{});
    EXPECT_TRUE(grabs.IsGrabbed(tab));
    EXPECT_FALSE(grabs.IsGrabbed(x));
    // A modifier state of Shift and Lock still counts as the bare key, while Control does not.
    EXPECT_TRUE(grabs.Takes(tab, 0));
    EXPECT_TRUE(grabs.Takes(tab, kShiftMask | kLockMask));
    EXPECT_FALSE(grabs.Takes(tab, kControlMask));
    EXPECT_FALSE(grabs.Takes(x, 0));
    // Lets the injector send a grabbed key so that it reaches the application and not the grab.
    keyboard.injector.UseGrabs(&grabs);

    // The user's Tab goes to the grab; the recorder sees it.
    user.Tap(tab);
    // x follows Tab so that once "x" shows in the window, the window has provably received no Tab.
    user.Tap(x);
    EXPECT_EQ(window.WaitForText(u"x"), u"x");
    ASSERT_TRUE(recorder.Synchronize());
    EXPECT_EQ(AsGenerated(recorder.TakeEvents()),
              (std::vector<GeneratedKeyEvent>{{tab, true}, {tab, false}, {x, true}, {x, false}}));

    // Replayed, it reaches the window.
    keyboard.injector.SendKey(kVkTab, static_cast<std::uint8_t>(tab - 8), false);
    keyboard.injector.SendKey(kVkTab, static_cast<std::uint8_t>(tab - 8), true);
    EXPECT_EQ(window.WaitForText(u"x\t"), u"x\t");
    EXPECT_TRUE(grabs.IsGrabbed(tab));

    // While the user still holds the key, what we type does not go to the grab. (A replay
    // of the held key itself cannot be shown here: the test's "user" types through XTest's
    // own keyboard too, on which the key is down already.)
    user.Press(tab);
    keyboard.typer.TypeText(u"y");
    user.Release(tab);
    EXPECT_EQ(window.WaitForText(u"x\ty"), u"x\ty");

    // Num Lock on does not let it pass.
    user.Tap(num_lock);
    user.Tap(tab);
    user.Tap(num_lock);
    user.Tap(x);
    EXPECT_EQ(window.WaitForText(u"x\tyx"), u"x\tyx");

    // After Ungrab, the user's Tab goes to the window again.
    grabs.Ungrab();
    user.Tap(tab);
    EXPECT_EQ(window.WaitForText(u"x\tyx\t"), u"x\tyx\t");
}

TEST(X11PopupKeyGrabs, ReportsKeysAnotherProgramHolds) {
    X11Connection connection;
    X11OtherClient other;
    const unsigned escape = other.KeycodeOf("Escape");
    const unsigned tab = other.KeycodeOf("Tab");
    // Another client holds Escape, so Grab reports Escape as not taken, while Tab is still
    // grabbed.
    ASSERT_TRUE(other.GrabKey(escape));
    X11PopupKeyGrabs grabs(connection, {escape, tab});
    EXPECT_EQ(grabs.Grab(), std::vector<unsigned>{escape});
    EXPECT_FALSE(grabs.IsGrabbed(escape));
    EXPECT_TRUE(grabs.IsGrabbed(tab));
}

// Run by ctest against a server started without RECORD and XTEST.
TEST(X11ServerWithoutExtensions, ExplainsWhatIsMissing) {
    // Runs only when the environment names such a server; everywhere else the test is skipped.
    if (std::getenv("VORLIN_X_SERVER_LACKS_RECORD_AND_XTEST") == nullptr) {
        GTEST_SKIP() << "needs a server without RECORD and XTEST";
    }
    X11Connection connection;
    EXPECT_FALSE(connection.Has(X11Extension::Record));
    EXPECT_FALSE(connection.Has(X11Extension::XTest));
    EXPECT_TRUE(connection.Has(X11Extension::Keyboard));
    EXPECT_EQ(connection.KeyboardSupportProblem(),
              "The X server lacks the RECORD extension, which Vorlin needs to see keystrokes.\n"
              "The X server lacks the XTEST extension, which Vorlin needs to type text.");
    // A recorder cannot be built without RECORD and throws, naming the extension. The translator
    // still builds with the keyboard extension alone, but the injector throws without XTEST.
    try {
        X11KeyRecorder recorder(connection);
        FAIL() << "no exception";
    } catch (const X11ExtensionMissing& missing) {
        EXPECT_EQ(missing.Extension(), "RECORD");
    }
    const auto translator = XkbKeyTranslator::FromServer(connection);
    EXPECT_THROW(X11KeyInjector(connection, *translator), X11ExtensionMissing);
}

}  // namespace
}  // namespace vorlin
