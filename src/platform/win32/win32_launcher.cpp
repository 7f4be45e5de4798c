#include "platform/win32/win32_launcher.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "platform/win32/win32_conversions.h"

namespace vorlin {

bool Win32Launcher::Open(std::u16string_view target, std::u16string_view parameters) {
    const std::wstring file = ToWide(target);
    const std::wstring arguments = ToWide(parameters);
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    // The user is typing in another program: a failure must not pop up a box in front of it.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
    info.lpDirectory = nullptr;
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExW(&info) != FALSE;
}

}  // namespace vorlin
