// The X11 layout as the key map reads it, compiled from XKB's own layout files: no X server
// is needed.

#include "platform/x11/xkb_key_translator.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "keyboard/key_decoder.h"
#include "keyboard/key_map.h"
#include "keyboard/us_layout.h"
#include "support/text_literals.h"

namespace vorlin {
namespace {

using Column = TKMShiftState;
using testing::U;

// X keycodes are the evdev codes plus 8. The cases below write evdev codes and add this offset, so
// evdev 21 becomes keycode 29.
constexpr unsigned kKeycodeOffset = 8;

XkbLayoutNames Names(const std::string& layout, const std::string& variant = {},
                     const std::string& options = {}) {
    XkbLayoutNames names;
    names.layout = layout;
    names.variant = variant;
    names.options = options;
    return names;
}

// One translator and key map per layout, built once: the key map asks some thousands of
// questions.
struct Layout {
    std::unique_ptr<XkbKeyTranslator> translator;
    std::unique_ptr<TKMKeyMap> map;
};

// Caches by the key "layout(variant)", so "us" is stored as "us()". operator[] inserts an empty
// Layout on first use, and a null translator marks it as unbuilt. std::map entries keep their
// addresses, so returned references stay valid. A throwing FromNames leaves the empty entry
// behind, and the next call retries it.
const Layout& LayoutOf(const std::string& layout, const std::string& variant = {}) {
    static std::map<std::string, Layout> built;
    Layout& entry = built[layout + "(" + variant + ")"];
    if (!entry.translator) {
        entry.translator = XkbKeyTranslator::FromNames(Names(layout, variant));
        // The key map is built over the translator that is already stored in the same entry.
        entry.map = std::make_unique<TKMKeyMap>(*entry.translator);
    }
    return entry;
}

constexpr ModifierKeys kPlain{};
constexpr ModifierKeys kShift{false, true, true, false, false};
constexpr ModifierKeys kAltGr{true, false, false, false, true};

// A key press as the hook reports it; the modifiers default to none held.
struct Keystroke {
    std::uint32_t virtual_key;
    ModifierKeys modifiers = kPlain;
};

// Presses the keys one after the other as the keyboard hook reports them and returns the
// characters of the keystrokes the engine is told about.
std::u16string Typed(const TKMKeyMap& map, std::initializer_list<Keystroke> keystrokes) {
    // One decoder serves the whole sequence, so a dead key pressed earlier is still waiting when
    // the next key comes.
    KeyDecoder decoder(map);
    std::u16string typed;
    for (const Keystroke& keystroke : keystrokes) {
        TKbDllHookStruct record;
        record.vkCode = keystroke.virtual_key;
        // The scan code comes from the key map's slot for the virtual key, so every key in a
        // sequence must exist in the map. Only key-down messages are decoded.
        record.scanCode = map.Slot(keystroke.virtual_key)->ScanCode();
        const DecodedKeystroke decoded =
            decoder.Decode(record, kKeyDownMessage, false, keystroke.modifiers);
        // Keystrokes without key states, or with KeyChar 0 such as modifiers and pending dead
        // keys, add nothing to the result.
        if (decoded.key_states && decoded.key_states->KeyChar != 0) {
            typed += decoded.key_states->KeyChar;
        }
    }
    return typed;
}

TEST(XkbKeyTranslator, UsLayoutGivesTheKeyMapOfWindowsUsLayout) {
    // The Windows US translator supplies the reference map. The list covers editing keys, the
    // listed punctuation and keypad codes, navigation keys, and every letter, digit and keypad
    // digit.
    UsLayoutTranslator windows_us;
    const TKMKeyMap expected(windows_us);
    const TKMKeyMap& map = *LayoutOf("us").map;
    std::vector<std::uint32_t> codes = {kVkBack, kVkTab,       kVkReturn, kVkEscape, kVkSpace, 0x6A,
                                        0x6B,    0x6D,         0xBA,      0xBB,      0xBC,     0xBD,
                                        0xBE,    0xBF,         0xC0,      0xDB,      0xDC,     0xDD,
                                        0xDE,    kVkLeftShift, kVkLeft,   kVkDelete, kVkHome};
    for (std::uint32_t code = 'A'; code <= 'Z'; ++code) {
        codes.push_back(code);
    }
    for (std::uint32_t digit = 0; digit <= 9; ++digit) {
        codes.push_back('0' + digit);
        codes.push_back(kVkNumpad0 + digit);
    }
    for (const std::uint32_t code : codes) {
        SCOPED_TRACE(code);
        const TKMVirtualKey& key = *map.Slot(code);
        const TKMVirtualKey& windows_key = *expected.Slot(code);
        // The four columns without AltGr must give the same text as on Windows.
        for (const Column column : {Column::Base, Column::Shift, Column::Ctrl, Column::ShiftCtrl}) {
            EXPECT_EQ(key.Text(column), windows_key.Text(column)) << static_cast<int>(column);
        }
        // The set-1 scan codes of the keys outside the 0xE0 block are the evdev codes.
        if (!LayoutOf("us").translator->IsExtendedKey(key.ScanCode() + kKeycodeOffset)) {
            EXPECT_EQ(key.ScanCode(), windows_key.ScanCode());
        }
    }
    // The US layout types nothing with AltGr on these sample keys.
    for (const std::uint32_t code : {std::uint32_t{'Q'}, std::uint32_t{'1'}, std::uint32_t{0xDE}}) {
        EXPECT_EQ(map.Slot(code)->Text(Column::MenuCtrl), u"") << code;
    }
    EXPECT_TRUE(map.DeadKeys().empty());
}

TEST(XkbKeyTranslator, VirtualKeysMapOneToOne) {
    struct Case {
        std::string layout, variant, options;
    };
    const Case cases[] = {
        {"us", "", ""}, {"us", "intl", ""},   {"de", "", ""}, {"fr", "", ""},
        {"ru", "", ""}, {"us", "dvorak", ""}, {"gb", "", ""}, {"us", "", "ctrl:swapcaps"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout + "(" + c.variant + ") " + c.options);
        const auto translator = XkbKeyTranslator::FromNames(Names(c.layout, c.variant, c.options));
        int keys = 0;
        // For each layout, every keycode from 8 to 255 that has a virtual key must be the keycode
        // that virtual key maps back to.
        for (unsigned keycode = 8; keycode < 256; ++keycode) {
            const std::uint32_t virtual_key = translator->VirtualKeyOfKeycode(keycode);
            // Keycodes without a virtual key give 0 and are skipped. Evdev 96 shares Return's
            // virtual key, so it cannot map back to itself.
            if (virtual_key == 0 || keycode == 96 + kKeycodeOffset) {
                continue;  // keypad Enter sends Return
            }
            ++keys;
            EXPECT_EQ(translator->KeycodeOfVirtualKey(virtual_key), keycode) << virtual_key;
        }
        // Checks that the table is well filled. Letters and digits must have a keycode on every
        // layout, the Cyrillic one included.
        EXPECT_GT(keys, 100);
        for (std::uint32_t code = 'A'; code <= 'Z'; ++code) {
            EXPECT_NE(translator->KeycodeOfVirtualKey(code), 0u) << code;
        }
        for (std::uint32_t code = '0'; code <= '9'; ++code) {
            EXPECT_NE(translator->KeycodeOfVirtualKey(code), 0u) << code;
        }
    }
}

TEST(XkbKeyTranslator, LettersAndDigitsByWhatTheyTypeOtherKeysByTheirPlace) {
    struct Case {
        const char* layout;
        const char* variant;
        std::uint32_t virtual_key;
        unsigned evdev_code;
    };
    // Letters and digits take the virtual key of what they type on the layout, so QWERTZ puts Z at
    // evdev 21. Other keys keep the virtual key of their US position, and modifiers take that of
    // the key they act as.
    const Case cases[] = {
        {"us", "", 'Y', 21},
        {"de", "", 'Z', 21},        // QWERTZ
        {"de", "", 'Y', 44},        //
        {"de", "", 0xC0, 41},       // the dead circumflex where the US grave accent is
        {"fr", "", 'A', 16},        // AZERTY
        {"fr", "", 'Q', 30},        //
        {"fr", "", 'W', 44},        //
        {"fr", "", 'M', 39},        //
        {"fr", "", '1', 2},         // the digits need Shift
        {"fr", "", 0xBA, 50},       // the comma, where M is on a US keyboard
        {"us", "dvorak", 'O', 31},  //
        {"ru", "", 'Q', 16},        // no Latin letters: by place, as on Windows
        {"ru", "", 'A', 30},        //
        {"us", "", kVkLeftControl, 29},
        {"us", "", kVkCapital, 58},
        // Modifiers by what they send, wherever they sit.
        {"us", "", kVkRightMenu, 100},
        {"de", "", kVkRightMenu, 100},  // AltGr
        {"us", "", kVkLeftWindows, 125},
        {"us", "", kVkRightWindows, 126},
    };
    for (const Case& c : cases) {
        const Layout& layout = LayoutOf(c.layout, c.variant);
        EXPECT_EQ(layout.translator->KeycodeOfVirtualKey(c.virtual_key),
                  c.evdev_code + kKeycodeOffset)
            << c.layout << "(" << c.variant << ") " << c.virtual_key;
    }
    // With ctrl:swapcaps the Control virtual key follows the keysym to evdev 58, and Caps Lock
    // moves to 29.
    const auto swapped = XkbKeyTranslator::FromNames(Names("us", "", "ctrl:swapcaps"));
    EXPECT_EQ(swapped->KeycodeOfVirtualKey(kVkLeftControl), 58 + kKeycodeOffset);
    EXPECT_EQ(swapped->KeycodeOfVirtualKey(kVkCapital), 29 + kKeycodeOffset);
}

TEST(XkbKeyTranslator, IdentifiesKeysAsTheHookReportsThem) {
    struct Case {
        unsigned evdev_code;
        bool num_lock_on;
        std::optional<X11KeyIdentity> expected;
    };
    const auto identity = [](std::uint32_t virtual_key, std::uint32_t scan_code, bool extended) {
        return std::optional<X11KeyIdentity>(X11KeyIdentity{virtual_key, scan_code, extended});
    };
    // Keypad 7 (evdev 71) gives Numpad7 with Num Lock and Home without it, both non-extended. The
    // separate Home key (102) is extended. Keycodes without a key give nullopt.
    const Case cases[] = {
        {30, true, identity('A', 30, false)},
        {28, true, identity(kVkReturn, 28, false)},
        {96, true, identity(kVkReturn, 28, true)},  // keypad Enter
        {98, true, identity(0x6F, 98, true)},       // keypad /
        {71, true, identity(kVkNumpad0 + 7, 71, false)},
        {71, false, identity(kVkHome, 71, false)},  // keypad 7 without Num Lock
        {83, false, identity(kVkDelete, 83, false)},
        {102, false, identity(kVkHome, 102, true)},
        {105, true, identity(kVkLeft, 105, true)},
        {111, true, identity(kVkDelete, 111, true)},
        {42, true, identity(kVkLeftShift, 42, false)},
        {54, true, identity(kVkRightShift, 54, false)},
        {97, true, identity(kVkRightControl, 97, true)},
        {100, true, identity(kVkRightMenu, 100, true)},
        {125, true, identity(kVkLeftWindows, 125, true)},
        {0, true, std::nullopt},
        {120, true, std::nullopt},  // a keycode no key of the layout has
    };
    const XkbKeyTranslator& translator = *LayoutOf("us").translator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.evdev_code);
        const std::optional<X11KeyIdentity> found =
            translator.IdentifyKey(c.evdev_code + kKeycodeOffset, c.num_lock_on);
        // ASSERT ends the test before found or c.expected is dereferenced when only one of them
        // has a value.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            EXPECT_EQ(found->virtual_key, c.expected->virtual_key);
            EXPECT_EQ(found->scan_code, c.expected->scan_code);
            EXPECT_EQ(found->extended, c.expected->extended);
            // IsExtendedKey must agree with the flag IdentifyKey reports.
            EXPECT_EQ(translator.IsExtendedKey(c.evdev_code + kKeycodeOffset), found->extended);
        }
    }
}

