#pragma once

#include <QMainWindow>

#include <array>
#include <memory>

#include "persist/options.h"
#include "persist/stats.h"
#include "store/list_handler.h"
#include "text/clock.h"
#include "text/locale_settings.h"
#include "ui/rules/captions.h"
#include "ui/views/item_images.h"
#include "ui/views/qt_management_dialogs.h"

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class QVBoxLayout;

namespace vorlin {

class GaugeDial;
class ItemManager;

// The main window: menus, tool bar, the item editor beside the item tree, the three usage
// dials and the status bar. The window is normally hidden; closing it hides it or ends the
// program as the options say. The menu and tool bar commands are actions the program's shell
// connects; the tree and the editor work through the item manager.
class TMainForm final : public QMainWindow {
    Q_OBJECT

  public:
    // The window over the registry's items.
    TMainForm(TOptions& options, const TStats& stats, const LocaleSettings& locale,
              TListHandler& registry, const Clock& clock);
    // The window's frame over an empty registry of its own.
    TMainForm(TOptions& options, const TStats& stats, const LocaleSettings& locale);
    ~TMainForm() override;

    // Rebuilds the item tree from the registry (after imports, clean-up, restore).
    void ReDoTree();
    // Every node of the tree, folders included (the status bar's count).
    int NodeCount() const;
    ItemManager& Manager() const { return *manager_; }
    const ItemImageList& Images() const { return images_; }
    // Where messages and file dialogs go; the system's own unless a test answers them.
    ManagementDialogs& Dialogs() const { return *dialogs_in_use_; }
    void SetDialogs(ManagementDialogs& dialogs);

    // Sets the captions of menus, buttons and labels from the table.
    void ApplyCaptions(const TTexts& texts);
    // The status bar and dials from the statistics; `node_count` is the tree's node count.
    void RefreshStatus(int node_count);
    // Shows or hides the dials and checks the "Gauges" entry accordingly.
    void ShowGauges(bool shown);
    // The second status panel (an item's usage, or empty).
    void ShowItemUsage(const QString& text);

    // Where the item editor and the tree go.
    QVBoxLayout* EditorLayout() const { return editor_layout_; }
    QVBoxLayout* TreeLayout() const { return tree_layout_; }
    QLineEdit* SearchBox() const { return search_box_; }
    QLabel* StatusPanel(int index) const { return status_panels_[static_cast<std::size_t>(index)]; }
    GaugeDial* Dial(int index) const { return dials_[static_cast<std::size_t>(index)]; }

    // The menu and tool bar commands, by what they do.
    QAction* NewAction() const { return new_; }
    QAction* DeleteAction() const { return delete_; }
    QAction* NewFromWizardAction() const { return new_from_wizard_; }
    QAction* ImportTextAction() const { return import_text_; }
    QAction* ImportListAction() const { return import_list_; }
    QAction* ExportCsvAction() const { return export_csv_; }
    QAction* ExportXmlAction() const { return export_xml_; }
    QAction* ExitAction() const { return exit_; }
    QAction* GaugesAction() const { return gauges_; }
    QAction* CleanUpAction() const { return clean_up_; }
    QAction* OrganiseAction() const { return organise_; }
    QAction* BackupAction() const { return backup_; }
    QAction* RestoreAction() const { return restore_; }
    QAction* UsageStatisticsAction() const { return usage_statistics_; }
    QAction* OptionsAction() const { return options_action_; }
    QAction* AboutAction() const { return about_; }
    QToolButton* FindButton() const { return find_button_; }
    QToolButton* RefreshButton() const { return refresh_button_; }

  signals:
    // The window became the active window, or stopped being it.
    void Activated();
    void Deactivated();
    // Closing the window ends the program (MinimizeToTray off).
    void ExitRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // The registry and clock of a frame shown without the program's items.
    struct OwnItems;

    void Build(TListHandler& registry, const Clock& clock);
    void BuildMenus();
    void BuildToolBar();
    QWidget* BuildPanes();
    void BuildStatusBar();

    TOptions& options_;
    const TStats& stats_;
    const LocaleSettings locale_;
    std::unique_ptr<OwnItems> own_items_;
    const Clock* clock_ = nullptr;
    ItemImageList images_;
    QtManagementDialogs system_dialogs_{*this};
    ManagementDialogs* dialogs_in_use_ = &system_dialogs_;
    std::unique_ptr<ItemManager> manager_;

    QAction* new_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* test_ = nullptr;
    QAction* new_from_wizard_ = nullptr;
    QAction* import_text_ = nullptr;
    QAction* import_list_ = nullptr;
    QAction* export_csv_ = nullptr;
    QAction* export_xml_ = nullptr;
    QAction* exit_ = nullptr;
    QAction* gauges_ = nullptr;
    QAction* clean_up_ = nullptr;
    QAction* organise_ = nullptr;
    QAction* backup_ = nullptr;
    QAction* restore_ = nullptr;
    QAction* usage_statistics_ = nullptr;
    QAction* options_action_ = nullptr;
    QAction* about_ = nullptr;
    QMenu* file_menu_ = nullptr;
    QMenu* view_menu_ = nullptr;
    QMenu* tools_menu_ = nullptr;
    QMenu* help_menu_ = nullptr;
    QLineEdit* search_box_ = nullptr;
    QToolButton* find_button_ = nullptr;
    QToolButton* refresh_button_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QVBoxLayout* editor_layout_ = nullptr;
    QVBoxLayout* tree_layout_ = nullptr;
    QWidget* dial_row_ = nullptr;
    QPlainTextEdit* developer_text_ = nullptr;
    std::array<GaugeDial*, 3> dials_{};
    std::array<QLabel*, 4> status_panels_{};
};

}  // namespace vorlin
