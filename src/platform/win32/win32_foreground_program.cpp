#include "platform/win32/win32_foreground_program.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "platform/win32/win32_conversions.h"
#include "platform/win32/win32_handles.h"

namespace vorlin {

ForegroundProgram::WindowId Win32ForegroundProgram::ForegroundWindow() {
    return ToWindowId(::GetForegroundWindow());
}

std::u16string Win32ForegroundProgram::ProgramPath(WindowId window) {
    return ProgramPathCut(window, kPathBufferCharacters);
}

std::u16string Win32ForegroundProgram::ProgramPathCut(WindowId window,
                                                      std::size_t buffer_characters) {
    DWORD process_id = 0;
    if (window == 0 || buffer_characters == 0 ||
        ::GetWindowThreadProcessId(ToWindowHandle(window), &process_id) == 0) {
        return {};
    }
    const KernelHandle process(
        ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process_id));
    if (!process) {
        return {};
    }
    std::vector<wchar_t> buffer(buffer_characters, L'\0');
    const DWORD returned = ::GetModuleFileNameExW(process.Get(), nullptr, buffer.data(),
                                                  static_cast<DWORD>(buffer.size()));
    // A cut path fills the buffer; whether the terminator took the last place depends on the
    // Windows version, so the path ends at the first terminator within the returned length.
    const std::size_t length =
        ::wcsnlen(buffer.data(), std::min<std::size_t>(returned, buffer.size()));
    return FromWide(std::wstring_view(buffer.data(), length));
}

void Win32ForegroundProgram::Activate(WindowId window) {
    const HWND handle = ToWindowHandle(window);
    if (window == 0 || !::IsWindow(handle)) {
        return;
    }
    ::SetForegroundWindow(handle);
    // SetFocus reaches only windows of the calling thread. Another program's window puts the
    // focus back into its control itself when it is activated; joining its input to force
    // the focus could take the focus away from that very control.
    if (::GetWindowThreadProcessId(handle, nullptr) != ::GetCurrentThreadId()) {
        return;
    }
    const HWND focus = ::GetFocus();
    if (focus != handle && !::IsChild(handle, focus)) {
        ::SetFocus(handle);
    }
}

}  // namespace vorlin