TEST(XkbKeyTranslator, MapsVirtualKeysAndScanCodesAsWindowsDoes) {
    struct Case {
        std::uint32_t code;
        unsigned map_type;
        std::uint32_t expected;
    };
    constexpr unsigned kToScanCode = KeyTranslator::kVirtualKeyToScanCode;
    constexpr unsigned kToVirtualKey = KeyTranslator::kScanCodeToVirtualKey;
    // The generic Shift, Control and Alt codes turn into the scan codes of the left keys. Scan
    // codes turn back into the generic codes, right-hand keys included. Codes with no key, scan
    // code 0 and any other mapping type all give 0.
    const Case cases[] = {
        {'A', kToScanCode, 30},
        {kVkShift, kToScanCode, 42},  // the generic codes name the left keys
        {kVkControl, kToScanCode, 29},
        {kVkMenu, kToScanCode, 56},
        {kVkRightShift, kToScanCode, 54},
        {kVkReturn, kToScanCode, 28},
        {kVkPacket, kToScanCode, 0},
        {300, kToScanCode, 0},
        {30, kToVirtualKey, 'A'},
        {42, kToVirtualKey, kVkShift},  // scan codes give the generic codes
        {54, kToVirtualKey, kVkShift},
        {97, kToVirtualKey, kVkControl},
        {100, kToVirtualKey, kVkMenu},
        {96, kToVirtualKey, kVkReturn},
        {0, kToVirtualKey, 0},
        {'A', 2, 0},  // a mapping type the key map never asks for
    };
    XkbKeyTranslator& translator = *LayoutOf("us").translator;
    for (const Case& c : cases) {
        EXPECT_EQ(translator.MapVirtualKey(c.code, c.map_type), c.expected)
            << c.code << " " << c.map_type;
    }
}

