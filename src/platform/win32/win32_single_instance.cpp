#include "platform/win32/win32_single_instance.h"

#include "platform/win32/win32_handles.h"

namespace vorlin {

namespace {

// Long enough for a busy instance; a hung one must not keep the second start waiting.
constexpr UINT kRestoreTimeoutMs = 5000;

}  // namespace

struct SingleInstance::Semaphore {
    KernelHandle handle;
};

SingleInstance::SingleInstance() : semaphore_(std::make_unique<Semaphore>()) {
    semaphore_->handle.Reset(::CreateSemaphoreW(nullptr, 0, 1, kSemaphoreName));
    already_running_ = semaphore_->handle && ::GetLastError() == ERROR_ALREADY_EXISTS;
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::RestoreRunningInstance() const {
    const HWND window = ::FindWindowW(kApplicationWindowClass, kApplicationWindowTitle);
    if (window == nullptr) {
        return false;
    }
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(window, WM_SYSCOMMAND, SC_RESTORE, 0, SMTO_ABORTIFHUNG,
                                 kRestoreTimeoutMs, &result) != 0;
}

}  // namespace vorlin
