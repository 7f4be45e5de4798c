#include "keyboard/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard/dead_key_layout.h"

namespace vorlin {
namespace {

const TKMKeyMap& DeadKeyMap() {
    static testing::DeadKeyLayout layout;
    static const TKMKeyMap map(layout);
    return map;
}

constexpr ModifierKeys kNoModifiers;
constexpr ModifierKeys kLeftShift{false, true, true, false, false};

// Feeds keystrokes of the dead-key layout to a decoder as the hook reports them.
struct DecoderFixture {
    DecodedKeystroke Press(std::uint32_t code, const ModifierKeys& modifiers = kNoModifiers) {
        return decoder.Decode(Record(code), kKeyDownMessage, false, modifiers);
    }
    DecodedKeystroke Release(std::uint32_t code, const ModifierKeys& modifiers = kNoModifiers) {
        return decoder.Decode(Record(code), kKeyUpMessage, false, modifiers);
    }
    static TKbDllHookStruct Record(std::uint32_t code) {
        TKbDllHookStruct record;
        record.vkCode = code;
        record.scanCode = DeadKeyMap().Slot(code)->ScanCode();
        return record;
    }
    // The characters of the events raised, "-" for a keystroke that raised none.
    std::u16string Raised(const std::vector<DecodedKeystroke>& keystrokes) const {
        std::u16string raised;
        for (const DecodedKeystroke& keystroke : keystrokes) {
            raised += keystroke.key_states ? keystroke.key_states->KeyChar : u'-';
        }
        return raised;
    }

    KeyDecoder decoder{DeadKeyMap()};
};

TEST(KeyDecoder, CountsConsecutivePressesExceptTheSpaceBar) {
    DecoderFixture fixture;
    std::vector<int> counts;
    std::vector<bool> repeated;
    for (const DecodedKeystroke& keystroke :
         {fixture.Press('A'), fixture.Press('A'), fixture.Press('A'), fixture.Release('A'),
          fixture.Press('B'), fixture.Press(kVkSpace), fixture.Press('B')}) {
        counts.push_back(keystroke.key_states->RepeatCount);
        repeated.push_back(keystroke.key_states->KeyRepeated);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0, 1, 0, 1}));
    EXPECT_EQ(repeated, (std::vector<bool>{true, true, true, false, true, false, true}));
}

TEST(KeyDecoder, DecodesInTheColumnOfTheModifiersHeld) {
    struct Case {
        const char* what;
        ModifierKeys modifiers;
        std::uint32_t code;
        char16_t expected;
    };
    const Case cases[] = {
        {"no modifier", kNoModifiers, 'A', u'a'},
        {"Alt alone types the plain character", {false, false, false, false, true}, 'A', u'a'},
        {"Shift with Alt types the shifted one", {false, true, true, false, true}, 'A', u'A'},
        {"AltGr", {true, false, false, false, true}, 'Q', u'@'},
        {"Ctrl", {true, false, false, false, false}, 'A', u'\x01'},
        {"Shift and Ctrl", {true, true, false, true, false}, '6', u'\x1E'},
        {"Shift, Ctrl and Alt", {true, true, true, false, true}, 'Q', u'\0'},
    };
    for (const Case& c : cases) {
        DecoderFixture fixture;
        const DecodedKeystroke keystroke = fixture.Press(c.code, c.modifiers);
        ASSERT_TRUE(keystroke.key_states) << c.what;
        EXPECT_EQ(keystroke.key_states->KeyChar, c.expected) << c.what;
    }
}

TEST(KeyDecoder, CopiesTheRecordAndTheModifiers) {
    DecoderFixture fixture;
    TKbDllHookStruct record = DecoderFixture::Record(kVkRight);
    record.flags = kExtendedKeyFlag | kInjectedKeyFlag;
    record.time = 1234;
    record.dwExtraInfo = 77;

    // Shift not held: the sides say nothing, whatever the platform sampled.
    const ModifierKeys sides_without_shift{true, false, true, true, true};
    DecodedKeystroke keystroke =
        fixture.decoder.Decode(record, kSystemKeyDownMessage, true, sides_without_shift);
    ASSERT_TRUE(keystroke.key_states);
    const TKeyStates& states = *keystroke.key_states;
    EXPECT_TRUE(states.KeyDown);
    EXPECT_TRUE(states.CtrlDown);
    EXPECT_TRUE(states.AltDown);
    EXPECT_FALSE(states.ShiftDown);
    EXPECT_FALSE(states.LShiftDown);
    EXPECT_FALSE(states.RShiftDown);
    EXPECT_TRUE(states.ExtendedKey);
    EXPECT_FALSE(states.DeadKey);
    EXPECT_FALSE(states.MenuKey);
    EXPECT_EQ(states.keyinfo.time, 1234u);
    EXPECT_EQ(states.keyinfo.dwExtraInfo, 77u);
    EXPECT_TRUE(keystroke.blocked);
    EXPECT_TRUE(keystroke.injected);
    EXPECT_FALSE(keystroke.shift_down);

    keystroke = fixture.decoder.Decode(record, kSystemKeyUpMessage, false, kLeftShift);
    EXPECT_FALSE(keystroke.key_states->KeyDown);
    EXPECT_TRUE(keystroke.key_states->LShiftDown);
    EXPECT_FALSE(keystroke.key_states->RShiftDown);
    EXPECT_TRUE(keystroke.shift_down);
    EXPECT_FALSE(keystroke.blocked);
    EXPECT_FALSE(fixture.decoder.Decode(record, 0x0102, false, kNoModifiers).key_states->KeyDown);
}