TEST(XkbKeyTranslator, DeadKeysAnswerAsWindowsDoes) {
    const auto translator = XkbKeyTranslator::FromNames(Names("us", "intl"));
    const unsigned apostrophe_scan_code = translator->MapVirtualKey(0xDE, 0);
    // Builds the key state for Base or Shift. A negative result still leaves the dead key's accent
    // in the buffer, so one unit is read then.
    const auto press = [&](std::uint32_t virtual_key, bool shift = false) {
        TKMKeyMap::KeyState state = TKMKeyMap::BuildKeyState(shift ? Column::Shift : Column::Base);
        std::array<char16_t, 16> buffer{};
        const int written =
            translator->ToUnicode(virtual_key, translator->MapVirtualKey(virtual_key, 0), state,
                                  buffer.data(), static_cast<int>(buffer.size()));
        return std::make_pair(
            written,
            std::u16string(buffer.data(), written < 0 ? 1 : static_cast<std::size_t>(written)));
    };
    // The apostrophe key must exist in us(intl) for the dead-key presses below to mean anything.
    ASSERT_NE(apostrophe_scan_code, 0u);

    // A dead key writes its accent and returns -1, and the translator then waits for the next key.
    EXPECT_EQ(press(0xDE), std::make_pair(-1, std::u16string(u"\u00B4")));
    EXPECT_TRUE(translator->DeadKeyWaiting());
    // Shift and Left type nothing and return 0 without ending the wait. Shift+E then completes the
    // pair and returns 1.
    EXPECT_EQ(press(kVkLeftShift, true), std::make_pair(0, std::u16string()));
    EXPECT_EQ(press(kVkLeft), std::make_pair(0, std::u16string()));
    EXPECT_TRUE(translator->DeadKeyWaiting());  // keys that type nothing leave it waiting
    EXPECT_EQ(press('E', true), std::make_pair(1, std::u16string(u"\u00C9")));
    EXPECT_FALSE(translator->DeadKeyWaiting());

    // Each check starts from a fresh dead key. A key without a pair returns the accent and its own
    // character (2), and a second dead press types the accent once. Space types the plain
    // apostrophe rather than the accent.
    press(0xDE);
    EXPECT_EQ(press('Q'), std::make_pair(2, std::u16string(u"\u00B4q")));  // no such pair
    press(0xDE);
    EXPECT_EQ(press(0xDE), std::make_pair(1, std::u16string(u"\u00B4")));
    press(0xDE);
    EXPECT_EQ(press(kVkSpace), std::make_pair(1, std::u16string(u"'")));
    // The plain a shows that the Space ended the dead key.
    EXPECT_EQ(press('A'), std::make_pair(1, std::u16string(u"a")));
}

