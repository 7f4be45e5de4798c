// The program: a single instance per user and display that lives in the notification area.
//
//   vorlin [-inifile DATA_FOLDER]
#include <QApplication>
#include <QSocketNotifier>

#include <memory>

#include "persist/data_folder.h"
#include "shell/command_line.h"
#include "shell/program_shell.h"
#include "shell/qt_desktop_ports.h"
#include "shell/session_factory.h"
#include "shell/single_instance_guard.h"
#include "shell/termination_watch.h"
#include "ui/views/qt_text.h"
#include "ui/views/splash_window.h"
#include "version.h"

int main(int argc, char** argv) {
    using namespace vorlin;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorlin"));
    QApplication::setApplicationVersion(QStringLiteral(VORLIN_FILE_VERSION));
    // The program lives on in the notification area when its windows close.
    QApplication::setQuitOnLastWindowClosed(false);

    // Qt has taken its own options out of argv.
    std::vector<std::u16string> arguments;
    // Index 0 is the program name and is skipped; each remaining argument is decoded from the
    // local 8-bit encoding and converted to UTF-16.
    for (int index = 1; index < argc; ++index) {
        arguments.push_back(FromQString(QString::fromLocal8Bit(argv[index])));
    }
    // The override found among the arguments is passed below to DataFilePath together with the
    // session's candidate folders.
    const std::u16string data_folder_override = DataFolderOverride(arguments);

    SingleInstanceGuard single_instance;
    // A second start on the same display does not run its own copy: it asks the first instance to
    // show its window and exits with 0 if the request was written, 1 if not.
    if (!single_instance.TakeFirstPlace()) {
        return single_instance.AskRunningInstanceToShow() ? 0 : 1;
    }
    TerminationWatch termination;

    QtEventPump pump;
    // The session must exist before the data folder is resolved, because DataFilePath consults the
    // session's DataFolders.
    std::unique_ptr<DesktopSession> session = MakeDesktopSession(pump);
    const std::filesystem::path data_folder =
        DataFilePath(kItemFileName, std::filesystem::path(data_folder_override),
                     session->DataFolders())
            .parent_path();

    std::unique_ptr<SplashWindow> splash;
    // The options file is looked for beside the item file; processEvents lets the splash paint
    // before the long load inside the shell's constructor.
    if (SplashWanted(data_folder / std::filesystem::path(kOptionsFileName))) {
        splash = std::make_unique<SplashWindow>(QStringLiteral(VORLIN_FILE_VERSION));
        splash->show();
        QApplication::processEvents();
    }
    // The shell takes ownership of the session and reports loading progress to the splash while it
    // is constructed; the splash is destroyed as soon as construction ends.
    ProgramShell shell(std::move(session), data_folder, splash.get());
    splash.reset();

    QObject::connect(&single_instance, &SingleInstanceGuard::ShowRequested, &shell,
                     &ProgramShell::ShowMainWindow);
    // Closing the last window does not quit, so the loop runs until QApplication::quit is called.
    return QApplication::exec();
}