TEST(KeyDecoder, RaisesOneEventForADeadKeyAndItsBaseKey) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint32_t, bool>> presses;  // key, pressed (else released)
        std::u16string raised;
    };
    const Case cases[] = {
        {"dead key, letter",
         {{0xC0, true}, {0xC0, false}, {'A', true}, {'A', false}},
         u"--\u00E0a"},
        {"dead key, no combination",
         {{0xC0, true}, {'Q', true}, {'Q', false}},
         std::u16string(u"-\0q", 3)},
        {"dead key, arrow",
         {{0xC0, true}, {kVkLeft, true}, {'A', true}},
         std::u16string(u"-\0a", 3)},
    };
    for (const Case& c : cases) {
        DecoderFixture fixture;
        std::vector<DecodedKeystroke> keystrokes;
        for (const auto& [code, pressed] : c.presses) {
            keystrokes.push_back(pressed ? fixture.Press(code) : fixture.Release(code));
        }
        EXPECT_EQ(fixture.Raised(keystrokes), c.raised) << c.what;
        EXPECT_FALSE(fixture.decoder.DeadKeyWaiting()) << c.what;
    }
}

TEST(KeyDecoder, KeepsADeadKeyWaitingWhileShiftIsPressedForACapital) {
    DecoderFixture fixture;
    std::vector<DecodedKeystroke> keystrokes;
    keystrokes.push_back(fixture.Press(0xC0));
    EXPECT_TRUE(fixture.decoder.DeadKeyWaiting());
    EXPECT_EQ(fixture.decoder.WaitingDeadChar(), u'`');
    keystrokes.push_back(fixture.Release(0xC0));
    keystrokes.push_back(fixture.Press(kVkLeftShift, kLeftShift));
    EXPECT_TRUE(fixture.decoder.DeadKeyWaiting());
    EXPECT_EQ(fixture.decoder.WaitingDeadChar(), u'`');
    keystrokes.push_back(fixture.Press('A', kLeftShift));
    keystrokes.push_back(fixture.Release('A', kLeftShift));
    keystrokes.push_back(fixture.Release(kVkLeftShift));
    EXPECT_EQ(fixture.Raised(keystrokes), std::u16string(u"---\u00C0A\0", 6));
}

TEST(KeyDecoder, TellsWhenAWindowsKeyWasSeen) {
    DecoderFixture fixture;
    EXPECT_TRUE(fixture.Press(kVkLeftWindows).windows_key_seen);
    EXPECT_TRUE(fixture.Release(kVkRightWindows).windows_key_seen);
    EXPECT_FALSE(fixture.Press('A').windows_key_seen);
}

TEST(KeyDecoder, TakesUnicodeInputFromTheScanCode) {
    DecoderFixture fixture;
    TKbDllHookStruct packet;
    packet.vkCode = kVkPacket;
    packet.scanCode = 0x20AC;
    packet.flags = kInjectedKeyFlag;
    for (const std::uint32_t message : {kKeyDownMessage, kKeyUpMessage}) {
        const DecodedKeystroke keystroke =
            fixture.decoder.Decode(packet, message, false, kNoModifiers);
        ASSERT_TRUE(keystroke.key_states);
        EXPECT_EQ(keystroke.key_states->KeyChar, u'\u20AC');
        EXPECT_TRUE(keystroke.injected);
    }

    // It is reported even while a dead key waits, and leaves that dead key waiting.
    fixture.Press(0xC0);
    const DecodedKeystroke keystroke =
        fixture.decoder.Decode(packet, kKeyDownMessage, false, kNoModifiers);
    ASSERT_TRUE(keystroke.key_states);
    EXPECT_EQ(keystroke.key_states->KeyChar, u'\u20AC');
    EXPECT_TRUE(fixture.decoder.DeadKeyWaiting());
    EXPECT_EQ(fixture.Press('E').key_states->KeyChar, u'\u00E8');
}

}  // namespace
}  // namespace vorlin
