/*
 * Implements the test desktop helpers with Win32 calls: message pumping, edit windows on the
 * calling or a dedicated thread, window inspection, input injection, a clipboard holder and
 * recorder windows. Window classes are registered once per process, and the recorders' procedures
 * find their object through GWLP_USERDATA, filled at WM_NCCREATE. Helpers that use another thread
 * hand their result back through a std::promise, so their constructors return only once the window
 * exists or the clipboard was tried. Focus requests travel as private messages sent with
 * SendMessageW.
 */
#include "platform/win32_test_desktop.h"

#include <future>
#include <thread>
#include <tuple>
#include <utility>

#include "platform/win32/win32_conversions.h"
#include "platform/win32/win32_handles.h"

namespace vorlin::testing {

namespace {

// Private messages from WM_APP up; the first three are handled by EditWindowProcedure, the fourth
// is the one PostedMessageCounter counts.
constexpr UINT kFocusEditMessage = WM_APP + 1;
constexpr UINT kFocusWindowMessage = WM_APP + 2;
constexpr UINT kRemoveFocusMessage = WM_APP + 3;
constexpr UINT kCountedMessage = WM_APP + 4;
constexpr int kEditId = 100;

HINSTANCE Instance() {
    return ::GetModuleHandleW(nullptr);
}

// Registers a window class for the rest of the test run (a second registration of the same
// name finds it there).
void RegisterClassOnce(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW existing = {};
    existing.cbSize = sizeof(existing);
    // This succeeds for a class the module already registered; its first procedure is then kept,
    // even if a different one is passed now.
    if (::GetClassInfoExW(Instance(), name, &existing)) {
        return;
    }
    WNDCLASSEXW window_class = {};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = Instance();
    window_class.hCursor = ::LoadCursorW(nullptr, kArrowCursor);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = name;
    ::RegisterClassExW(&window_class);
}

template <typename Target>
Target* TargetOf(HWND window, UINT message, LPARAM lparam) {
    // WM_NCCREATE carries the last argument of CreateWindowExW; storing it lets every later
    // message find the object, while messages that come before it read null, which the callers
    // check.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    return reinterpret_cast<Target*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK EditWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_ACTIVATE:
            // As applications do: the control that had the focus gets it back when the window
            // is activated again (the default handling would focus the window itself).
            if (LOWORD(wparam) == WA_INACTIVE) {
                // Only a child of this window is remembered; otherwise null is stored, and the
                // next activation falls through to the default handling.
                const HWND focus = ::GetFocus();
                ::SetPropW(window, L"VorlinFocus", ::IsChild(window, focus) ? focus : nullptr);
            } else if (const auto focus = static_cast<HWND>(::GetPropW(window, L"VorlinFocus"))) {
                ::SetFocus(focus);
                // Returning here keeps DefWindowProcW from moving the focus onto the top-level
                // window.
                return 0;
            }
            break;
        case WM_DESTROY:
            ::RemovePropW(window, L"VorlinFocus");
            break;
        // These arrive by SendMessageW and run on the window's own thread, where SetFocus can
        // reach its windows, even when the caller is another thread.
        case kFocusEditMessage:
            ::SetForegroundWindow(window);
            ::SetFocus(::GetDlgItem(window, kEditId));
            return 0;
        case kFocusWindowMessage:
            ::SetForegroundWindow(window);
            ::SetFocus(window);
            return 0;
        case kRemoveFocusMessage:
            ::SetForegroundWindow(window);
            ::SetFocus(nullptr);
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

OwnedWindow CreateEditWindow() {
    RegisterClassOnce(L"VorlinTestEditWindow", &EditWindowProcedure);
    OwnedWindow window(::CreateWindowExW(0, L"VorlinTestEditWindow", L"Vorlin test window",
                                         WS_POPUP | WS_BORDER, 100, 100, 480, 320, nullptr, nullptr,
                                         Instance(), nullptr));
    if (window) {
        ::ShowWindow(window.Get(), SW_SHOWNOACTIVATE);
        ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                          WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, 20, 30, 300, 200,
                          window.Get(), reinterpret_cast<HMENU>(kEditId), Instance(), nullptr);
    }
    return window;
}

}  // namespace

// Each round drains the queue, then checks done, then waits for new input for at most 50 ms or the
// time left; done is checked once even with a zero timeout.
bool PumpMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    constexpr std::chrono::milliseconds kLongestWait(50);
    while (true) {
        MSG message = {};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        if (done()) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        // With 30 ms left the wait is 30 ms; with 2 s left it is 50 ms, so conditions that change
        // without a message are still noticed.
        const auto wait = remaining < kLongestWait ? remaining : kLongestWait;
        ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(wait.count()), QS_ALLINPUT,
                                      MWMO_INPUTAVAILABLE);
    }
}

