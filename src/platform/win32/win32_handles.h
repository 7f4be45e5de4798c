#pragma once

// Owners of the handles this layer opens: each handle has exactly one owner, which closes it
// once. Only the Windows ports include this header.

#include <windows.h>

#include <utility>

namespace vorlin {

// IDC_ARROW, which <windows.h> gives only in the form of the "A" functions unless UNICODE is
// defined.
inline const wchar_t* const kArrowCursor = MAKEINTRESOURCEW(32512);

template <typename Traits>
class UniqueHandle {
  public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    Handle Get() const { return handle_; }
    explicit operator bool() const { return Traits::IsValid(handle_); }

    // Gives the handle up to a new owner (the clipboard takes the memory it is handed).
    Handle Release() { return std::exchange(handle_, Traits::None()); }
    void Reset(Handle handle = Traits::None()) {
        if (Traits::IsValid(handle_)) {
            Traits::Close(handle_);
        }
        handle_ = handle;
    }

  private:
    Handle handle_ = Traits::None();
};

struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle None() { return nullptr; }
    static bool IsValid(Handle handle) {
        return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    }
    static void Close(Handle handle) { ::CloseHandle(handle); }
};
using KernelHandle = UniqueHandle<KernelHandleTraits>;

struct WindowTraits {
    using Handle = HWND;
    static Handle None() { return nullptr; }
    static bool IsValid(Handle handle) { return handle != nullptr; }
    static void Close(Handle handle) { ::DestroyWindow(handle); }
};
using OwnedWindow = UniqueHandle<WindowTraits>;

struct FontTraits {
    using Handle = HFONT;
    static Handle None() { return nullptr; }
    static bool IsValid(Handle handle) { return handle != nullptr; }
    static void Close(Handle handle) { ::DeleteObject(handle); }
};
using OwnedFont = UniqueHandle<FontTraits>;

struct GlobalMemoryTraits {
    using Handle = HGLOBAL;
    static Handle None() { return nullptr; }
    static bool IsValid(Handle handle) { return handle != nullptr; }
    static void Close(Handle handle) { ::GlobalFree(handle); }
};
using GlobalMemory = UniqueHandle<GlobalMemoryTraits>;

struct RegistryKeyTraits {
    using Handle = HKEY;
    static Handle None() { return nullptr; }
    static bool IsValid(Handle handle) { return handle != nullptr; }
    static void Close(Handle handle) { ::RegCloseKey(handle); }
};
using RegistryKey = UniqueHandle<RegistryKeyTraits>;

// A window's device context for the length of a scope.
class WindowDeviceContext {
  public:
    explicit WindowDeviceContext(HWND window) : window_(window), dc_(::GetDC(window)) {}
    WindowDeviceContext(const WindowDeviceContext&) = delete;
    WindowDeviceContext& operator=(const WindowDeviceContext&) = delete;
    ~WindowDeviceContext() {
        if (dc_ != nullptr) {
            ::ReleaseDC(window_, dc_);
        }
    }
    HDC Get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// Selects a drawing object into a device context and puts the previous one back.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) {
            ::SelectObject(dc_, previous_);
        }
    }

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Links the calling thread's input state (focus, caret, active window) with another
// thread's for as long as it lives: the only way to read another application's focus and
// caret.
class AttachedThreadInput {
  public:
    explicit AttachedThreadInput(DWORD other_thread)
        : own_thread_(::GetCurrentThreadId()),
          other_thread_(other_thread),
          attached_(other_thread != 0 && other_thread != own_thread_ &&
                    ::AttachThreadInput(own_thread_, other_thread, TRUE) != FALSE) {}
    AttachedThreadInput(const AttachedThreadInput&) = delete;
    AttachedThreadInput& operator=(const AttachedThreadInput&) = delete;
    ~AttachedThreadInput() {
        if (attached_) {
            ::AttachThreadInput(own_thread_, other_thread_, FALSE);
        }
    }
    bool Attached() const { return attached_; }

  private:
    DWORD own_thread_;
    DWORD other_thread_;
    bool attached_;
};

}  // namespace vorlin
