#pragma once

// The library's one low-level keyboard hook: a thread of its own installs it and pumps
// messages, and every keystroke the hook looks at is reported to the target window with a
// message sent from that thread, so that the target answers on its own thread while the
// keystroke is held.

#include <windows.h>

#include "hook_library/hook_library_api.h"
#include "hook_library/key_blocking.h"

namespace vorlin::hook_library {

// Starts the hook thread and returns once the hook is installed (true) or has failed (false).
// False too when a hook already runs or `target` is not a window.
bool StartKeyboardHook(HMODULE module, HWND target, UINT message, const HookSettings& settings);

// Unhooks, ends the hook thread and waits for it. False when no hook runs.
bool StopKeyboardHook();

// Hands new settings to the running hook. False when no hook runs.
bool UpdateKeyboardHook(const HookSettings& settings);

// Swallows the keystroke being reported. False when no report is under way.
bool ConsumeReportedKey();

// The record of the keystroke being reported; all zero when no report is under way.
const KeyRecord* ReportedKeyRecord();

// For the library being unloaded while the hook runs: the loader lock is held, so the hook
// thread cannot be waited for; it is unhooked and ended forcibly. Nothing when no hook runs.
void AbandonKeyboardHook();

}  // namespace vorlin::hook_library