TEST(XkbKeyTranslator, UsInternationalKeyMapCombinesDeadKeys) {
    const TKMKeyMap& map = *LayoutOf("us", "intl").map;
    struct Column_ {
        std::uint32_t code;
        Column column;
        std::u16string text;
        bool dead;
    };
    // The apostrophe, grave and Shift+6 columns are dead. AltGr (MenuCtrl) gives a plain
    // apostrophe and letters such as ä, which are not dead.
    const Column_ columns[] = {
        {0xDE, Column::Base, u"\u00B4", true}, {0xDE, Column::Shift, u"\u00A8", true},
        {0xC0, Column::Base, u"`", true},      {0xC0, Column::Shift, u"~", true},
        {'6', Column::Shift, u"^", true},      {0xDE, Column::MenuCtrl, u"'", false},
        {'Q', Column::MenuCtrl, u"ä", false},  {'Q', Column::ShiftMenuCtrl, u"Ä", false},
    };
    for (const Column_& c : columns) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(map.Slot(c.code)->Text(c.column), c.text);
        EXPECT_EQ(map.Slot(c.code)->IsDeadKey(c.column), c.dead);
    }

    struct Sequence {
        const char* what;
        std::initializer_list<Keystroke> keys;
        std::u16string expected;
    };
    // Typed runs each sequence through KeyDecoder, so dead keys combine across the Shift press in
    // between. For ' then q, which has no combined character, nothing is collected from those two
    // keystrokes and only the later a appears.
    const Sequence sequences[] = {
        {"' e", {{0xDE}, {'E'}}, U("é")},
        {"' Shift E", {{0xDE}, {kVkLeftShift, kShift}, {'E', kShift}}, U("É")},
        {"` a", {{0xC0}, {'A'}}, U("à")},
        {"\" u", {{0xDE, kShift}, {'U'}}, U("ü")},
        {"^ o", {{'6', kShift}, {'O'}}, U("ô")},
        {"' Space", {{0xDE}, {kVkSpace}}, u"'"},
        {"\" Space", {{0xDE, kShift}, {kVkSpace}}, u"\""},
        {"` Space", {{0xC0}, {kVkSpace}}, u"`"},
        {"' q, then a", {{0xDE}, {'Q'}, {'A'}}, u"a"},
        {"AltGr+q", {{'Q', kAltGr}}, U("ä")},
    };
    for (const Sequence& sequence : sequences) {
        EXPECT_EQ(Typed(map, sequence.keys), sequence.expected) << sequence.what;
    }

    // Characters that sit on dead keys are typed as Unicode input.
    EXPECT_EQ(map.FindKeyOfChar(u'\''), std::nullopt);
    EXPECT_EQ(map.FindKeyOfChar(u'`'), std::nullopt);
    // Plain characters map to their key and whether Shift is needed; here @ is Shift+2.
    EXPECT_EQ(map.FindKeyOfChar(u'a'), (KeyOfChar{'A', false}));
    EXPECT_EQ(map.FindKeyOfChar(u'@'), (KeyOfChar{'2', true}));
}

