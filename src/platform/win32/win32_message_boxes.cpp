#include "platform/win32/win32_message_boxes.h"

#include <windows.h>

#include <string>

#include "platform/win32/win32_conversions.h"

namespace vorlin {

void Win32MessageBoxes::ShowError(std::u16string_view text) {
    const std::wstring units = ToWide(text);
    // Not owned by any window: the box must show even when the program's windows are hidden.
    ::MessageBoxW(nullptr, units.c_str(), L"Vorlin", MB_OK | MB_ICONERROR);
}

}  // namespace vorlin
