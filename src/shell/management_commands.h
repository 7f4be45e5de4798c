#pragma once

#include <QObject>

#include <functional>

#include "engine/program_core.h"
#include "ui/rules/data_commands.h"
#include "ui/views/main_window.h"

namespace vorlin {

// The main window's commands for items and data: New, Delete and New from Wizard, the
// search box, the refresh button, export, backup and restore, and the about window. Every
// change of the data asks for a save soon after.
class ManagementCommands final : public QObject {
    Q_OBJECT

  public:
    // `files` write the exported item files; `schedule_save(filing)` asks for a save soon.
    ManagementCommands(TMainForm& window, ProgramCore& core, DataKeeper& keeper,
                       DurableFiles& files, const Clock& clock,
                       std::function<void(bool filing)> schedule_save);

    void NewFromWizard();
    void Export(ExportFormat format);
    void Backup();
    void Restore();
    void About();

  private:
    TMainForm& window_;
    ProgramCore& core_;
    DataKeeper& keeper_;
    DurableFiles& files_;
    const Clock& clock_;
    std::function<void(bool)> schedule_save_;
};

}  // namespace vorlin
