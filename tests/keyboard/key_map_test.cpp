#include "keyboard/key_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "keyboard/dead_key_layout.h"
#include "keyboard/us_layout.h"

namespace vorlin {
namespace {

using testing::DeadKeyLayout;
using Column = TKMShiftState;

const TKMKeyMap& UsMap() {
    static UsLayoutTranslator layout;
    static const TKMKeyMap map(layout);
    return map;
}

const TKMKeyMap& DeadKeyMap() {
    static DeadKeyLayout layout;
    static const TKMKeyMap map(layout);
    return map;
}

std::uint32_t ScanCodeOf(const TKMKeyMap& map, std::uint32_t code) {
    return map.Slot(code)->ScanCode();
}

TEST(KeyMapFromUsLayout, HoldsEveryKeyWithItsScanCodeAndColumns) {
    struct Case {
        std::uint32_t code;
        std::uint32_t scan_code;
        std::u16string plain, shifted, control, shift_control;
    };
    const Case cases[] = {
        {'A', 0x1E, u"a", u"A", u"\x01", u""},
        {'Z', 0x2C, u"z", u"Z", u"\x1A", u""},
        {'1', 0x02, u"1", u"!", u"", u""},
        {'6', 0x07, u"6", u"^", u"", u"\x1E"},
        {0xBD, 0x0C, u"-", u"_", u"", u"\x1F"},
        {0xDB, 0x1A, u"[", u"{", u"\x1B", u""},
        {0xDD, 0x1B, u"]", u"}", u"\x1D", u""},
        {0xDC, 0x2B, u"\\", u"|", u"\x1C", u""},
        {0xDE, 0x28, u"'", u"\"", u"", u""},
        {kVkBack, 0x0E, u"\b", u"\b", u"\x7F", u""},
        {kVkTab, 0x0F, u"\t", u"\t", u"", u""},
        {kVkReturn, 0x1C, u"\r", u"\r", u"\n", u""},
        {kVkEscape, 0x01, u"\x1B", u"\x1B", u"\x1B", u""},
        {kVkSpace, 0x39, u" ", u" ", u" ", u""},
        {kVkNumpad0 + 7, 0x47, u"7", u"", u"", u""},
        {kVkDecimal, 0x53, u".", u".", u"", u""},
        {kVkLeftShift, 0x2A, u"", u"", u"", u""},
        {kVkLeft, 0x4B, u"", u"", u"", u""},
        {kVkPacket, 0, u"", u"", u"", u""},
    };
    const TKMKeyMap& map = UsMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const TKMVirtualKey* key = map.Slot(c.code);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->VirtualKey(), c.code);
        EXPECT_EQ(key->ScanCode(), c.scan_code);
        EXPECT_EQ(key->Text(Column::Base), c.plain);
        EXPECT_EQ(key->Text(Column::Shift), c.shifted);
        EXPECT_EQ(key->Text(Column::Ctrl), c.control);
        EXPECT_EQ(key->Text(Column::ShiftCtrl), c.shift_control);
        EXPECT_EQ(key->Text(Column::MenuCtrl), u"");
        EXPECT_EQ(key->Text(Column::ShiftMenuCtrl), u"");
        EXPECT_FALSE(key->IsDeadKey(Column::Base));
    }
    EXPECT_TRUE(map.DeadKeys().empty());
    EXPECT_EQ(map.Slot(0), nullptr);
    EXPECT_NE(map.Slot(256), nullptr);
    EXPECT_EQ(map.Slot(257), nullptr);
}

TEST(KeyMapFromUsLayout, FindsTheFirstKeyThatTypesACharacter) {
    struct Case {
        char16_t character;
        std::optional<KeyOfChar> key;
    };
    const Case cases[] = {
        {u'a', KeyOfChar{'A', false}},
        {u'A', KeyOfChar{'A', true}},
        {u'1', KeyOfChar{'1', false}},
        {u'!', KeyOfChar{'1', true}},
        {u' ', KeyOfChar{kVkSpace, false}},
        {u'~', KeyOfChar{0xC0, true}},
        {u'"', KeyOfChar{0xDE, true}},
        {u'|', KeyOfChar{0xDC, true}},
        {u'\t', KeyOfChar{kVkTab, false}},
        // Keys are searched in virtual-key order: the numeric keypad's come before the
        // punctuation keys.
        {u'-', KeyOfChar{0x6D, false}},
        {u'.', KeyOfChar{kVkDecimal, false}},
        {u'_', KeyOfChar{0xBD, true}},
        // Not on the layout.
        {u'\u00E9', std::nullopt},
        {u'\u20AC', std::nullopt},
        {u'\0', std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UsMap().FindKeyOfChar(c.character), c.key) << int{c.character};
    }
}

