#include "hook_library/hook_test_windows.h"

#include <utility>

namespace vorlin::hook_library::testing {

namespace {

constexpr wchar_t kRecorderClass[] = L"VorlinHookTestRecorder";
constexpr wchar_t kSilentClass[] = L"VorlinHookTestSilent";
constexpr wchar_t kFrameClass[] = L"VorlinHookTestFrame";

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = ::GetModuleHandleW(nullptr);
    window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = name;
    ::RegisterClassExW(&window_class);  // fails harmlessly when already registered
}

template <typename Object>
Object* WindowObject(HWND window, UINT message, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* object =
            static_cast<Object*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        return object;
    }
    return reinterpret_cast<Object*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

BOOL ToBool(bool value) {
    return value ? TRUE : FALSE;
}

}  // namespace

LoadedHookLibrary::LoadedHookLibrary() : module(::LoadLibraryW(kLibraryFileName)) {
    static_cast<HookLibraryExports&>(*this) = Resolve(module);
}

void LoadedHookLibrary::Unload() {
    if (module != nullptr) {
        ::FreeLibrary(module);
    }
    module = nullptr;
    static_cast<HookLibraryExports&>(*this) = {};
}

RunningHook::RunningHook(LoadedHookLibrary& library, HWND target, const HookOptions& options,
                         UINT message)
    : library_(library) {
    started_ = library_.start(target, message, ToBool(options.disable_keyboard),
                              ToBool(options.block_system_keys), ToBool(options.hook_injected),
                              options.block_keys) != FALSE;
}

RunningHook::~RunningHook() {
    if (started_) {
        library_.stop();
    }
}

int RunningHook::Update(const HookOptions& options) {
    return library_.update_hook(ToBool(options.disable_keyboard), ToBool(options.block_system_keys),
                                ToBool(options.hook_injected), options.block_keys);
}

ReportRecorder::ReportRecorder(const LoadedHookLibrary& library, UINT message, Handler consume)
    : get_data_(library.get_data),
      consume_function_(library.consume),
      message_(message),
      consume_(std::move(consume)),
      report_arrived_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    const HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this, ready] { Run(ready); });
    ::WaitForSingleObject(ready, kGenerousWaitMs);
    ::CloseHandle(ready);
}

ReportRecorder::~ReportRecorder() {
    if (window_ != nullptr) {
        ::PostMessageW(window_, WM_CLOSE, 0, 0);
    }
    thread_.join();
    ::CloseHandle(report_arrived_);
}

void ReportRecorder::Run(HANDLE ready) {
    RegisterWindowClass(kRecorderClass, WindowProc);
    window_ = ::CreateWindowExW(0, kRecorderClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                ::GetModuleHandleW(nullptr), this);
    const bool created = window_ != nullptr;
    ::SetEvent(ready);
    if (!created) {
        return;
    }
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageW(&message);
    }
}

LRESULT CALLBACK ReportRecorder::WindowProc(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam) {
    ReportRecorder* recorder = WindowObject<ReportRecorder>(window, message, lparam);
    if (recorder != nullptr && message == recorder->message_) {
        Report report{.message = message, .keyboard_message = wparam, .blocked = lparam};
        report.record = *recorder->get_data_();
        // Reports that arrive while the handler runs (its own typing) come after this one.
        std::size_t index = 0;
        {
            std::lock_guard lock(recorder->mutex_);
            index = recorder->reports_.size();
            recorder->reports_.push_back(report);
        }
        if (recorder->consume_ && recorder->consume_(report)) {
            report.consume_result = recorder->consume_function_();
        }
        report.record_after = *recorder->get_data_();
        {
            std::lock_guard lock(recorder->mutex_);
            recorder->reports_[index] = report;
            ++recorder->completed_;
        }
        ::SetEvent(recorder->report_arrived_);
        return 0;
    }
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

std::vector<Report> ReportRecorder::Reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}

bool ReportRecorder::WaitForReports(std::size_t count) const {
    return PumpMessagesUntil(
        [&] {
            std::lock_guard lock(mutex_);
            return completed_ >= count;
        },
        report_arrived_);
}

