#include "platform/win32/win32_caret_locator.h"

#include <windows.h>

#include "platform/win32/win32_conversions.h"
#include "platform/win32/win32_handles.h"

namespace vorlin {

namespace {

DWORD ThreadOf(ForegroundProgram::WindowId window) {
    return window == 0 ? 0 : ::GetWindowThreadProcessId(ToWindowHandle(window), nullptr);
}

}  // namespace

std::optional<ScreenPoint> Win32CaretLocator::CaretPosition(ForegroundProgram::WindowId window) {
    const DWORD thread = ThreadOf(window);
    const AttachedThreadInput attached(thread);
    if (!attached.Attached() || ::GetFocus() == nullptr) {
        return std::nullopt;
    }
    // GetCaretPos answers even when no caret exists (with wherever the last one stood), so
    // the caret's window tells whether the focused control shows one.
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    POINT caret = {};
    if (!::GetGUIThreadInfo(thread, &info) || info.hwndCaret == nullptr || !::GetCaretPos(&caret) ||
        !::ClientToScreen(info.hwndCaret, &caret)) {
        return std::nullopt;
    }
    return ScreenPoint{caret.x, caret.y};
}

std::optional<ScreenRect> Win32CaretLocator::FocusRect(ForegroundProgram::WindowId window) {
    const AttachedThreadInput attached(ThreadOf(window));
    if (!attached.Attached()) {
        return std::nullopt;
    }
    const HWND focus = ::GetFocus();
    RECT rect = {};
    if (focus == nullptr || !::GetWindowRect(focus, &rect)) {
        return ScreenRect{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }
    return ScreenRect{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace vorlin
