#include "hook_library/low_level_keyboard_hook.h"

#include <atomic>
#include <cstddef>

namespace vorlin::hook_library {

namespace {

// Posted to the hook thread to end its message loop.
constexpr UINT kQuitHookThreadMessage = WM_APP + 1;

// A handler that types while it handles a report can receive reports of its own keystrokes
// nested inside it; deeper nesting than this passes keys on unreported.
constexpr int kMaxReportNesting = 8;

// Each report gets a record of its own from a ring, so that a handler that reads its record
// late (after the hook stopped waiting for it) reads a record that is not being rewritten.
constexpr std::size_t kReportSlotCount = 32;
static_assert(kReportSlotCount > kMaxReportNesting);

struct ReportSlot {
    KeyRecord record{};
    std::atomic<bool> consumed{false};
};

class SrwGuard {
  public:
    explicit SrwGuard(SRWLOCK& lock) : lock_(lock) { ::AcquireSRWLockExclusive(&lock_); }
    ~SrwGuard() { ::ReleaseSRWLockExclusive(&lock_); }
    SrwGuard(const SrwGuard&) = delete;
    SrwGuard& operator=(const SrwGuard&) = delete;

  private:
    SRWLOCK& lock_;
};

// Start and Stop, one at a time.
SRWLOCK g_control_lock = SRWLOCK_INIT;
HANDLE g_hook_thread = nullptr;
DWORD g_hook_thread_id = 0;
std::atomic<bool> g_running{false};

// Set before the hook thread starts and constant while it runs.
HWND g_target = nullptr;
UINT g_report_message = 0;
DWORD g_target_thread_id = 0;

// Read by the hook for every keystroke, changed by UpdateHook on the caller's thread.
SRWLOCK g_settings_lock = SRWLOCK_INIT;
HookSettings g_settings;

// Set while the hook is being taken down: keystrokes pass on unreported.
std::atomic<bool> g_stopping{false};
std::atomic<HHOOK> g_hook{nullptr};

// The report under way, if any; the target reads its record and marks it consumed.
std::atomic<ReportSlot*> g_current_report{nullptr};
ReportSlot g_report_slots[kReportSlotCount];
const KeyRecord g_no_report_record{};

// Touched by the hook thread only.
std::size_t g_next_report_slot = 0;
int g_report_nesting = 0;

HookSettings CurrentSettings() {
    SrwGuard guard(g_settings_lock);
    return g_settings;
}

HeldModifiers HeldModifiersNow(const KBDLLHOOKSTRUCT& event) {
    // The asynchronous state still describes the keys before this keystroke, which is what
    // a combination needs.
    return HeldModifiers{
        .ctrl = (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0,
        .alt = (event.flags & LLKHF_ALTDOWN) != 0 || (::GetAsyncKeyState(VK_MENU) & 0x8000) != 0,
    };
}

// Sends one report and waits for the target's answer, at most kReportReplyTimeoutMs. Returns
// true when the target consumed the keystroke before the hook stopped waiting.
bool Report(WPARAM keyboard_message, const KBDLLHOOKSTRUCT& event, bool blocked) {
    if (g_report_nesting >= kMaxReportNesting) {
        return false;
    }
    ReportSlot& slot = g_report_slots[g_next_report_slot];
    g_next_report_slot = (g_next_report_slot + 1) % kReportSlotCount;
    slot.record = KeyRecord{
        .vkCode = static_cast<std::uint32_t>(event.vkCode),
        .scanCode = static_cast<std::uint32_t>(event.scanCode),
        .flags = static_cast<std::uint32_t>(event.flags),
        .time = static_cast<std::uint32_t>(event.time),
        .dwExtraInfo = static_cast<std::uint32_t>(event.dwExtraInfo),
    };
    slot.consumed.store(false, std::memory_order_relaxed);
    ReportSlot* const outer = g_current_report.exchange(&slot, std::memory_order_acq_rel);

    // Not SMTO_BLOCK: while waiting, this thread must still answer the system's hook calls
    // for the keystrokes the target types itself, or the two would wait for each other.
    ++g_report_nesting;
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(g_target, g_report_message, keyboard_message, blocked ? 1 : 0,
                          SMTO_NORMAL | SMTO_ABORTIFHUNG, kReportReplyTimeoutMs, &result);
    --g_report_nesting;

    g_current_report.store(outer, std::memory_order_release);
    return slot.consumed.load(std::memory_order_acquire);
}

LRESULT CALLBACK LowLevelKeyboardProc(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HC_ACTION && !g_stopping.load(std::memory_order_acquire)) {
        const auto& event = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lparam);
        const HookSettings settings = CurrentSettings();
        const bool injected = (event.flags & LLKHF_INJECTED) != 0;
        if (!injected || settings.hook_injected) {
            const bool blocked = IsBlocked(settings, event.vkCode, HeldModifiersNow(event));
            const bool consumed = Report(wparam, event, blocked);
            if (blocked || consumed) {
                return 1;
            }
        }
    }
    return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

struct HookThreadStart {
    HMODULE module = nullptr;
    HANDLE installed_event = nullptr;
    bool installed = false;
};

DWORD WINAPI HookThreadMain(void* parameter) {
    auto& start = *static_cast<HookThreadStart*>(parameter);
    MSG message;
    // The hook is called through this thread's message queue; make sure it exists before
    // anyone posts to it.
    ::PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    const HHOOK hook = ::SetWindowsHookExW(WH_KEYBOARD_LL, LowLevelKeyboardProc, start.module, 0);
    g_hook.store(hook);
    start.installed = hook != nullptr;
    ::SetEvent(start.installed_event);  // `start` belongs to the starting thread from here on
    if (hook == nullptr) {
        return 1;
    }
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == nullptr && message.message == kQuitHookThreadMessage) {
            break;
        }
        ::DispatchMessageW(&message);
    }
    if (const HHOOK installed = g_hook.exchange(nullptr)) {
        ::UnhookWindowsHookEx(installed);
    }
    return 0;
}

