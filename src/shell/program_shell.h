#pragma once

#include <QObject>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "engine/program_core.h"
#include "persist/first_save_backup.h"
#include "shell/autosave.h"
#include "shell/desktop_session.h"
#include "shell/management_commands.h"
#include "shell/qt_desktop_ports.h"
#include "shell/tray_icon.h"
#include "text/clock.h"
#include "text/locale_settings.h"
#include "ui/rules/captions.h"
#include "ui/views/main_window.h"
#include "ui/views/popup_window.h"

namespace vorlin {

class OptionCommands;
class SplashWindow;

// The running program: the desktop session's ports, the program's objects over them, the
// main window, the popup, the tray icon and the two timers (the application watch every
// 200 ms, the status refresh every second). It starts in the order the program has always
// started in, runs hidden in the notification area, blocks expansion while its own windows
// are active, and at the end saves the data files and writes the automatic archive.
class ProgramShell final : public QObject {
    Q_OBJECT

  public:
    // `data_folder`: the resolved data folder. The splash window, when given, follows the
    // loading.
    ProgramShell(std::unique_ptr<DesktopSession> session, std::filesystem::path data_folder,
                 SplashWindow* splash);
    ~ProgramShell() override;

    // The main window as the tray's "Show" brings it: at its stored place and size.
    void ShowMainWindow();
    // The data changed (an edit, an import, new options): the files are saved a little
    // later, once the changes have settled, so an edit survives the program being killed.
    void ScheduleSave();
    // Saving soon after edits, and saving now.
    AutoSave& Saving() { return *autosave_; }
    // Stops the hook and timers, saves the data files (unless a restore replaced them) and
    // writes the automatic archive. Runs once; the destructor runs it when nobody did.
    void Shutdown();

    ProgramCore& Core() { return *core_; }
    TMainForm& MainWindow() { return *main_window_; }
    PopupWindow& Popup() { return popup_window_; }
    TrayIcon& Tray() { return tray_; }
    DesktopSession& Session() { return *session_; }
    const LocaleSettings& Locale() const { return locale_; }

    // Cleared by a restore: the files just restored must not be overwritten at the end.
    bool SaveChanges = true;

  private:
    void Progress(int percent);
    void OnOwnWindowActive(bool active);
    void OnPopupClicked(int y);
    void WatchTick();
    void RefreshStatus();
    // Every node of the item tree, folders included.
    int ShownItemCount() const;
    void SaveDataFiles();
    void SaySessionNotices();

    std::unique_ptr<DesktopSession> session_;
    SplashWindow* splash_;
    SystemClock clock_;
    LocaleSettings locale_;
    QtClipboard clipboard_;
    PopupWindow popup_window_;
    // Saved many times a run, a data file's backup still holds the version the run found.
    FirstSaveBackupFiles data_files_;
    WatchedEventPump engine_pump_;
    std::unique_ptr<ProgramCore> core_;
    TTexts texts_;
    std::unique_ptr<TMainForm> main_window_;
    std::unique_ptr<OptionCommands> option_commands_;
    TrayIcon tray_;
    QTimer watch_timer_;
    QTimer status_timer_;
    std::unique_ptr<AutoSave> autosave_;
    std::unique_ptr<ManagementCommands> management_;
    bool own_window_active_ = false;
    bool shut_down_ = false;
};

}  // namespace vorlin
