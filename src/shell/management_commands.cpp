/*
 * Wires the main window's item and data actions to the item manager and to this object's own
 * handlers, all in the constructor. Handlers either run a modal dialog (wizard, about) or pass the
 * window's dialogs, the core's registry, options and data folder, the keeper, the file writer and
 * the clock to the export, backup and restore routines. Data changes become save requests through
 * the schedule_save callback the owner supplies. The item manager's DataChanged forwards its
 * filing flag to that callback, and the other callers pass false.
 */
#include "shell/management_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QToolButton>

#include "ui/views/about_form.h"
#include "ui/views/item_manager.h"
#include "ui/views/wizard_form.h"

namespace vorlin {

// Every dependency is held by reference, so the window, core, keeper, files and clock must outlive
// this object.
ManagementCommands::ManagementCommands(TMainForm& window, ProgramCore& core, DataKeeper& keeper,
                                       DurableFiles& files, const Clock& clock,
                                       std::function<void(bool)> schedule_save)
    : window_(window),
      core_(core),
      keeper_(keeper),
      files_(files),
      clock_(clock),
      schedule_save_(std::move(schedule_save)) {
    ItemManager& items = window_.Manager();
    connect(window_.NewAction(), &QAction::triggered, &items, &ItemManager::NewItem);
    connect(window_.DeleteAction(), &QAction::triggered, &items, &ItemManager::DeleteSelected);
    connect(window_.NewFromWizardAction(), &QAction::triggered, this,
            &ManagementCommands::NewFromWizard);
    connect(window_.ExportCsvAction(), &QAction::triggered, this,
            [this] { Export(ExportFormat::Csv); });
    connect(window_.ExportXmlAction(), &QAction::triggered, this,
            [this] { Export(ExportFormat::Xml); });
    connect(window_.BackupAction(), &QAction::triggered, this, &ManagementCommands::Backup);
    connect(window_.RestoreAction(), &QAction::triggered, this, &ManagementCommands::Restore);
    connect(window_.AboutAction(), &QAction::triggered, this, &ManagementCommands::About);
    connect(window_.SearchBox(), &QLineEdit::textChanged, &items, &ItemManager::SearchTextChanged);
    // One lambda serves both the Find button and Return in the search box, so both search for the
    // box's current text.
    const auto find = [this, &items] { items.FindNext(window_.SearchBox()->text()); };
    connect(window_.FindButton(), &QToolButton::clicked, &items, find);
    connect(window_.SearchBox(), &QLineEdit::returnPressed, &items, find);
    connect(window_.RefreshButton(), &QToolButton::clicked, &window_, &TMainForm::ReDoTree);
    connect(&items, &ItemManager::DataChanged, this,
            [this](bool filing) { schedule_save_(filing); });
    // "Gauges" is an option, and options are saved too.
    connect(window_.GaugesAction(), &QAction::triggered, this, [this] { schedule_save_(false); });
}

void ManagementCommands::NewFromWizard() {
    TWizardForm wizard(&window_);
    if (wizard.exec() == QDialog::Accepted) {
        // The item is created only when the wizard closes with OK; cancelling changes nothing.
        window_.Manager().NewFromWizard(wizard.Choice());
    }
}

void ManagementCommands::Export(ExportFormat format) {
    ExportItems(window_.Dialogs(), core_.Registry(), files_, clock_, format);
}

void ManagementCommands::Backup() {
    // The path is remembered so that a save is scheduled only when BackupData actually changed the
    // stored backup path, for example after the user picked a new folder.
    const std::u16string before = core_.Options().BackupPath;
    BackupData(window_.Dialogs(), keeper_, core_.Options(), core_.Data().Folder(), clock_.Now());
    if (core_.Options().BackupPath != before) {
        schedule_save_(false);
    }
}

void ManagementCommands::Restore() {
    RestoreData(window_.Dialogs(), keeper_, core_.Data().Folder());
}

void ManagementCommands::About() {
    // The caption joins the application name and version that main sets, separated by one space.
    TAboutForm about(QCoreApplication::applicationName() + QLatin1Char(' ') +
                         QCoreApplication::applicationVersion(),
                     QUrl(), &window_);
    about.exec();
}

}  // namespace vorlin
