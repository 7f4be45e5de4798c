// The five entry points of Vorlin.dll and its DllMain. Names and calling convention are
// fixed by the program that loads the library; hook_library_exports.def keeps the names
// undecorated.

#include <windows.h>

#include <type_traits>

#include "hook_library/hook_library_api.h"
#include "hook_library/key_blocking.h"
#include "hook_library/low_level_keyboard_hook.h"

namespace {

HMODULE g_module = nullptr;

}  // namespace

using vorlin::hook_library::TBlockKeys;

extern "C" {

BOOL WINAPI SystemKeyboardHook_Start(HWND target, UINT message, BOOL disable_keyboard,
                                     BOOL block_system_keys, BOOL hook_injected,
                                     TBlockKeys block_keys) {
    using namespace vorlin::hook_library;
    return StartKeyboardHook(
               g_module, target, message,
               MakeHookSettings(disable_keyboard, block_system_keys, hook_injected, block_keys))
               ? TRUE
               : FALSE;
}

BOOL WINAPI SystemKeyboardHook_Stop() {
    return vorlin::hook_library::StopKeyboardHook() ? TRUE : FALSE;
}

const vorlin::hook_library::KeyRecord* WINAPI SystemKeyboardHook_GetData() {
    return vorlin::hook_library::ReportedKeyRecord();
}

int WINAPI SystemKeyboardHook_UpdateHook(BOOL disable_keyboard, BOOL block_system_keys,
                                         BOOL hook_injected, TBlockKeys block_keys) {
    using namespace vorlin::hook_library;
    return UpdateKeyboardHook(
               MakeHookSettings(disable_keyboard, block_system_keys, hook_injected, block_keys))
               ? 1
               : 0;
}

int WINAPI SystemKeyboardHook_Consume() {
    return vorlin::hook_library::ConsumeReportedKey() ? 1 : 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        // Unloaded by FreeLibrary without a Stop first. (At process exit, `reserved` is set
        // and the hook thread is already gone.)
        vorlin::hook_library::AbandonKeyboardHook();
    }
    return TRUE;
}

}  // extern "C"

// The exports must match the types the program calls them through.
static_assert(
    std::is_same_v<decltype(&SystemKeyboardHook_Start), vorlin::hook_library::StartFunction>);
static_assert(
    std::is_same_v<decltype(&SystemKeyboardHook_Stop), vorlin::hook_library::StopFunction>);
static_assert(
    std::is_same_v<decltype(&SystemKeyboardHook_GetData), vorlin::hook_library::GetDataFunction>);
static_assert(std::is_same_v<decltype(&SystemKeyboardHook_UpdateHook),
                             vorlin::hook_library::UpdateHookFunction>);
static_assert(
    std::is_same_v<decltype(&SystemKeyboardHook_Consume), vorlin::hook_library::ConsumeFunction>);
