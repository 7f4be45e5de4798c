/*
 * Checks the US layout translator's mapping between scan codes and virtual keys, and how Caps Lock
 * and Shift combine for letters, digits and punctuation.
 */
#include "keyboard/us_layout.h"

#include <gtest/gtest.h>

#include "keyboard/key_map.h"

namespace vorlin {
namespace {

TEST(UsLayoutTranslator, MapsScanCodesBackToKeysThatDoNotTellLeftFromRight) {
    UsLayoutTranslator layout;
    struct Case {
        std::uint32_t scan_code;
        std::uint32_t virtual_key;
    };
    // Left and right Shift scan codes both come back as the generic Shift key; codes with no key
    // give 0.
    const Case cases[] = {
        {0x1E, 'A'},       {0x2A, kVkShift}, {0x36, kVkShift},  {0x1D, kVkControl},
        {0x38, kVkMenu},   {0x47, kVkHome},  {0x53, kVkDelete}, {0x35, 0xBF},
        {0x1C, kVkReturn}, {0x00, 0},        {0x7F, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout.MapVirtualKey(c.scan_code, KeyTranslator::kScanCodeToVirtualKey),
                  c.virtual_key)
            << c.scan_code;
    }
    EXPECT_EQ(layout.MapVirtualKey(kVkRightShift, KeyTranslator::kVirtualKeyToScanCode), 0x36u);
    // A virtual key outside the table maps to scan code 0.
    EXPECT_EQ(layout.MapVirtualKey(0x1000, KeyTranslator::kVirtualKeyToScanCode), 0u);
}

TEST(UsLayoutTranslator, CapsLockSwapsTheColumnsOfLettersOnly) {
    UsLayoutTranslator layout;
    // Returns the single character the key produces, or 0 when ToUnicode does not report exactly
    // one unit.
    const auto type = [&layout](std::uint32_t virtual_key, bool caps_lock, bool shift) {
        TKMKeyMap::KeyState state =
            TKMKeyMap::BuildKeyState(shift ? TKMShiftState::Shift : TKMShiftState::Base);
        state[kVkCapital] = caps_lock ? 0x01 : 0x00;
        char16_t buffer[16] = {};
        return layout.ToUnicode(virtual_key, 0, state, buffer, 16) == 1 ? buffer[0] : u'\0';
    };
    // With Caps Lock on, a letter comes out capital and Shift turns it small again, while the
    // digit and the 0xBA key stay unchanged.
    EXPECT_EQ(type('A', true, false), u'A');
    EXPECT_EQ(type('A', true, true), u'a');
    EXPECT_EQ(type('1', true, false), u'1');
    EXPECT_EQ(type(0xBA, true, false), u';');
}

}  // namespace
}  // namespace vorlin