void PumpMessagesFor(std::chrono::milliseconds duration) {
    PumpMessagesUntil([] { return false; }, duration);
}

// window owns a window made on the calling thread; handle is set for both kinds and used by every
// method; thread_id lets the destructor post WM_QUIT to the own thread.
struct TestEditWindow::Impl {
    OwnedWindow window;  // on the calling thread
    HWND handle = nullptr;
    std::thread thread;  // runs the window of Thread::kOwn
    DWORD thread_id = 0;
};

TestEditWindow::TestEditWindow(Thread thread) : impl_(std::make_unique<Impl>()) {
    if (thread == Thread::kCalling) {
        impl_->window = CreateEditWindow();
        impl_->handle = impl_->window.Get();
        return;
    }
    // created is a local captured by reference; it stays alive because the constructor blocks in
    // window.get() until the thread has called set_value, after which the thread no longer touches
    // it.
    std::promise<std::pair<HWND, DWORD>> created;
    std::future<std::pair<HWND, DWORD>> window = created.get_future();
    impl_->thread = std::thread([&created] {
        MSG message = {};
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists from here on
        OwnedWindow own_window = CreateEditWindow();
        created.set_value({own_window.Get(), ::GetCurrentThreadId()});
        // GetMessageW gives 0 for WM_QUIT and -1 on error; both end the loop.
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    });
    std::tie(impl_->handle, impl_->thread_id) = window.get();
}

TestEditWindow::~TestEditWindow() {
    if (impl_->thread.joinable()) {
        ::PostThreadMessageW(impl_->thread_id, WM_QUIT, 0, 0);
        impl_->thread.join();
    }
}

WindowId TestEditWindow::Window() const {
    return ToWindowId(impl_->handle);
}

WindowId TestEditWindow::Edit() const {
    return ToWindowId(::GetDlgItem(impl_->handle, kEditId));
}

// SendMessageW to another thread's window waits until that thread has handled it, so the focus has
// moved when these return.
void TestEditWindow::FocusEdit() {
    ::SendMessageW(impl_->handle, kFocusEditMessage, 0, 0);
}

void TestEditWindow::FocusWindowItself() {
    ::SendMessageW(impl_->handle, kFocusWindowMessage, 0, 0);
}

void TestEditWindow::RemoveFocus() {
    ::SendMessageW(impl_->handle, kRemoveFocusMessage, 0, 0);
}

std::u16string TestEditWindow::Text() const {
    const HWND edit = ::GetDlgItem(impl_->handle, kEditId);
    const auto length = ::SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
    // Room for the terminator: for "abc" the length is 3 and the buffer 4, WM_GETTEXT copies 3
    // characters plus the terminator, and the resize to 3 drops the terminator.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = ::SendMessageW(edit, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                       reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return FromWide(text);
}

void TestEditWindow::ClearText() {
    ::SendMessageW(::GetDlgItem(impl_->handle, kEditId), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(L""));
}

TestEditWindow& SharedTestWindow(SharedWindow which) {
    // Never destroyed, see the header.
    static auto* const main = new TestEditWindow(TestEditWindow::Thread::kCalling);
    static auto* const second_main = new TestEditWindow(TestEditWindow::Thread::kCalling);
    static auto* const other_thread = new TestEditWindow(TestEditWindow::Thread::kOwn);
    switch (which) {
        case SharedWindow::kMain:
            return *main;
        case SharedWindow::kSecondMain:
            return *second_main;
        // kOtherThread, like any value outside the enumeration, ends at the last return.
        case SharedWindow::kOtherThread:
            break;
    }
    return *other_thread;
}

WindowFacts DescribeWindow(WindowId window) {
    const HWND handle = ToWindowHandle(window);
    WindowFacts facts;
    facts.visible = ::IsWindowVisible(handle) != FALSE;
    RECT rect = {};
    ::GetWindowRect(handle, &rect);
    facts.rect = {rect.left, rect.top, rect.right, rect.bottom};
    RECT client = {};
    ::GetClientRect(handle, &client);
    facts.client_width = client.right - client.left;
    facts.client_height = client.bottom - client.top;
    facts.extended_style = static_cast<std::uint32_t>(::GetWindowLongPtrW(handle, GWL_EXSTYLE));
    facts.owner = ToWindowId(::GetWindow(handle, GW_OWNER));
    return facts;
}

