#include "platform/win32/cp_key_block_hook.h"

#include <exception>
#include <utility>

#include "keyboard/key_states.h"
#include "text/utf.h"

namespace vorlin {

namespace {

constexpr wchar_t kWindowClass[] = L"VorlinKeyHookBridge";

bool IsDown(int virtual_key) {
    return (::GetAsyncKeyState(virtual_key) & 0x8000) != 0;
}

ModifierKeys SampleModifiers() {
    ModifierKeys modifiers;
    modifiers.control = IsDown(VK_CONTROL);
    modifiers.shift = IsDown(VK_SHIFT);
    modifiers.left_shift = modifiers.shift && IsDown(VK_LSHIFT);
    modifiers.right_shift = modifiers.shift && IsDown(VK_RSHIFT);
    modifiers.alt = IsDown(VK_MENU);
    return modifiers;
}

}  // namespace

void TCPKeyBlockHook::HoldingInjector::SendKey(std::uint8_t virtual_key, std::uint8_t scan_code,
                                               bool key_up) {
    hook_.HoldReportedKey();
    injector_.SendKey(virtual_key, scan_code, key_up);
}

void TCPKeyBlockHook::HoldingInjector::SendUnicode(char16_t unit, bool key_up) {
    hook_.HoldReportedKey();
    injector_.SendUnicode(unit, key_up);
}

void TCPKeyBlockHook::HoldingPump::Sleep(int milliseconds) {
    // A pause (the clipboard's, before a paste) outlasts the library's wait for the handler.
    hook_.HoldReportedKey();
    pump_.Sleep(milliseconds);
}

TCPKeyBlockHook::TCPKeyBlockHook(KeyInjector& injector, EventPump& pump,
                                 Win32HeldModifierKeys& held_modifiers,
                                 Win32MessageBoxes& message_boxes, std::u16string keyboard_layout)
    : injector_(injector),
      holding_pump_(pump, *this),
      held_modifiers_(held_modifiers),
      message_boxes_(message_boxes),
      keyboard_layout_(std::move(keyboard_layout)) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = &TCPKeyBlockHook::HookWindowProc;
    window_class.hInstance = instance;
    window_class.lpszClassName = kWindowClass;
    ::RegisterClassExW(&window_class);  // fails harmlessly when already registered
    // A message-only window: it receives the reports and is never shown.
    window_.Reset(::CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    instance, nullptr));
    ::SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TCPKeyBlockHook::~TCPKeyBlockHook() {
    Stop_KeyHook();
}

bool TCPKeyBlockHook::LoadHookLibrary() {
    if (library_ != nullptr) {
        return false;
    }
    library_ = ::LoadLibraryW(hook_library::kLibraryFileName);
    if (library_ == nullptr) {
        return false;  // without the library there are simply no keystrokes to see
    }
    exports_ = hook_library::HookLibraryExports::Resolve(library_);
    if (exports_.Complete()) {
        return true;
    }
    UnloadHookLibrary();
    message_boxes_.ShowError(u"Cannot load Vorlin.dll");
    return false;
}

void TCPKeyBlockHook::UnloadHookLibrary() {
    if (library_ != nullptr) {
        ::FreeLibrary(library_);
    }
    library_ = nullptr;
    exports_ = {};
}

bool TCPKeyBlockHook::Start_KeyHook() {
    if (running_ || !LoadHookLibrary()) {
        return false;
    }
    if (!exports_.start(window_.Get(), UserHookMsg, DisableKeyboard, BlockSystemKeys, HookInjected,
                        BlockKeys)) {
        return false;  // the library stays loaded until the next stop
    }
    running_ = true;
    held_modifiers_.Resynchronise();
    return true;
}

bool TCPKeyBlockHook::Stop_KeyHook() {
    bool result = false;
    if (running_ && exports_.stop != nullptr) {
        result = exports_.stop() != FALSE;
    }
    running_ = false;
    UnloadHookLibrary();
    return result;
}

std::int32_t TCPKeyBlockHook::UpdateHook() {
    if (!running_) {
        return 0;
    }
    return exports_.update_hook(DisableKeyboard, BlockSystemKeys, HookInjected, BlockKeys);
}

std::int32_t TCPKeyBlockHook::Consume_KeyHook() {
    if (!running_) {
        return 0;
    }
    report_.engine_consumed = true;
    return exports_.consume();
}

void TCPKeyBlockHook::HoldReportedKey() {
    if (!report_.key_press || report_.held || report_.engine_consumed || !running_) {
        return;
    }
    // Only while the library still waits does swallowing reach the key; later it has gone
    // on already and must not be typed a second time.
    report_.held = exports_.consume() != 0;
}

void TCPKeyBlockHook::TypeHeldKey(const TKbDllHookStruct& info) {
    if (info.vkCode == kVkPacket) {
        injector_.SendUnicode(static_cast<char16_t>(info.scanCode), false);
        return;
    }
    const DWORD flags = (info.flags & kExtendedKeyFlag) != 0 ? KEYEVENTF_EXTENDEDKEY : 0;
    ::keybd_event(static_cast<BYTE>(info.vkCode), static_cast<BYTE>(info.scanCode), flags, 0);
}

LRESULT CALLBACK TCPKeyBlockHook::HookWindowProc(HWND window, UINT message, WPARAM wparam,
                                                 LPARAM lparam) {
    auto* hook = reinterpret_cast<TCPKeyBlockHook*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (hook != nullptr && message == hook->UserHookMsg) {
        try {
            hook->HandleHookMessage(wparam, lparam);
        } catch (const std::exception& error) {
            // A failing handler must not take the keyboard down with it: report, go on.
            hook->message_boxes_.ShowError(AsciiToUtf16(error.what()));
        }
        return 0;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

void TCPKeyBlockHook::HandleHookMessage(WPARAM wparam, LPARAM lparam) {
    if (exports_.get_data == nullptr || !decoder_) {
        return;
    }
    const hook_library::KeyRecord& record = *exports_.get_data();
    TKbDllHookStruct info;
    info.vkCode = record.vkCode;
    info.scanCode = record.scanCode;
    info.flags = record.flags;
    info.time = record.time;
    info.dwExtraInfo = record.dwExtraInfo;
    const DecodedKeystroke decoded =
        decoder_->Decode(info, static_cast<std::uint32_t>(wparam), lparam != 0, SampleModifiers());
    const bool key_down = wparam == WM_KEYDOWN || wparam == WM_SYSKEYDOWN;
    held_modifiers_.Observe(info.vkCode, key_down, decoded.injected);
    if (!OnKey || !decoded.key_states) {
        return;
    }
    // Reports nest while the engine types: keep the outer one's state.
    const ReportState outer = std::exchange(
        report_, ReportState{.key_press = key_down && !IsShiftControlOrAltKey(info.vkCode)});
    try {
        OnKey(decoded);
    } catch (...) {
        report_ = outer;
        throw;
    }
    if (report_.held && !report_.engine_consumed && running_) {
        TypeHeldKey(info);
    }
    report_ = outer;
}

}  // namespace vorlin