TEST(KeyMapFromDeadKeyLayout, MarksDeadKeysAndAltGrCharacters) {
    struct Case {
        std::uint32_t code;
        Column column;
        std::u16string text;
        bool dead;
    };
    const Case cases[] = {
        {0xC0, Column::Base, u"`", true},      {0xC0, Column::Shift, u"~", true},
        {0xDE, Column::Base, u"\u00B4", true}, {0xDE, Column::Shift, u"\u00A8", true},
        {'6', Column::Shift, u"^", true},      {'6', Column::Base, u"6", false},
        {'Q', Column::MenuCtrl, u"@", false},  {'Q', Column::ShiftMenuCtrl, u"", false},
        {'A', Column::Base, u"a", false},
    };
    const TKMKeyMap& map = DeadKeyMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(map.Slot(c.code)->Text(c.column), c.text);
        EXPECT_EQ(map.Slot(c.code)->IsDeadKey(c.column), c.dead);
    }
}

TEST(KeyMapFromDeadKeyLayout, BuildsOneTableForEachDeadKeyAndColumn) {
    const TKMKeyMap& map = DeadKeyMap();
    std::u16string dead_chars;
    for (const TKMDeadKey& table : map.DeadKeys()) {
        dead_chars += table.GetDeadChar();
    }
    // Found in virtual-key order: Shift+6, then ` and Shift+`, then ' and Shift+'.
    EXPECT_EQ(dead_chars, u"^`~\u00B4\u00A8");

    // Space combines once although three columns type it; the dead key after itself and
    // every pair that does not combine give no row.
    const TKMDeadKey& circumflex = map.DeadKeys()[0];
    std::u16string bases;
    std::u16string combined;
    for (std::size_t row = 0; row < circumflex.GetCount(); ++row) {
        EXPECT_EQ(circumflex.GetFirstCharacter(row), u'^');
        bases += circumflex.GetBaseCharacter(row);
        combined += circumflex.GetCombinedCharacter(row);
    }
    EXPECT_EQ(bases, u" aAeEiIoOuU");
    EXPECT_EQ(combined, u"^âÂêÊîÎôÔûÛ");

    const TKMDeadKey& acute = map.DeadKeys()[3];
    ASSERT_GT(acute.GetCount(), 0u);
    EXPECT_EQ(acute.GetBaseCharacter(0), u' ');
    EXPECT_EQ(acute.GetCombinedCharacter(0), u'\'');
    EXPECT_TRUE(acute.ContainsBaseCharacter(u'c'));
    EXPECT_FALSE(acute.ContainsBaseCharacter(u'\u00B4'));
}

TEST(KeyMapFromDeadKeyLayout, LeavesTheLayoutWithoutAHeldDeadKey) {
    DeadKeyLayout layout;
    const TKMKeyMap map(layout);
    EXPECT_FALSE(layout.HoldsDeadKey());
    EXPECT_EQ(map.DeadKeys().size(), 5u);
}

TEST(KeyMapFromDeadKeyLayout, IgnoresADeadKeyTheUserLeftWaitingBeforeStartUp) {
    DeadKeyLayout layout;
    char16_t buffer[16];
    ASSERT_LT(layout.ToUnicode(0xC0, 0x29, TKMKeyMap::KeyState{}, buffer, 16), 0);
    const TKMKeyMap map(layout);
    EXPECT_EQ(map.Slot(kVkBack)->Text(Column::Base), u"\b");
    EXPECT_EQ(map.Slot('A')->Text(Column::Base), u"a");
}