TEST(XkbKeyTranslator, GermanKeyMapHasAltGrAndDeadKeys) {
    // German must show QWERTZ scan codes (Z at 21, Y at 44), AltGr characters in the MenuCtrl
    // column, and a dead circumflex at the key of the US grave accent.
    const Layout& german = LayoutOf("de");
    const TKMKeyMap& map = *german.map;
    EXPECT_EQ(german.translator->LayoutName(), "de");
    EXPECT_EQ(map.Slot('Q')->Text(Column::MenuCtrl), u"@");
    EXPECT_EQ(map.Slot('E')->Text(Column::MenuCtrl), U("€"));
    EXPECT_EQ(map.Slot('Z')->Text(Column::Base), u"z");
    EXPECT_EQ(map.Slot('Z')->ScanCode(), 21u);
    EXPECT_EQ(map.Slot('Y')->ScanCode(), 44u);
    EXPECT_EQ(map.Slot(0xC0)->Text(Column::Base), u"^");
    EXPECT_TRUE(map.Slot(0xC0)->IsDeadKey(Column::Base));

    struct Sequence {
        const char* what;
        std::initializer_list<Keystroke> keys;
        std::u16string expected;
    };
    // The acute and grave accents sit on one key, unshifted and shifted, and Shift+7 types /.
    const Sequence sequences[] = {
        {"AltGr+Q", {{'Q', kAltGr}}, u"@"}, {"^ e", {{0xC0}, {'E'}}, U("ê")},
        {"´ e", {{0xBB}, {'E'}}, U("é")},   {"` a", {{0xBB, kShift}, {'A'}}, U("à")},
        {"z y", {{'Z'}, {'Y'}}, u"zy"},     {"Shift+7", {{'7', kShift}}, u"/"},
    };
    for (const Sequence& sequence : sequences) {
        EXPECT_EQ(Typed(map, sequence.keys), sequence.expected) << sequence.what;
    }
    // FindKeyOfChar answers only for characters reachable without AltGr and not on a dead key;
    // everything else goes as Unicode input.
    EXPECT_EQ(map.FindKeyOfChar(u'z'), (KeyOfChar{'Z', false}));
    EXPECT_EQ(map.FindKeyOfChar(u'/'), (KeyOfChar{'7', true}));
    EXPECT_EQ(map.FindKeyOfChar(u'\u00DF'), (KeyOfChar{0xBD, false}));  // ß
    EXPECT_EQ(map.FindKeyOfChar(u'@'), std::nullopt);                   // AltGr only: Unicode input
    EXPECT_EQ(map.FindKeyOfChar(u'^'), std::nullopt);                   // on a dead key
}

