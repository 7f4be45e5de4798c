/*
 * Handles the main window's import, clean-up, statistics and options actions for a ProgramShell,
 * reaching the core, the session and the main window through it. Each handler runs a modal window
 * or a file prompt over the core's registry and options. Afterwards it rebuilds the tree when
 * items may have changed and asks the shell to schedule a save. The prompts and the clock are
 * members of this object and are handed to each window it opens. After the options window closes,
 * the core reapplies the options; on OK, the session's startup registration is also brought in
 * line with RunAtStartup.
 */
#include "shell/option_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>
#include <QNetworkProxyFactory>

#include "persist/import.h"
#include "shell/program_shell.h"
#include "ui/rules/import_texts.h"
#include "ui/views/clean_up_window.h"
#include "ui/views/options_window.h"
#include "ui/views/qt_text.h"
#include "ui/views/word_import_window.h"
#include "version.h"

namespace vorlin {

// The constructor connects the window's actions at once, so the shell's main window must already
// exist. Ownership stays with the shell rather than a Qt parent.
OptionCommands::OptionCommands(ProgramShell& shell) : QObject(nullptr), shell_(shell) {
    // The update check goes through the proxy the system is set up with, as browsers do.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    TMainForm& window = shell_.MainWindow();
    connect(window.ImportTextAction(), &QAction::triggered, this, &OptionCommands::ImportText);
    connect(window.ImportListAction(), &QAction::triggered, this,
            &OptionCommands::ImportReplacementList);
    connect(window.CleanUpAction(), &QAction::triggered, this, &OptionCommands::CleanUp);
    // Both actions open the same options window, differing only in the page it opens on.
    connect(window.UsageStatisticsAction(), &QAction::triggered, this,
            [this] { ShowOptions(TOptionsForm::kStatistics); });
    connect(window.OptionsAction(), &QAction::triggered, this,
            [this] { ShowOptions(TOptionsForm::kProgramDefaults); });
}

OptionCommands::~OptionCommands() = default;

void OptionCommands::ImportText() {
    ProgramCore& core = shell_.Core();
    // The window lives on the stack for the blocking exec, so the connection below lasts only
    // while it is open.
    TImportForm window(core.Registry(), core.Options(), clock_, prompts_, &shell_.MainWindow());
    // Each batch of imported words refreshes the tree and schedules a save while the window is
    // still open, not only when it closes.
    connect(&window, &TImportForm::WordsImported, this, [this] {
        shell_.MainWindow().ReDoTree();
        shell_.ScheduleSave();
    });
    window.exec();
    // The folder last opened is an option too.
    shell_.ScheduleSave();
}

void OptionCommands::ImportReplacementList() {
    ProgramCore& core = shell_.Core();
    TMainForm& window = shell_.MainWindow();
    // The dialog starts in the options' ImportPath; an empty result means the user cancelled, and
    // nothing else happens.
    const QString file = prompts_.OpenFileName(&window, QStringLiteral("Open "),
                                               ToQString(core.Options().ImportPath),
                                               QStringLiteral("Text files (*.txt)"));
    if (file.isEmpty()) {
        return;
    }
    ListImportResult result;
    // Any std::exception while reading is shown to the user and ends the command, so the tree is
    // not rebuilt and no save is scheduled.
    try {
        result = vorlin::ImportReplacementList(std::filesystem::path(FromQString(file)),
                                               core.Registry(), clock_.Now());
    } catch (const std::exception& error) {
        prompts_.Tell(&window, UserPrompts::Icon::Error,
                      QStringLiteral("The file could not be read:\r\n\r\n") +
                          QString::fromLocal8Bit(error.what()));
        return;
    }
    window.ReDoTree();
    shell_.ScheduleSave();
    // The report appears only when it has text, after the tree is redrawn and the save is
    // requested.
    if (const std::u16string report = ReplacementListReport(result); !report.empty()) {
        prompts_.Tell(&window, UserPrompts::Icon::Information, ToQString(report));
    }
}

void OptionCommands::CleanUp() {
    ProgramCore& core = shell_.Core();
    TCleanUpForm window(core.Registry(), core.Data().io, clock_, prompts_,
                        shell_.Locale().decimal_separator, &shell_.MainWindow());
    window.exec();
    // Ownership of each deleted item moves into retired_items_; the tree is rebuilt whether or not
    // anything was deleted.
    if (window.DeletedAny()) {
        for (auto& item : window.TakeDeletedItems()) {
            retired_items_.push_back(std::move(item));
        }
        shell_.ScheduleSave();
    }
    shell_.MainWindow().ReDoTree();
}

void OptionCommands::ShowOptions(int page) {
    ProgramCore& core = shell_.Core();
    DesktopSession& session = shell_.Session();
    // The log-facts callback is passed instead of its result, so the facts are gathered only when
    // the window asks for them.
    TOptionsForm window(
        OptionsWindowParts{core.Options(), core.Registry(), core.Stats(), core.Token(),
                           core.Sound(), session.Programs(), session.Files(), core.Data().Folder(),
                           clock_, prompts_, QStringLiteral(VORLIN_FILE_VERSION),
                           [this] { return GatherLogFacts(); }},
        &shell_.MainWindow());
    window.GoToNode(page);
    const bool accepted = window.exec() == QDialog::Accepted;
    // The sound "Test" may have loaded a file the options do not name; this puts back what
    // they say, and after OK takes the new colours, font and sounds.
    core.ApplyOptions();
    // Only OK touches the system's startup registration; Cancel still reapplies the options and
    // schedules a save below.
    if (accepted) {
        FollowRunAtStartup();
    }
    // A save is scheduled after either button, because the window may change options even when
    // cancelled.
    if (window.ItemsReKeyed()) {
        shell_.MainWindow().ReDoTree();
    }
    shell_.ScheduleSave();
}

void OptionCommands::FollowRunAtStartup() {
    TOptions& options = shell_.Core().Options();
    StartupRegistration& startup = shell_.Session().Startup();
    // Nothing is done when the registration already matches the option, for example RunAtStartup
    // true and already registered.
    if (options.RunAtStartup == startup.IsRegistered()) {
        return;
    }
    try {
        // Registration points at the running executable's own path.
        startup.SetRunAtStartup(
            options.RunAtStartup,
            std::filesystem::path(FromQString(QCoreApplication::applicationFilePath())));
    } catch (const std::exception& error) {
        // On failure the option is set back to what the system actually has, so the box and the
        // registration agree before the error is shown.
        options.RunAtStartup = startup.IsRegistered();
        prompts_.Tell(&shell_.MainWindow(), UserPrompts::Icon::Error,
                      QStringLiteral("Starting with the session could not be changed:\r\n\r\n") +
                          QString::fromLocal8Bit(error.what()));
    }
}

LogFacts OptionCommands::GatherLogFacts() const {
    LogFacts facts;
    facts.build = FromQString(QStringLiteral(VORLIN_FILE_VERSION));
    facts.date = clock_.Now();
    const QLocale locale = QLocale::system();
    // The language stays at its default for the "any" and C locales, and the country stays at its
    // default for an unspecified territory.
    if (locale.language() != QLocale::AnyLanguage && locale.language() != QLocale::C) {
        facts.language = FromQString(QLocale::languageToString(locale.language()));
    }
    if (locale.territory() != QLocale::AnyTerritory) {
        facts.country = FromQString(QLocale::territoryToString(locale.territory()));
    }
    // The key map is built from the layout in use; both are the session's one.
    facts.keyboard_layout = shell_.Session().KeyboardLayoutName();
    facts.hooked_layout = facts.keyboard_layout;
    return facts;
}

}  // namespace vorlin
