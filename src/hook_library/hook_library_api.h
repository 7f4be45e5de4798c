#pragma once

// The interface of the keyboard hook library, Vorlin.dll: what the library exports and what
// the program that loads it at run time needs to call it. The library installs a system-wide
// low-level keyboard hook and reports every keystroke to a window of the caller's choice:
//
// - A report is a message sent (synchronously, on the library's own hook thread) to the
//   target window: the message number given to SystemKeyboardHook_Start; wParam the
//   keyboard message of the keystroke (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP);
//   lParam 1 when the library swallows the keystroke because of its blocking settings, else
//   0. While the target handles a report, SystemKeyboardHook_GetData describes the keystroke
//   and SystemKeyboardHook_Consume swallows it.
// - The desktop's input must never wait for the program: the hook waits at most
//   kReportReplyTimeoutMs for the target to handle a report. Then the keystroke goes on
//   unless the handler consumed it already; a Consume after that point does not reach it,
//   and would swallow the next keystroke if that one's report were already under way. So a
//   handler that does a long job (typing an expansion) consumes first.
// - Injected keystrokes (SendInput, keybd_event) pass on unreported unless hook_injected is
//   set, so the program never sees its own typing. With hook_injected set they are treated
//   exactly like typed ones, blocking included.
// - Blocking: disable_keyboard swallows every keystroke the hook looks at; block_system_keys
//   swallows Ctrl+Esc, Alt+Esc, Alt+Tab and Alt+F4 (the press and the release of Esc, Tab or
//   F4 while the modifier is held); each flag of TBlockKeys swallows that combination or that
//   key. Swallowed keystrokes are still reported, with lParam 1.
// - Start returns only once the hook is installed (or has failed) and returns FALSE when a
//   hook already runs or the target is not a window. Stop unhooks, ends the hook thread and
//   waits for it; it returns FALSE when no hook runs. The target may call Stop while it
//   handles a report: that report is answered at once, and a Consume made before counts.
//   A handler that types may receive the reports of its own keystrokes nested inside it; the
//   record and the Consume of the outer report are its own again when they return.
//   UpdateHook and Consume return 1 when they took effect and 0 otherwise (no hook
//   running; Consume outside a report).
// - Call SystemKeyboardHook_Stop before FreeLibrary. A library unloaded while its hook runs
//   cannot wait for its thread (the loader lock is held); it unhooks and ends the thread
//   forcibly instead.

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace vorlin::hook_library {

inline constexpr wchar_t kLibraryFileName[] = L"Vorlin.dll";

// The message number the program's hook window listens on.
inline constexpr UINT kDefaultReportMessage = WM_USER + 200;

// How long the hook waits for the target to handle a report. It must stay well below the
// system's own low-level hook timeout (LowLevelHooksTimeout; Windows drops a hook that
// exceeds it), and long enough for the program to decode a key and start its answer.
inline constexpr DWORD kReportReplyTimeoutMs = 250;

// The low-level keyboard record of the keystroke being reported: KBDLLHOOKSTRUCT with every
// field 32 bits wide, dwExtraInfo included (its upper half is dropped on 64-bit Windows).
struct KeyRecord {
    std::uint32_t vkCode;
    std::uint32_t scanCode;
    std::uint32_t flags;  // LLKHF_EXTENDED 0x01, LLKHF_INJECTED 0x10, LLKHF_UP 0x80, ...
    std::uint32_t time;
    std::uint32_t dwExtraInfo;
};
static_assert(sizeof(KeyRecord) == 20);

// The blocking flags: one byte per key combination or virtual key, non-zero to swallow it.
// The first four bytes stand for Ctrl+Esc, Alt+Esc, Alt+Tab and Alt+F4, the others for the
// virtual keys of kBlockableVirtualKeys in that order. A flag for VK_SHIFT, VK_CONTROL or
// VK_MENU also covers the left and right keys, which is how the hook sees them.
inline constexpr std::size_t kBlockCtrlEsc = 0;
inline constexpr std::size_t kBlockAltEsc = 1;
inline constexpr std::size_t kBlockAltTab = 2;
inline constexpr std::size_t kBlockAltF4 = 3;
inline constexpr std::size_t kFirstBlockableKey = 4;

inline constexpr std::uint8_t kBlockableVirtualKeys[] = {
    VK_CANCEL, VK_BACK, VK_TAB, VK_CLEAR, VK_RETURN, VK_SHIFT, VK_CONTROL, VK_MENU, VK_PAUSE,
    VK_CAPITAL, VK_ESCAPE, VK_SPACE, VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT,
    VK_DOWN, VK_SELECT, VK_PRINT, VK_EXECUTE, VK_SNAPSHOT, VK_INSERT, VK_DELETE, VK_HELP, VK_LWIN,
    VK_RWIN, VK_APPS, VK_NUMLOCK, VK_SCROLL, VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL,
    VK_LMENU, VK_RMENU, VK_PROCESSKEY,
    // F1 to F24
    VK_F1, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12, VK_F13,
    VK_F14, VK_F15, VK_F16, VK_F17, VK_F18, VK_F19, VK_F20, VK_F21, VK_F22, VK_F23, VK_F24,
    // 0 to 9, A to Z
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I',
    'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z',
    // the numeric keypad
    VK_NUMPAD0, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5, VK_NUMPAD6, VK_NUMPAD7,
    VK_NUMPAD8, VK_NUMPAD9, VK_MULTIPLY, VK_ADD, VK_SEPARATOR, VK_SUBTRACT, VK_DECIMAL, VK_DIVIDE,
    VK_OEM_COMMA, VK_OEM_PERIOD};

inline constexpr std::size_t kBlockKeyCount = kFirstBlockableKey + sizeof(kBlockableVirtualKeys);

#pragma pack(push, 1)
struct TBlockKeys {
    std::uint8_t flags[kBlockKeyCount];
};
#pragma pack(pop)
static_assert(sizeof(TBlockKeys) == 121);

// The flag of a virtual key in TBlockKeys, or kBlockKeyCount when it has none.
constexpr std::size_t BlockKeyIndex(std::uint32_t virtual_key) {
    for (std::size_t i = 0; i < sizeof(kBlockableVirtualKeys); ++i) {
        if (kBlockableVirtualKeys[i] == virtual_key) {
            return kFirstBlockableKey + i;
        }
    }
    return kBlockKeyCount;
}

// The exports, by name and by type. All use the standard Windows calling convention; the
// blocking flags are passed by value.
inline constexpr char kStartExport[] = "SystemKeyboardHook_Start";
inline constexpr char kStopExport[] = "SystemKeyboardHook_Stop";
inline constexpr char kGetDataExport[] = "SystemKeyboardHook_GetData";
inline constexpr char kUpdateHookExport[] = "SystemKeyboardHook_UpdateHook";
inline constexpr char kConsumeExport[] = "SystemKeyboardHook_Consume";

using StartFunction = BOOL(WINAPI*)(HWND target, UINT message, BOOL disable_keyboard,
                                    BOOL block_system_keys, BOOL hook_injected,
                                    TBlockKeys block_keys);
using StopFunction = BOOL(WINAPI*)();
using GetDataFunction = const KeyRecord*(WINAPI*)();
using UpdateHookFunction = int(WINAPI*)(BOOL disable_keyboard, BOOL block_system_keys,
                                        BOOL hook_injected, TBlockKeys block_keys);
using ConsumeFunction = int(WINAPI*)();

// The five exports of a loaded library, as one set.
struct HookLibraryExports {
    StartFunction start = nullptr;
    StopFunction stop = nullptr;
    GetDataFunction get_data = nullptr;
    UpdateHookFunction update_hook = nullptr;
    ConsumeFunction consume = nullptr;

    // The exports `module` has; those it lacks stay null, and all do without a module.
    static HookLibraryExports Resolve(HMODULE module) {
        if (module == nullptr) {
            return {};
        }
        return {.start = Find<StartFunction>(module, kStartExport),
                .stop = Find<StopFunction>(module, kStopExport),
                .get_data = Find<GetDataFunction>(module, kGetDataExport),
                .update_hook = Find<UpdateHookFunction>(module, kUpdateHookExport),
                .consume = Find<ConsumeFunction>(module, kConsumeExport)};
    }

    // True when every export was found.
    bool Complete() const {
        return start != nullptr && stop != nullptr && get_data != nullptr &&
               update_hook != nullptr && consume != nullptr;
    }

  private:
    template <typename Function>
    static Function Find(HMODULE module, const char* name) {
        // Through void (*)(), the one function pointer type every other converts to quietly.
        return reinterpret_cast<Function>(
            reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
    }
};

}  // namespace vorlin::hook_library
