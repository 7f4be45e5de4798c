#pragma once

#include <memory>

namespace vorlin {

// Only one Vorlin runs in a logon session. The running instance holds a named semaphore;
// a second start finds it there, asks the running one to show itself and ends.
class SingleInstance {
  public:
    static constexpr wchar_t kSemaphoreName[] = L"ImmzccTkltqb7915";
    // The running instance answers to a hidden window of this class and title: the shell
    // creates it, and handles its WM_SYSCOMMAND SC_RESTORE by showing the main window.
    static constexpr wchar_t kApplicationWindowClass[] = L"TApplication";
    static constexpr wchar_t kApplicationWindowTitle[] = L"Vorlin";

    // Creates the semaphore, or opens it when another instance created it. When that fails
    // the program starts as if it were alone.
    SingleInstance();
    // Closes the semaphore handle; the semaphore goes with the last instance's handle.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool AlreadyRunning() const { return already_running_; }
    // Sends the running instance's application window WM_SYSCOMMAND with SC_RESTORE; false
    // when no such window was found, or it did not answer within a few seconds.
    bool RestoreRunningInstance() const;

  private:
    struct Semaphore;
    std::unique_ptr<Semaphore> semaphore_;
    bool already_running_ = false;
};

}  // namespace vorlin