TEST(XkbKeyTranslator, FrenchKeyMapHasAzertyLettersAndShiftedDigits) {
    const TKMKeyMap& map = *LayoutOf("fr").map;
    struct Case {
        char16_t character;
        std::optional<KeyOfChar> key;
        std::uint32_t scan_code;
    };
    // AZERTY letters come with their scan codes. The digits need Shift, while & and é sit
    // unshifted on the digit keys.
    const Case cases[] = {
        {u'a', KeyOfChar{'A', false}, 16},     {u'q', KeyOfChar{'Q', false}, 30},
        {u'm', KeyOfChar{'M', false}, 39},     {u'1', KeyOfChar{'1', true}, 2},
        {u'0', KeyOfChar{'0', true}, 11},      {u'&', KeyOfChar{'1', false}, 2},
        {u'\u00E9', KeyOfChar{'2', false}, 3},  // é
        {u',', KeyOfChar{0xBA, false}, 50},    {u';', KeyOfChar{0xBC, false}, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.character));
        // ASSERT ends the test on a mismatch before c.key is dereferenced for the scan-code check.
        ASSERT_EQ(map.FindKeyOfChar(c.character), c.key);
        EXPECT_EQ(map.Slot(c.key->code)->ScanCode(), c.scan_code);
    }
    struct Sequence {
        const char* what;
        std::initializer_list<Keystroke> keys;
        std::u16string expected;
    };
    // The circumflex/diaeresis key combines in both its unshifted and shifted columns. AltGr+0
    // types @ and Shift+1 types the digit.
    const Sequence sequences[] = {
        {"^ e", {{0xDB}, {'E'}}, U("ê")},
        {"¨ i", {{0xDB, kShift}, {'I'}}, U("ï")},
        {"AltGr+0", {{'0', kAltGr}}, u"@"},
        {"Shift+1", {{'1', kShift}}, u"1"},
    };
    for (const Sequence& sequence : sequences) {
        EXPECT_EQ(Typed(map, sequence.keys), sequence.expected) << sequence.what;
    }
}

TEST(XkbKeyTranslator, NamesTheLayoutAndRejectsUnknownOnes) {
    // LayoutName joins the layout and variant as layout(variant).
    EXPECT_EQ(LayoutOf("us", "intl").translator->LayoutName(), "us(intl)");
    // With two comma-separated layouts, group index 1 picks the second, de(nodeadkeys), whose Z
    // sits at evdev 21.
    const auto second = XkbKeyTranslator::FromNames(Names("us,de", ",nodeadkeys"), 1);
    EXPECT_EQ(second->LayoutName(), "de(nodeadkeys)");
    EXPECT_EQ(second->Group(), 1u);
    EXPECT_EQ(second->KeycodeOfVirtualKey('Z'), 21 + kKeycodeOffset);

    // An unknown layout, or a group index past the layouts given, throws invalid_argument.
    EXPECT_THROW(XkbKeyTranslator::FromNames(Names("no-such-layout")), std::invalid_argument);
    EXPECT_THROW(XkbKeyTranslator::FromNames(Names("us"), 1), std::invalid_argument);
}

}  // namespace
}  // namespace vorlin
