#pragma once

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <string>

#include "persist/xml_io.h"
#include "platform/persistence_services.h"
#include "shell/keyboardless_session.h"
#include "shell/program_shell.h"
#include "shell/qt_desktop_ports.h"
#include "store/keys.h"
#include "support/temporary_folder.h"
#include "text/clock.h"

namespace vorlin::testing {

// Opens nothing: the tests never start programs.
class NoLauncher final : public Launcher {
  public:
    bool Open(std::u16string_view, std::u16string_view) override { return false; }
};

// Writes an item file of replacements: (name, trigger, folder) each.
inline void WriteItemFile(const std::filesystem::path& folder,
                          std::initializer_list<std::array<const char16_t*, 3>> items) {
    SystemClock clock;
    LearningOptions options;
    TListHandler registry(options, clock);
    for (const auto& [name, trigger, item_folder] : items) {
        auto item = std::make_unique<TItem>(clock.Now(), name, u"text of " + std::u16string(name));
        item->pMnemonic = trigger;
        item->pKey = TextKey(trigger);
        item->pFolder = item_folder;
        item->pCount = 1;
        item->pTrigger = {9, 13, 32};
        registry.AddReplacement(std::move(item));
    }
    const auto files = MakeDurableFiles();
    TXMLIO(*files, clock).SaveItemsToFile(folder / "Vorlin.xml", registry);
}

// The whole program on a data folder, its keyboard out of reach, its main window shown.
class RunningProgram {
  public:
    explicit RunningProgram(const std::filesystem::path& data_folder)
        : shell(std::make_unique<KeyboardlessSession>(pump, std::make_unique<NoLauncher>(),
                                                      std::vector<std::u16string>{}),
                data_folder, nullptr) {
        shell.ShowMainWindow();
        QApplication::setActiveWindow(&shell.MainWindow());
    }

    TMainForm& Window() { return shell.MainWindow(); }
    // The tool bar's button of an action.
    QWidget* ButtonOf(QAction* action) {
        return Window().findChild<QToolBar*>()->widgetForAction(action);
    }

    QtEventPump pump;
    ProgramShell shell;
};

}  // namespace vorlin::testing
