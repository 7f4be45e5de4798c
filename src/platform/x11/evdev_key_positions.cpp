#include "platform/x11/evdev_key_positions.h"

#include <algorithm>
#include <array>

#include "keyboard/key_states.h"

namespace vorlin {

namespace {

constexpr std::uint8_t kVkClear = 0x0C;
constexpr std::uint8_t kVkPause = 0x13;
constexpr std::uint8_t kVkPrior = 0x21;  // Page Up
constexpr std::uint8_t kVkNext = 0x22;   // Page Down
constexpr std::uint8_t kVkSnapshot = 0x2C;
constexpr std::uint8_t kVkInsert = 0x2D;
constexpr std::uint8_t kVkApps = 0x5D;
constexpr std::uint8_t kVkF1 = 0x70;
constexpr std::uint8_t kVkF11 = 0x7A;
constexpr std::uint8_t kVkF13 = 0x7C;
constexpr std::uint8_t kVkNumLock = 0x90;
constexpr std::uint8_t kVkScroll = 0x91;

constexpr EvdevKeyPosition Key(std::uint16_t code, std::uint8_t virtual_key) {
    return {code, virtual_key, false, 0, false};
}
constexpr EvdevKeyPosition ExtendedKey(std::uint16_t code, std::uint8_t virtual_key) {
    return {code, virtual_key, true, 0, false};
}
constexpr EvdevKeyPosition KeypadKey(std::uint16_t code, std::uint8_t virtual_key,
                                     std::uint8_t without_num_lock) {
    return {code, virtual_key, false, without_num_lock, false};
}

// Keypad Enter sends Return, as on Windows, where only the extended flag tells it apart.
constexpr EvdevKeyPosition KeypadEnter(std::uint16_t code) {
    return {code, kVkReturn, true, 0, true};
}

constexpr std::uint8_t Numpad(int digit) {
    return static_cast<std::uint8_t>(kVkNumpad0 + digit);
}

// Sorted by evdev code (linux/input-event-codes.h).
constexpr std::array kPositions = {
    Key(1, kVkEscape),
    Key(2, '1'),
    Key(3, '2'),
    Key(4, '3'),
    Key(5, '4'),
    Key(6, '5'),
    Key(7, '6'),
    Key(8, '7'),
    Key(9, '8'),
    Key(10, '9'),
    Key(11, '0'),
    Key(12, 0xBD),  // - _
    Key(13, 0xBB),  // = +
    Key(14, kVkBack),
    Key(15, kVkTab),
    Key(16, 'Q'),
    Key(17, 'W'),
    Key(18, 'E'),
    Key(19, 'R'),
    Key(20, 'T'),
    Key(21, 'Y'),
    Key(22, 'U'),
    Key(23, 'I'),
    Key(24, 'O'),
    Key(25, 'P'),
    Key(26, 0xDB),  // [ {
    Key(27, 0xDD),  // ] }
    Key(28, kVkReturn),
    Key(29, kVkLeftControl),
    Key(30, 'A'),
    Key(31, 'S'),
    Key(32, 'D'),
    Key(33, 'F'),
    Key(34, 'G'),
    Key(35, 'H'),
    Key(36, 'J'),
    Key(37, 'K'),
    Key(38, 'L'),
    Key(39, 0xBA),  // ; :
    Key(40, 0xDE),  // ' "
    Key(41, 0xC0),  // ` ~
    Key(42, kVkLeftShift),
    Key(43, 0xDC),  // \ |
    Key(44, 'Z'),
    Key(45, 'X'),
    Key(46, 'C'),
    Key(47, 'V'),
    Key(48, 'B'),
    Key(49, 'N'),
    Key(50, 'M'),
    Key(51, 0xBC),  // , <
    Key(52, 0xBE),  // . >
    Key(53, 0xBF),  // / ?
    Key(54, kVkRightShift),
    Key(55, 0x6A),  // keypad *
    Key(56, kVkLeftMenu),
    Key(57, kVkSpace),
    Key(58, kVkCapital),
    Key(59, kVkF1),
    Key(60, kVkF1 + 1),
    Key(61, kVkF1 + 2),
    Key(62, kVkF1 + 3),
    Key(63, kVkF1 + 4),
    Key(64, kVkF1 + 5),
    Key(65, kVkF1 + 6),
    Key(66, kVkF1 + 7),
    Key(67, kVkF1 + 8),
    Key(68, kVkF1 + 9),
    ExtendedKey(69, kVkNumLock),
    Key(70, kVkScroll),
    KeypadKey(71, Numpad(7), kVkHome),
    KeypadKey(72, Numpad(8), kVkUp),
    KeypadKey(73, Numpad(9), kVkPrior),
    Key(74, 0x6D),  // keypad -
    KeypadKey(75, Numpad(4), kVkLeft),
    KeypadKey(76, Numpad(5), kVkClear),
    KeypadKey(77, Numpad(6), kVkRight),
    Key(78, 0x6B),  // keypad +
    KeypadKey(79, Numpad(1), kVkEnd),
    KeypadKey(80, Numpad(2), kVkDown),
    KeypadKey(81, Numpad(3), kVkNext),
    KeypadKey(82, Numpad(0), kVkInsert),
    KeypadKey(83, kVkDecimal, kVkDelete),
    Key(86, 0xE2),  // the 102nd key, < > on European keyboards
    Key(87, kVkF11),
    Key(88, kVkF11 + 1),
    KeypadEnter(96),
    ExtendedKey(97, kVkRightControl),
    ExtendedKey(98, 0x6F),  // keypad /
    ExtendedKey(99, kVkSnapshot),
    ExtendedKey(100, kVkRightMenu),
    ExtendedKey(102, kVkHome),
    ExtendedKey(103, kVkUp),
    ExtendedKey(104, kVkPrior),
    ExtendedKey(105, kVkLeft),
    ExtendedKey(106, kVkRight),
    ExtendedKey(107, kVkEnd),
    ExtendedKey(108, kVkDown),
    ExtendedKey(109, kVkNext),
    ExtendedKey(110, kVkInsert),
    ExtendedKey(111, kVkDelete),
    ExtendedKey(113, 0xAD),  // volume mute
    ExtendedKey(114, 0xAE),  // volume down
    ExtendedKey(115, 0xAF),  // volume up
    Key(119, kVkPause),
    ExtendedKey(125, kVkLeftWindows),
    ExtendedKey(126, kVkRightWindows),
    ExtendedKey(127, kVkApps),
    ExtendedKey(163, 0xB0),  // next track
    ExtendedKey(164, 0xB3),  // play / pause
    ExtendedKey(165, 0xB1),  // previous track
    ExtendedKey(166, 0xB2),  // stop
    Key(183, kVkF13),
    Key(184, kVkF13 + 1),
    Key(185, kVkF13 + 2),
    Key(186, kVkF13 + 3),
    Key(187, kVkF13 + 4),
    Key(188, kVkF13 + 5),
    Key(189, kVkF13 + 6),
    Key(190, kVkF13 + 7),
    Key(191, kVkF13 + 8),
    Key(192, kVkF13 + 9),
    Key(193, kVkF13 + 10),
    Key(194, kVkF13 + 11),
};

constexpr bool SortedByCode() {
    for (std::size_t i = 1; i < kPositions.size(); ++i) {
        if (kPositions[i - 1].evdev_code >= kPositions[i].evdev_code) {
            return false;
        }
    }
    return true;
}
static_assert(SortedByCode(), "the positions are looked up by halving");

}  // namespace

const EvdevKeyPosition* PositionOfKeycode(unsigned keycode) {
    if (keycode < kEvdevKeycodeOffset) {
        return nullptr;
    }
    const unsigned code = keycode - kEvdevKeycodeOffset;
    const auto found = std::lower_bound(kPositions.begin(), kPositions.end(), code,
                                        [](const EvdevKeyPosition& position, unsigned wanted) {
                                            return position.evdev_code < wanted;
                                        });
    if (found == kPositions.end() || found->evdev_code != code) {
        return nullptr;
    }
    return &*found;
}

EvdevKeyPositions AllKeyPositions() {
    return {kPositions.data(), kPositions.data() + kPositions.size()};
}

}  // namespace vorlin