UnresponsiveTarget::UnresponsiveTarget() : release_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    const HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this, ready] {
        RegisterWindowClass(kSilentClass, ::DefWindowProcW);
        window_ = ::CreateWindowExW(0, kSilentClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
        ::SetEvent(ready);
        ::WaitForSingleObject(release_, INFINITE);  // retrieves no message meanwhile
        if (window_ != nullptr) {
            ::DestroyWindow(window_);
        }
    });
    ::WaitForSingleObject(ready, kGenerousWaitMs);
    ::CloseHandle(ready);
}

UnresponsiveTarget::~UnresponsiveTarget() {
    ::SetEvent(release_);
    thread_.join();
    ::CloseHandle(release_);
}

TypingWindow::TypingWindow() {
    RegisterWindowClass(kFrameClass, FrameProc);
    // No system menu: a lone Alt press and release must not put the window in menu mode.
    frame_ = ::CreateWindowExW(0, kFrameClass, L"Vorlin hook test", WS_POPUP | WS_BORDER, 100, 100,
                               400, 120, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    if (frame_ == nullptr) {
        return;
    }
    edit_ =
        ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10,
                          10, 360, 30, frame_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (edit_ != nullptr) {
        ::SetWindowLongPtrW(edit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        edit_proc_ = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
    }
    ::ShowWindow(frame_, SW_SHOW);
}

TypingWindow::~TypingWindow() {
    if (frame_ != nullptr) {
        ::DestroyWindow(frame_);
    }
}

bool TypingWindow::Reset() {
    if (edit_ == nullptr) {
        return false;
    }
    ::SetWindowTextW(edit_, L"");
    presses_.clear();
    close_requested_ = false;
    ::SetForegroundWindow(frame_);
    ::SetFocus(edit_);
    return PumpMessagesUntil(
        [&] { return ::GetForegroundWindow() == frame_ && ::GetFocus() == edit_; });
}

std::wstring TypingWindow::Text() const {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(edit_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool TypingWindow::WaitForTextEndingWith(const std::wstring& suffix) const {
    return PumpMessagesUntil([&] { return Text().ends_with(suffix); });
}

LRESULT CALLBACK TypingWindow::FrameProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    TypingWindow* typing = WindowObject<TypingWindow>(window, message, lparam);
    if (typing != nullptr) {
        switch (message) {
            case WM_SYSCOMMAND:
                if ((wparam & 0xFFF0) == SC_CLOSE) {
                    typing->close_requested_ = true;
                    return 0;
                }
                if ((wparam & 0xFFF0) == SC_KEYMENU) {
                    return 0;
                }
                break;
            case WM_CLOSE:
                typing->close_requested_ = true;
                return 0;
            default:
                break;
        }
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK TypingWindow::EditProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* typing = reinterpret_cast<TypingWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        typing->presses_.push_back(wparam);
    }
    return ::CallWindowProcW(typing->edit_proc_, window, message, wparam, lparam);
}

std::vector<Keystroke> Taps(std::initializer_list<WORD> virtual_keys) {
    std::vector<Keystroke> keystrokes;
    for (const WORD key : virtual_keys) {
        keystrokes.push_back({key, false});
        keystrokes.push_back({key, true});
    }
    return keystrokes;
}

bool SendKeystrokes(const std::vector<Keystroke>& keystrokes) {
    std::vector<INPUT> inputs;
    for (const Keystroke& keystroke : keystrokes) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = keystroke.virtual_key;
        input.ki.wScan =
            static_cast<WORD>(::MapVirtualKeyW(keystroke.virtual_key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = keystroke.release ? KEYEVENTF_KEYUP : 0;
        input.ki.dwExtraInfo = kTestKeystrokeMark;
        inputs.push_back(input);
    }
    return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) ==
           inputs.size();
}

bool PumpMessagesUntil(const std::function<bool()>& done, HANDLE wake) {
    const ULONGLONG deadline = ::GetTickCount64() + kGenerousWaitMs;
    for (;;) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        if (done()) {
            return true;
        }
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) {
            return false;
        }
        ::MsgWaitForMultipleObjectsEx(wake != nullptr ? 1 : 0, wake != nullptr ? &wake : nullptr,
                                      static_cast<DWORD>(deadline - now), QS_ALLINPUT,
                                      MWMO_INPUTAVAILABLE);
    }
}

}  // namespace vorlin::hook_library::testing
