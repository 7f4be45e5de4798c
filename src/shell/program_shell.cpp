/*
 * Builds and runs the whole program around a DesktopSession. The constructor creates the core over
 * the session's ports and over the shell's own clipboard, popup, clock and locale, loads the data
 * files while reporting progress to the splash, builds the main window, auto-save and command
 * objects, and adds the tray icon. It then attaches the core, starts the keyboard hook and starts
 * both timers. After that, Qt signals drive the program: tray and window actions, popup clicks,
 * application activation, session-end save requests and quit. Shutdown, reached from aboutToQuit
 * or the destructor, stops everything, stores the window geometry, saves unless SaveChanges was
 * cleared, and writes the automatic archive.
 */
#include "shell/program_shell.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTextStream>

#include <algorithm>
#include <exception>

#include "persist/data_folder.h"
#include "shell/option_commands.h"
#include "ui/rules/status_figures.h"
#include "ui/views/qt_text.h"
#include "ui/views/splash_window.h"

namespace vorlin {

namespace {

constexpr int kWatchInterval = 200;
constexpr int kStatusInterval = 1000;

void WriteToConsole(const QString& text) {
    QTextStream(stderr) << "vorlin: " << text << '\n';
}

}  // namespace

// data_files_ and engine_pump_ are initialised from session_, which is valid only because session_
// is declared before them among the members.
ProgramShell::ProgramShell(std::unique_ptr<DesktopSession> session,
                           std::filesystem::path data_folder, SplashWindow* splash)
    : session_(std::move(session)),
      splash_(splash),
      data_files_(session_->Files()),
      engine_pump_(session_->EnginePump()) {
    // The popup, the sound thread, the options, the registry, the statistics, the text
    // utilities, the calculator, the key map and the engine, in this order.
    DesktopSession& desktop = *session_;
    // The core receives references to members declared before core_, so those members are
    // destroyed after the core.
    core_ = std::make_unique<ProgramCore>(
        DesktopPorts{desktop.Hook(), desktop.EngineInjector(), engine_pump_, desktop.Layout(),
                     desktop.HeldModifiers(), clipboard_, desktop.ProgramLauncher(),
                     desktop.Foreground(), desktop.Caret(), popup_window_, desktop.Sound(),
                     data_files_, clock_, locale_},
        std::move(data_folder));
    // Progress runs from 0 through the loader's percentages, then 98 once the commands exist, then
    // 100 after the tray icon is added.
    Progress(0);
    const DataFolderReport report =
        core_->LoadDataFiles([this](int percent) { Progress(percent); });
    // A file that fails to load is only reported on stderr; startup goes on with whatever the core
    // loaded.
    for (const LoadReport* file : {&report.items, &report.apps, &report.stats, &report.options}) {
        if (!file->failure.empty()) {
            WriteToConsole(QString::fromStdString(file->failure) +
                           QStringLiteral(" (the file is left as it is)"));
        }
    }

    main_window_ = std::make_unique<TMainForm>(core_->Options(), core_->Stats(), locale_,
                                               core_->Registry(), clock_);
    main_window_->ApplyCaptions(texts_);
    main_window_->ReDoTree();
    // The first callback tells AutoSave whether the engine is in the middle of a keystroke. The
    // second clears SaveChanges and quits through a zero-delay timer, so quitting happens from the
    // event loop rather than inside the callback.
    autosave_ = std::make_unique<AutoSave>(
        core_->Data(), data_files_, clock_, [this] { return engine_pump_.HandlingKeystroke(); },
        [this] {
            SaveChanges = false;  // the restored files are read at the next start
            QTimer::singleShot(0, qApp, &QApplication::quit);
        });
    connect(autosave_.get(), &AutoSave::Failed, this, [this](const QString& message) {
        WriteToConsole(QStringLiteral("The data files could not be saved: ") + message);
    });
    // The command object gets the auto-save as its keeper, and its callback passes the filing flag
    // through, whereas ScheduleSave calls Schedule with no argument.
    management_ = std::make_unique<ManagementCommands>(
        *main_window_, *core_, *autosave_, session_->Files(), clock_,
        [this](bool filing) { autosave_->Schedule(filing); });
    // Built last because it reaches the core, the main window and the session through *this.
    option_commands_ = std::make_unique<OptionCommands>(*this);
    Progress(98);
    main_window_->ShowGauges(core_->Options().ShowGauges);
    tray_.Add();
    Progress(100);
    session_->Attach(*core_);

    connect(&tray_, &TrayIcon::ShowRequested, this, &ProgramShell::ShowMainWindow);
    connect(tray_.ActiveAction(), &QAction::toggled, this,
            [this](bool active) { core_->Engine().GlobalMonitor = active; });
    connect(tray_.ExitAction(), &QAction::triggered, qApp, &QApplication::quit);
    connect(main_window_->ExitAction(), &QAction::triggered, qApp, &QApplication::quit);
    connect(main_window_.get(), &TMainForm::ExitRequested, qApp, &QApplication::quit);
    connect(&popup_window_, &PopupWindow::ClickedAt, this, &ProgramShell::OnPopupClicked);
    connect(&popup_window_, &PopupWindow::ShownChanged, this,
            [this](bool shown) { session_->PopupShown(shown); });
    // Typing in the program's own windows is never expanded.
    connect(
        qApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) { OnOwnWindowActive(state == Qt::ApplicationActive); });
    // The desktop session ends: what was typed and learnt must be on disk.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { SaveDataFiles(); });
    // Shutdown runs on aboutToQuit while the windows and event loop still exist; the later call
    // from the destructor then returns at once.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ProgramShell::Shutdown);

