#include "platform/win32/win32_clipboard.h"

#include <cwchar>

#include "platform/win32/win32_handles.h"

namespace vorlin {

namespace {

constexpr int kOpenAttempts = 10;
constexpr DWORD kPauseBetweenAttemptsMs = 10;

// The clipboard, open for the length of a scope.
class OpenedClipboard {
  public:
    explicit OpenedClipboard(HWND owner) {
        for (int attempt = 0; attempt < kOpenAttempts && !open_; ++attempt) {
            if (attempt > 0) {
                ::Sleep(kPauseBetweenAttemptsMs);
            }
            open_ = ::OpenClipboard(owner) != FALSE;
        }
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    ~OpenedClipboard() {
        if (open_) {
            ::CloseClipboard();
        }
    }
    bool IsOpen() const { return open_; }

  private:
    bool open_ = false;
};

// Memory of the clipboard's, locked for reading or writing for the length of a scope.
class LockedMemory {
  public:
    explicit LockedMemory(HGLOBAL memory)
        : memory_(memory), data_(memory != nullptr ? ::GlobalLock(memory) : nullptr) {}
    LockedMemory(const LockedMemory&) = delete;
    LockedMemory& operator=(const LockedMemory&) = delete;
    ~LockedMemory() {
        if (data_ != nullptr) {
            ::GlobalUnlock(memory_);
        }
    }
    void* Data() const { return data_; }
    std::size_t Size() const { return data_ != nullptr ? ::GlobalSize(memory_) : 0; }

  private:
    HGLOBAL memory_;
    void* data_;
};

}  // namespace

struct Win32Clipboard::Owner {
    // The predefined "STATIC" class needs no registration of ours. Without the window (it
    // could not be created) reading still works and writing fails.
    OwnedWindow window{::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         ::GetModuleHandleW(nullptr), nullptr)};
};

Win32Clipboard::Win32Clipboard() : owner_(std::make_unique<Owner>()) {}

Win32Clipboard::~Win32Clipboard() = default;

std::u16string Win32Clipboard::ReadClipboardText() {
    OpenedClipboard clipboard(owner_->window.Get());
    if (!clipboard.IsOpen()) {
        return {};
    }
    const LockedMemory memory(::GetClipboardData(CF_UNICODETEXT));
    const auto* units = static_cast<const wchar_t*>(memory.Data());
    if (units == nullptr) {
        return {};
    }
    // The text ends at its terminator, or with the memory when another program left it out.
    const std::size_t length = ::wcsnlen(units, memory.Size() / sizeof(wchar_t));
    return std::u16string(units, units + length);
}

bool Win32Clipboard::WriteClipboardText(std::u16string_view text) {
    if (!owner_->window) {
        return false;
    }
    GlobalMemory memory(::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t)));
    if (!memory) {
        return false;
    }
    {
        const LockedMemory locked(memory.Get());
        auto* units = static_cast<wchar_t*>(locked.Data());
        if (units == nullptr) {
            return false;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            units[i] = static_cast<wchar_t>(text[i]);
        }
        units[text.size()] = L'\0';
    }
    OpenedClipboard clipboard(owner_->window.Get());
    if (!clipboard.IsOpen() || !::EmptyClipboard()) {
        return false;
    }
    if (::SetClipboardData(CF_UNICODETEXT, memory.Get()) == nullptr) {
        return false;
    }
    memory.Release();  // the clipboard owns it now
    return true;
}

}  // namespace vorlin