// Stop called by the target while it handles a report: the hook thread waits for that very
// handler, so answer the report now instead of letting both wait for the timeout. A Consume
// made before still counts.
void ReleaseReportWaitingForThisThread() {
    if (g_current_report.load(std::memory_order_acquire) != nullptr &&
        ::GetCurrentThreadId() == g_target_thread_id && ::InSendMessage()) {
        ::ReplyMessage(0);
    }
}

}  // namespace

bool StartKeyboardHook(HMODULE module, HWND target, UINT message, const HookSettings& settings) {
    SrwGuard guard(g_control_lock);
    if (g_hook_thread != nullptr || !::IsWindow(target)) {
        return false;
    }
    g_target = target;
    g_report_message = message;
    g_target_thread_id = ::GetWindowThreadProcessId(target, nullptr);
    {
        SrwGuard settings_guard(g_settings_lock);
        g_settings = settings;
    }
    g_stopping.store(false);

    HookThreadStart start{.module = module,
                          .installed_event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    if (start.installed_event == nullptr) {
        return false;
    }
    DWORD thread_id = 0;
    const HANDLE thread = ::CreateThread(nullptr, 0, HookThreadMain, &start, 0, &thread_id);
    if (thread == nullptr) {
        ::CloseHandle(start.installed_event);
        return false;
    }
    const HANDLE either[] = {start.installed_event, thread};
    const DWORD which = ::WaitForMultipleObjects(2, either, FALSE, INFINITE);
    ::CloseHandle(start.installed_event);
    if (which != WAIT_OBJECT_0 || !start.installed) {
        ::WaitForSingleObject(thread, INFINITE);
        ::CloseHandle(thread);
        return false;
    }
    g_hook_thread = thread;
    g_hook_thread_id = thread_id;
    g_running.store(true);
    return true;
}

bool StopKeyboardHook() {
    SrwGuard guard(g_control_lock);
    if (g_hook_thread == nullptr) {
        return false;
    }
    g_running.store(false);
    g_stopping.store(true);
    ReleaseReportWaitingForThisThread();
    // A report under way ends within the reply timeout; then the loop sees this message.
    ::PostThreadMessageW(g_hook_thread_id, kQuitHookThreadMessage, 0, 0);
    ::WaitForSingleObject(g_hook_thread, INFINITE);
    ::CloseHandle(g_hook_thread);
    g_hook_thread = nullptr;
    g_hook_thread_id = 0;
    g_stopping.store(false);
    return true;
}

bool UpdateKeyboardHook(const HookSettings& settings) {
    if (!g_running.load()) {
        return false;
    }
    SrwGuard guard(g_settings_lock);
    g_settings = settings;
    return true;
}

bool ConsumeReportedKey() {
    if (!g_running.load()) {
        return false;
    }
    ReportSlot* const report = g_current_report.load(std::memory_order_acquire);
    if (report == nullptr) {
        return false;
    }
    report->consumed.store(true, std::memory_order_release);
    return true;
}

const KeyRecord* ReportedKeyRecord() {
    ReportSlot* const report = g_current_report.load(std::memory_order_acquire);
    return report != nullptr ? &report->record : &g_no_report_record;
}

void AbandonKeyboardHook() {
    if (g_hook_thread == nullptr) {
        return;
    }
    g_running.store(false);
    g_stopping.store(true);
    if (const HHOOK hook = g_hook.exchange(nullptr)) {
        ::UnhookWindowsHookEx(hook);
    }
    // The thread's code is about to be unmapped, and a thread that ends normally needs the
    // loader lock this thread holds. Ending it forcibly is acceptable here: it spends its life
    // waiting in the message functions, and the only lock it ever takes (the settings) goes
    // away with the library.
    ::TerminateThread(g_hook_thread, 0);
    ::WaitForSingleObject(g_hook_thread, 5000);
    ::CloseHandle(g_hook_thread);
    g_hook_thread = nullptr;
}

}  // namespace vorlin::hook_library