WindowId FocusedWindow() {
    return ToWindowId(::GetFocus());
}

std::u16string OwnProgramPath() {
    std::wstring path(32768, L'\0');
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return FromWide(path);
}

ScreenRect PrimaryScreen() {
    return {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

std::optional<std::uint32_t> PixelAt(WindowId window, int x, int y) {
    const WindowDeviceContext dc(ToWindowHandle(window));
    // A missing device context and an unreadable pixel both end as CLR_INVALID, so both give
    // nothing.
    const COLORREF colour = dc.Get() != nullptr ? ::GetPixel(dc.Get(), x, y) : CLR_INVALID;
    if (colour == CLR_INVALID) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(colour);
}

void ClickAt(ScreenPoint point) {
    ::SetCursorPos(point.x, point.y);
    // Zeroed inputs carry no move flag, so both button events happen where SetCursorPos put the
    // cursor.
    INPUT clicks[2] = {};
    clicks[0].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].type = INPUT_MOUSE;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, clicks, sizeof(INPUT));
}

bool IsKeyDown(std::uint8_t virtual_key) {
    // The high bit means the key is down now; the low bit, pressed since an earlier call, is
    // ignored.
    return (::GetAsyncKeyState(virtual_key) & 0x8000) != 0;
}

struct ClipboardHolder::Impl {
    std::promise<void> release;
    std::thread thread;
};

ClipboardHolder::ClipboardHolder() : impl_(std::make_unique<Impl>()) {
    std::promise<bool> opened;
    std::future<bool> holding = opened.get_future();
    // The thread reports whether OpenClipboard succeeded, then waits for release; the constructor
    // blocks on that result, so Holding is known on return and opened outlives its use.
    impl_->thread = std::thread([&opened, released = impl_->release.get_future()] {
        const bool open = ::OpenClipboard(nullptr) != FALSE;
        opened.set_value(open);
        released.wait();
        if (open) {
            ::CloseClipboard();
        }
    });
    holding_ = holding.get();
}

ClipboardHolder::~ClipboardHolder() {
    impl_->release.set_value();
    impl_->thread.join();
}

struct SystemCommandRecorder::Impl {
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        auto* recorder = TargetOf<SystemCommandRecorder>(window, message, lparam);
        if (message == WM_SYSCOMMAND && recorder != nullptr) {
            // The low four bits of a system command are used by the system, so they are masked
            // off: 0xF122 would be recorded as 0xF120.
            recorder->commands_.push_back(static_cast<std::uintptr_t>(wparam & 0xFFF0));
            return 0;
        }
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    OwnedWindow window;
};

SystemCommandRecorder::SystemCommandRecorder(const wchar_t* class_name, const wchar_t* title)
    : impl_(std::make_unique<Impl>()) {
    RegisterClassOnce(class_name, &Impl::Procedure);
    // this is the creation parameter that TargetOf stores, so commands land in this recorder's
    // list.
    impl_->window.Reset(::CreateWindowExW(0, class_name, title, WS_OVERLAPPED, 0, 0, 100, 100,
                                          nullptr, nullptr, Instance(), this));
}

SystemCommandRecorder::~SystemCommandRecorder() = default;

struct PostedMessageCounter::Impl {
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        auto* counter = TargetOf<PostedMessageCounter>(window, message, lparam);
        if (message == kCountedMessage && counter != nullptr) {
            ++counter->received_;
            return 0;
        }
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    OwnedWindow window;
};

PostedMessageCounter::PostedMessageCounter() : impl_(std::make_unique<Impl>()) {
    RegisterClassOnce(L"VorlinTestMessageCounter", &Impl::Procedure);
    impl_->window.Reset(::CreateWindowExW(0, L"VorlinTestMessageCounter", L"", 0, 0, 0, 0, 0,
                                          HWND_MESSAGE, nullptr, Instance(), this));
}

PostedMessageCounter::~PostedMessageCounter() = default;

// Only queued here; the count rises when the calling thread's messages are dispatched, as
// ProcessPendingEvents does in the tests.
void PostedMessageCounter::Post() {
    ::PostMessageW(impl_->window.Get(), kCountedMessage, 0, 0);
}

void PostQuit(int exit_code) {
    ::PostQuitMessage(exit_code);
}

std::optional<int> TakeQuitMessage() {
    MSG message = {};
    // The filter takes only WM_QUIT and leaves other messages queued; its wParam is the exit code
    // given to PostQuitMessage.
    if (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        return static_cast<int>(message.wParam);
    }
    return std::nullopt;
}

}  // namespace vorlin::testing
