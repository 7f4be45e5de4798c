#include "platform/win32/win32_application_window.h"

// <shellapi.h> needs <windows.h> before it.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <system_error>

#include "platform/win32/win32_conversions.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_single_instance.h"

namespace vorlin {

namespace {

// The icon resource the program file carries (see the program's resource script).
constexpr WORD kProgramIconResource = 1;
constexpr UINT kTrayIconId = 0;

template <std::size_t N>
void CopyInto(wchar_t (&target)[N], std::u16string_view text) {
    const std::wstring wide = ToWide(text.substr(0, N - 1));
    std::copy(wide.begin(), wide.end(), target);
    target[wide.size()] = L'\0';
}

}  // namespace

struct Win32ApplicationWindow::State {
    Handlers handlers;
    OwnedWindow window;
    HICON icon = nullptr;
    bool icon_added = false;

    NOTIFYICONDATAW IconData() const {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof data;  // the full record (956 bytes)
        data.hWnd = window.Get();
        data.uID = kTrayIconId;
        return data;
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
            ::SetWindowLongPtrW(window, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* state = reinterpret_cast<State*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (state != nullptr) {
            if (message == WM_SYSCOMMAND && (wparam & 0xFFF0) == SC_RESTORE) {
                if (state->handlers.restore) {
                    state->handlers.restore();
                }
                return 0;
            }
            if (message == kTrayCallbackMessage) {
                if (lparam == WM_LBUTTONDOWN && state->handlers.tray_left_click) {
                    state->handlers.tray_left_click();
                } else if (lparam == WM_RBUTTONDOWN && state->handlers.tray_menu) {
                    POINT pointer{};
                    ::GetCursorPos(&pointer);
                    state->handlers.tray_menu(pointer.x, pointer.y);
                }
                return 0;
            }
        }
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
};

Win32ApplicationWindow::Win32ApplicationWindow(Handlers handlers)
    : state_(std::make_unique<State>()) {
    state_->handlers = std::move(handlers);
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = State::Procedure;
    window_class.hInstance = instance;
    window_class.lpszClassName = SingleInstance::kApplicationWindowClass;
    ::RegisterClassExW(&window_class);  // fails harmlessly when already registered
    // A top-level window that is never shown, so FindWindow finds it by class and title.
    state_->window.Reset(::CreateWindowExW(WS_EX_TOOLWINDOW,
                                           SingleInstance::kApplicationWindowClass,
                                           SingleInstance::kApplicationWindowTitle, WS_POPUP, 0, 0,
                                           0, 0, nullptr, nullptr, instance, state_.get()));
    if (!state_->window) {
        throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                                "Cannot create the application window");
    }
    state_->icon = ::LoadIconW(instance, MAKEINTRESOURCEW(kProgramIconResource));
}

Win32ApplicationWindow::~Win32ApplicationWindow() {
    RemoveTrayIcon();
}

bool Win32ApplicationWindow::AddTrayIcon() {
    NOTIFYICONDATAW data = state_->IconData();
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayCallbackMessage;
    data.hIcon = state_->icon;
    CopyInto(data.szTip, u"Vorlin");
    state_->icon_added = ::Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    return state_->icon_added;
}

void Win32ApplicationWindow::RemoveTrayIcon() {
    if (state_->icon_added) {
        NOTIFYICONDATAW data = state_->IconData();
        ::Shell_NotifyIconW(NIM_DELETE, &data);
        state_->icon_added = false;
    }
}

void Win32ApplicationWindow::ShowTrayMessage(std::u16string_view title, std::u16string_view text) {
    if (!state_->icon_added) {
        return;
    }
    NOTIFYICONDATAW data = state_->IconData();
    data.uFlags = NIF_INFO;
    data.dwInfoFlags = NIIF_WARNING;
    CopyInto(data.szInfoTitle, title);
    CopyInto(data.szInfo, text);
    ::Shell_NotifyIconW(NIM_MODIFY, &data);
}

}  // namespace vorlin