TEST(KeyMapFromDeadKeyLayout, NeverTypesACharacterWithADeadKey) {
    const TKMKeyMap& map = DeadKeyMap();
    for (const char16_t character : {u'`', u'~', u'^', u'\'', u'"', u'\u00B4'}) {
        EXPECT_EQ(map.FindKeyOfChar(character), std::nullopt) << int{character};
    }
    EXPECT_EQ(map.FindKeyOfChar(u'@'), (KeyOfChar{'2', true}));
}

TEST(DeadKeyTable, ContainsBaseCharacterComparesExactlyInAnyRowOrder) {
    TKMDeadKey table(u'`');
    table.AddDeadKeyRow(u'`', u'e', u'\u00E8');
    table.AddDeadKeyRow(u'`', u'a', u'\u00E0');
    table.AddDeadKeyRow(u'`', u'O', u'\u00D2');
    EXPECT_TRUE(table.ContainsBaseCharacter(u'a'));
    EXPECT_TRUE(table.ContainsBaseCharacter(u'O'));
    EXPECT_FALSE(table.ContainsBaseCharacter(u'A'));
    EXPECT_FALSE(table.ContainsBaseCharacter(u'o'));
    EXPECT_FALSE(table.ContainsBaseCharacter(u'\u00E0'));
}

TEST(KeyMapToUnicode, DecodesKeystrokesWithAndWithoutAWaitingDeadKey) {
    const TKMKeyMap& map = DeadKeyMap();
    struct Case {
        const char* what;
        std::uint32_t code;
        std::uint32_t scan_code;
        Column column;
        char16_t waiting;
        bool waiting_before;
        char16_t expected;
        bool waiting_after;
    };
    const std::uint32_t a = ScanCodeOf(map, 'A');
    const std::uint32_t q = ScanCodeOf(map, 'Q');
    const std::uint32_t grave = ScanCodeOf(map, 0xC0);
    const Case cases[] = {
        {"plain letter", 'A', a, Column::Base, 0, false, u'a', false},
        {"AltGr", 'Q', q, Column::MenuCtrl, 0, false, u'@', false},
        {"nothing in the column", 'Q', q, Column::ShiftMenuCtrl, 0, false, u'\0', false},
        {"foreign scan code", 'A', a + 1, Column::Base, 0, false, u'\0', false},
        {"foreign scan code keeps the dead key", 'A', a + 1, Column::Base, u'`', true, u'\0', true},
        {"code outside the map", 300, 0, Column::Base, u'`', true, u'\0', true},
        {"dead key", 0xC0, grave, Column::Base, 0, false, u'`', true},
        {"dead key, letter", 'A', a, Column::Base, u'`', true, u'\u00E0', false},
        {"dead key, capital", 'A', a, Column::Shift, u'`', true, u'\u00C0', false},
        {"dead key, Space", kVkSpace, 0x39, Column::Base, u'\u00B4', true, u'\'', false},
        {"dead key, no combination", 'Q', q, Column::Base, u'`', true, u'\0', false},
        {"dead key, key without text", kVkLeft, 0x4B, Column::Base, u'`', true, u'\0', false},
        {"dead key twice", 0xC0, grave, Column::Base, u'`', true, u'\0', false},
        {"letter, then the dead key", '6', 0x07, Column::Shift, u'a', true, u'\u00E2', false},
        {"dead key, Shift", kVkLeftShift, 0x2A, Column::Shift, u'`', true, u'\0', true},
        {"dead key, generic Shift", kVkShift, 0x2A, Column::Shift, u'`', true, u'\0', true},
        {"dead key, Ctrl", kVkLeftControl, 0x1D, Column::Ctrl, u'`', true, u'\0', true},
        {"dead key, AltGr", kVkRightMenu, 0x38, Column::MenuCtrl, u'`', true, u'\0', true},
    };
    for (const Case& c : cases) {
        bool waiting = c.waiting_before;
        EXPECT_EQ(map.ToUnicode(c.code, c.scan_code, c.column, c.waiting, waiting), c.expected)
            << c.what;
        EXPECT_EQ(waiting, c.waiting_after) << c.what;
    }
}

}  // namespace
}  // namespace vorlin
