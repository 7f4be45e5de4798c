#pragma once

// Windows, input and system state that the tests of the Windows ports set up and look at.
// Linked by the test programs only; it keeps <windows.h> out of the tests.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ports.h"

namespace vorlin::testing {

using WindowId = ForegroundProgram::WindowId;

// Handles the calling thread's messages until `done` answers true (true) or the time is up
// (false). It wakes for every message, and at least every 50 ms for conditions that change
// without one.
bool PumpMessagesUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Handles the calling thread's messages for a while: for checks that something does not
// happen (the focus moving, say), whose absence no event marks.
void PumpMessagesFor(std::chrono::milliseconds duration);

// A top-level window holding a multi-line EDIT control that does not fill it. It lives on
// the calling thread, or on a thread of its own that runs its message loop (as another
// program's window would). It shows without being activated. When it is activated again,
// the control that had the focus gets it back, as in every application.
class TestEditWindow {
  public:
    enum class Thread { kCalling, kOwn };
    explicit TestEditWindow(Thread thread = Thread::kCalling);
    ~TestEditWindow();
    TestEditWindow(const TestEditWindow&) = delete;
    TestEditWindow& operator=(const TestEditWindow&) = delete;

    WindowId Window() const;
    WindowId Edit() const;
    // Each brings the window to the foreground; the focus then goes to the EDIT control, to
    // the top-level window itself, or to no window of its thread.
    void FocusEdit();
    void FocusWindowItself();
    void RemoveFocus();
    std::u16string Text() const;
    void ClearText();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Windows shared by the tests of a run. Under Wine, destroying a window that was ever active
// takes two seconds, which its X11 driver spends waiting for a window manager that the test
// desktop does not have; so the windows that tests activate are made once and end with the
// process. The first call of each must come from the main thread.
enum class SharedWindow { kMain, kSecondMain, kOtherThread };
TestEditWindow& SharedTestWindow(SharedWindow which);

struct WindowFacts {
    bool visible = false;
    ScreenRect rect;  // the window rectangle on the screen
    int client_width = 0;
    int client_height = 0;
    std::uint32_t extended_style = 0;
    WindowId owner = 0;
};
WindowFacts DescribeWindow(WindowId window);

inline constexpr std::uint32_t kTopmostStyle = 0x00000008;
inline constexpr std::uint32_t kToolWindowStyle = 0x00000080;
inline constexpr std::uint32_t kNoActivateStyle = 0x08000000;

// The calling thread's focus window (GetFocus).
WindowId FocusedWindow();
std::u16string OwnProgramPath();
ScreenRect PrimaryScreen();
// The colour (0x00BBGGRR) of a pixel of the window's client area; nothing when it cannot be
// read.
std::optional<std::uint32_t> PixelAt(WindowId window, int x, int y);
// Moves the mouse to a screen point and clicks the left button there.
void ClickAt(ScreenPoint point);
// The system's view of a key, injected presses included (GetAsyncKeyState).
bool IsKeyDown(std::uint8_t virtual_key);

// Holds the clipboard open on a thread of its own until destroyed, as a busy program does.
class ClipboardHolder {
  public:
    ClipboardHolder();
    ~ClipboardHolder();
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;
    bool Holding() const { return holding_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool holding_ = false;
};

// A window of the given class and title on the calling thread, recording the WM_SYSCOMMAND
// commands it receives.
class SystemCommandRecorder {
  public:
    SystemCommandRecorder(const wchar_t* class_name, const wchar_t* title);
    ~SystemCommandRecorder();
    SystemCommandRecorder(const SystemCommandRecorder&) = delete;
    SystemCommandRecorder& operator=(const SystemCommandRecorder&) = delete;
    const std::vector<std::uintptr_t>& Commands() const { return commands_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::uintptr_t> commands_;
};

inline constexpr std::uintptr_t kRestoreCommand = 0xF120;  // SC_RESTORE

// A hidden window on the calling thread that counts the messages posted to it.
class PostedMessageCounter {
  public:
    PostedMessageCounter();
    ~PostedMessageCounter();
    PostedMessageCounter(const PostedMessageCounter&) = delete;
    PostedMessageCounter& operator=(const PostedMessageCounter&) = delete;
    void Post();
    int Received() const { return received_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int received_ = 0;
};

// Posts WM_QUIT to the calling thread, and takes it out of the queue again (its exit code).
void PostQuit(int exit_code);
std::optional<int> TakeQuitMessage();

}  // namespace vorlin::testing
