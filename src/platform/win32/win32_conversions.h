#pragma once

// The few conversions between the engine's types and Windows': window ids and handles, and
// UTF-16 text as char16_t and as wchar_t (both hold UTF-16 code units on Windows).

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ports.h"

namespace vorlin {

inline HWND ToWindowHandle(ForegroundProgram::WindowId window) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

inline ForegroundProgram::WindowId ToWindowId(HWND window) {
    return static_cast<ForegroundProgram::WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

inline std::wstring ToWide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

inline std::u16string FromWide(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace vorlin
