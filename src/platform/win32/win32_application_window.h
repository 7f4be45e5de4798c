#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vorlin {

// The program's hidden application window, class "TApplication" and title "Vorlin": a second
// start of the program finds it and sends it WM_SYSCOMMAND with SC_RESTORE, and the
// notification-area icon reports to it with message 1286. Main thread only.
class Win32ApplicationWindow {
  public:
    static constexpr unsigned kTrayCallbackMessage = 1286;

    struct Handlers {
        std::function<void()> restore;                // SC_RESTORE from a second start
        std::function<void()> tray_left_click;        // WM_LBUTTONDOWN on the icon
        std::function<void(int x, int y)> tray_menu;  // WM_RBUTTONDOWN, at the pointer
    };

    // Throws std::system_error when the window cannot be created.
    explicit Win32ApplicationWindow(Handlers handlers);
    // Removes the icon and destroys the window.
    ~Win32ApplicationWindow();
    Win32ApplicationWindow(const Win32ApplicationWindow&) = delete;
    Win32ApplicationWindow& operator=(const Win32ApplicationWindow&) = delete;

    // The icon in the notification area: the program's icon (resource 1 of the program
    // file) with the title as its tip. False when the shell refused it.
    bool AddTrayIcon();
    void RemoveTrayIcon();
    // A balloon message at the icon.
    void ShowTrayMessage(std::u16string_view title, std::u16string_view text);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vorlin
