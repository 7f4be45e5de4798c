#pragma once

// The key vocabulary of the core: one hooked keystroke as the hook reports it and as the
// engine sees it, the shift-state columns of the key map, and the Windows virtual-key codes
// the engine names (every platform speaks them; the X11 layer translates keysyms to them).

#include <cstddef>
#include <cstdint>

namespace vorlin {

// A column of the key map: a bit combination of Shift (1), Ctrl (2) and Alt, called Menu
// (4). Columns 4 and 5 are never filled (Alt alone types nothing on Windows), and the last
// two exist only so that every combination has a name.
enum class TKMShiftState : std::uint8_t {
    Base = 0,
    Shift = 1,
    Ctrl = 2,
    ShiftCtrl = 3,
    Menu = 4,
    ShiftMenu = 5,
    MenuCtrl = 6,  // AltGr
    ShiftMenuCtrl = 7,
    Xxxx = 8,
    ShiftXxxx = 9,
};

inline constexpr std::size_t kShiftStateCount = 10;

// The columns the key map fills, in the order it fills them.
inline constexpr TKMShiftState kFilledShiftStates[] = {
    TKMShiftState::Base,      TKMShiftState::Shift,    TKMShiftState::Ctrl,
    TKMShiftState::ShiftCtrl, TKMShiftState::MenuCtrl, TKMShiftState::ShiftMenuCtrl,
};

// The low-level keyboard hook's record of one keystroke (KBDLLHOOKSTRUCT).
struct TKbDllHookStruct {
    std::uint32_t vkCode = 0;
    std::uint32_t scanCode = 0;
    std::uint32_t flags = 0;
    std::uint32_t time = 0;
    std::uint32_t dwExtraInfo = 0;
};

inline constexpr std::uint32_t kExtendedKeyFlag = 0x01;
inline constexpr std::uint32_t kInjectedKeyFlag = 0x10;

// The keyboard messages a hook report carries; anything but the two presses is a release.
inline constexpr std::uint32_t kKeyDownMessage = 0x0100;
inline constexpr std::uint32_t kKeyUpMessage = 0x0101;
inline constexpr std::uint32_t kSystemKeyDownMessage = 0x0104;
inline constexpr std::uint32_t kSystemKeyUpMessage = 0x0105;

// One hooked keystroke as the engine receives it.
struct TKeyStates {
    char16_t KeyChar = 0;  // what the keystroke types in the current layout; 0 for nothing
    bool KeyDown = false;
    bool ShiftDown = false;
    bool LShiftDown = false;  // false whenever ShiftDown is false
    bool RShiftDown = false;  // false whenever ShiftDown is false
    bool AltDown = false;
    bool CtrlDown = false;
    bool ExtendedKey = false;
    bool DeadKey = false;  // never set: a dead key's own press is not reported
    bool MenuKey = false;  // never set
    bool KeyRepeated = false;
    int RepeatCount = 0;
    TKbDllHookStruct keyinfo;
};

// The character of a hooked keystroke, handed to the engine beside the key states.
struct TKeyNames {
    char16_t KeyChar = 0;
};

// Virtual-key codes.
inline constexpr std::uint8_t kVkBack = 0x08;
inline constexpr std::uint8_t kVkTab = 0x09;
inline constexpr std::uint8_t kVkReturn = 0x0D;
inline constexpr std::uint8_t kVkShift = 0x10;
inline constexpr std::uint8_t kVkControl = 0x11;
inline constexpr std::uint8_t kVkMenu = 0x12;  // Alt
inline constexpr std::uint8_t kVkCapital = 0x14;
inline constexpr std::uint8_t kVkEscape = 0x1B;
inline constexpr std::uint8_t kVkSpace = 0x20;
inline constexpr std::uint8_t kVkEnd = 0x23;
inline constexpr std::uint8_t kVkHome = 0x24;
inline constexpr std::uint8_t kVkLeft = 0x25;
inline constexpr std::uint8_t kVkUp = 0x26;
inline constexpr std::uint8_t kVkRight = 0x27;
inline constexpr std::uint8_t kVkDown = 0x28;
inline constexpr std::uint8_t kVkDelete = 0x2E;
inline constexpr std::uint8_t kVkLeftWindows = 0x5B;
inline constexpr std::uint8_t kVkRightWindows = 0x5C;
inline constexpr std::uint8_t kVkNumpad0 = 0x60;
inline constexpr std::uint8_t kVkNumpad9 = 0x69;
inline constexpr std::uint8_t kVkDecimal = 0x6E;
inline constexpr std::uint8_t kVkLeftShift = 0xA0;
inline constexpr std::uint8_t kVkRightShift = 0xA1;
inline constexpr std::uint8_t kVkLeftControl = 0xA2;
inline constexpr std::uint8_t kVkRightControl = 0xA3;
inline constexpr std::uint8_t kVkLeftMenu = 0xA4;
inline constexpr std::uint8_t kVkRightMenu = 0xA5;  // AltGr on layouts that have it
// A keystroke that carries one UTF-16 code unit in its scan code: what on-screen keyboards,
// input methods and Unicode input (ours included) send.
inline constexpr std::uint8_t kVkPacket = 0xE7;

// Shift, Ctrl or Alt, generic or left or right, as its generic key (kVkShift, kVkControl,
// kVkMenu); 0 for every other key.
constexpr std::uint32_t GenericModifier(std::uint32_t virtual_key) {
    switch (virtual_key) {
        case kVkShift:
        case kVkLeftShift:
        case kVkRightShift:
            return kVkShift;
        case kVkControl:
        case kVkLeftControl:
        case kVkRightControl:
            return kVkControl;
        case kVkMenu:
        case kVkLeftMenu:
        case kVkRightMenu:
            return kVkMenu;
        default:
            return 0;
    }
}

// The generic Shift, Ctrl and Alt as their left keys (as Windows presses them); every other
// key as it is.
constexpr std::uint32_t LeftKeyOfGenericModifier(std::uint32_t virtual_key) {
    switch (virtual_key) {
        case kVkShift:
            return kVkLeftShift;
        case kVkControl:
            return kVkLeftControl;
        case kVkMenu:
            return kVkLeftMenu;
        default:
            return virtual_key;
    }
}

// Shift, Ctrl and Alt, generic or left and right: the keys that only change what other keys
// type.
constexpr bool IsShiftControlOrAltKey(std::uint32_t virtual_key) {
    return GenericModifier(virtual_key) != 0;
}

}  // namespace vorlin