    // What the first showing of the main window used to start: the hook, the application
    // watch and the status refresh. The window itself stays hidden.
    ExpansionEngine& engine = core_->Engine();
    // Monitoring starts allowed; OnOwnWindowActive later saves and restores this value around the
    // program's own windows.
    engine.Monitoring = aaAllow;
    session_->Hook().Start_KeyHook();
    session_->Hook().UpdateHook();
    connect(&watch_timer_, &QTimer::timeout, this, &ProgramShell::WatchTick);
    connect(&status_timer_, &QTimer::timeout, this, &ProgramShell::RefreshStatus);
    watch_timer_.start(kWatchInterval);
    // The first look at the foreground program does not wait for the timer: its rule holds
    // from the first keystroke on.
    WatchTick();
    status_timer_.start(kStatusInterval);
    // Notices come after tray_.Add, so they can be shown as tray notifications when the tray is
    // available.
    SaySessionNotices();
    WriteToConsole(QStringLiteral("ready; data folder ") +
                   QString::fromStdU16String(core_->Data().Folder().u16string()));
}

ProgramShell::~ProgramShell() {
    Shutdown();
}

void ProgramShell::Progress(int percent) {
    if (splash_ != nullptr) {
        splash_->SetProgress(percent);
    }
}

void ProgramShell::SaySessionNotices() {
    for (const std::u16string& notice : session_->Notices()) {
        const QString text = ToQString(notice);
        WriteToConsole(text);
        if (tray_.Available()) {
            tray_.Notify(QStringLiteral("Vorlin"), text);
        } else {
            // Without a tray, a non-modal box that deletes itself on close is shown, so the
            // constructor is not blocked by it.
            auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Vorlin"), text,
                                        QMessageBox::Ok);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->show();
        }
    }
}

void ProgramShell::ShowMainWindow() {
    const TOptions& options = core_->Options();
    // Stored geometry is used only when both sizes are positive; with a zero width or height, as
    // before any geometry was saved, the window keeps its default placement.
    if (options.ScreenWidth > 0 && options.ScreenHeight > 0) {
        main_window_->setGeometry(options.ScreenPosX, options.ScreenPosY, options.ScreenWidth,
                                  options.ScreenHeight);
    }
    // The status is refreshed here because the timer skips the window while it is hidden.
    main_window_->RefreshStatus(ShownItemCount());
    main_window_->showNormal();
    main_window_->raise();
    main_window_->activateWindow();
}

void ProgramShell::ScheduleSave() {
    autosave_->Schedule();
}

void ProgramShell::OnOwnWindowActive(bool active) {
    // Repeats of the same state are ignored. A second activation would otherwise copy aaBlock into
    // PrevMonitoring and lose the real setting. Nothing is touched after shutdown.
    if (active == own_window_active_ || shut_down_) {
        return;
    }
    own_window_active_ = active;
    ExpansionEngine& engine = core_->Engine();
    KeyboardHook& hook = session_->Hook();
    if (active) {
        engine.PrevMonitoring = engine.Monitoring;
        engine.Monitoring = aaBlock;
        hook.Stop_KeyHook();
    } else {
        engine.Monitoring = engine.PrevMonitoring;
        hook.Start_KeyHook();
    }
    hook.UpdateHook();
}

void ProgramShell::OnPopupClicked(int y) {
    ExpansionEngine& engine = core_->Engine();
    const int entry = core_->Popup().EntryAt(y);
    // EntryAt gives a negative value when y hits no entry; a click accepts only while a completion
    // list is showing.
    if (engine.CompletionShowing && entry >= 0) {
        engine.AcceptCompletion(entry, 0);
    }
}

void ProgramShell::WatchTick() {
    // The key map is rebuilt before the engine's tick, so the tick works with the current layout.
    if (session_->LayoutChanged()) {
        core_->RebuildKeyMap();
    }
    core_->Engine().WatchTick();
}

void ProgramShell::RefreshStatus() {
    if (!main_window_->isVisible() || main_window_->isMinimized()) {
        return;
    }
    try {
        main_window_->RefreshStatus(ShownItemCount());
    } catch (const std::exception&) {
        // A refresh that fails is simply missed; the next one comes in a second.
    }
}

int ProgramShell::ShownItemCount() const {
    return main_window_->NodeCount();
}

void ProgramShell::SaveDataFiles() {
    try {
        // A failed save is written to stderr and also shown in a parentless modal box, since this
        // may run at shutdown with no window shown.
        autosave_->SaveNow();
    } catch (const std::exception& error) {
        const QString text = QStringLiteral("The data files could not be saved: ") +
                             QString::fromLocal8Bit(error.what());
        WriteToConsole(text);
        QMessageBox::critical(nullptr, QStringLiteral("Vorlin"), text);
    }
}

void ProgramShell::Shutdown() {
    if (shut_down_) {
        return;
    }
    shut_down_ = true;
    watch_timer_.stop();
    status_timer_.stop();
    autosave_->Stop();
    session_->Hook().Stop_KeyHook();
    TOptions& options = core_->Options();
    // normalGeometry stores the un-maximised place, which ShowMainWindow later restores.
    const QRect frame = main_window_->normalGeometry();
    options.ScreenPosX = frame.x();
    options.ScreenPosY = frame.y();
    options.ScreenWidth = frame.width();
    options.ScreenHeight = frame.height();
    // SaveChanges is false after a restore, so the restored files are left untouched.
    if (SaveChanges) {
        SaveDataFiles();
    }
    try {
        // The archive is attempted whether or not the save ran; a failure is only logged.
        core_->WriteAutomaticArchive();
    } catch (const std::exception& error) {
        WriteToConsole(QStringLiteral("The automatic archive could not be written: ") +
                       QString::fromLocal8Bit(error.what()));
    }
    tray_.Remove();
}

}  // namespace vorlin
