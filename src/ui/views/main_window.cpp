/*
 * The main window holds menus, a toolbar, a splitter and a status bar. The splitter pairs an
 * editor pane (item editor plus gauge dials) with a tree pane (tree view plus a hidden developer
 * text box). One constructor borrows the item registry and clock, the other owns them through
 * OwnItems, and both end in Build. Build creates the ItemManager that supplies the editor and tree
 * widgets and then the menus, toolbar, panes and status bar. Captions arrive later through
 * ApplyCaptions. RefreshStatus fills the status panels and dials from the statistics. Closing the
 * window either hides it or asks for exit through ExitRequested.
 */
#include "ui/views/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/rules/management_texts.h"
#include "ui/rules/status_figures.h"
#include "ui/views/application_icon.h"
#include "ui/views/gauge_dial.h"
#include "ui/views/item_editor.h"
#include "ui/views/item_manager.h"
#include "ui/views/item_tree_view.h"
#include "ui/views/qt_text.h"

namespace vorlin {

// clock is declared before registry, so it is built before the registry is given it and is
// destroyed after it.
struct TMainForm::OwnItems {
    explicit OwnItems(const LearningOptions& options) : registry(options, clock) {}
    SystemClock clock;
    TListHandler registry;
};

// The caller's registry and clock must outlive the window, since the manager is built on them.
TMainForm::TMainForm(TOptions& options, const TStats& stats, const LocaleSettings& locale,
                     TListHandler& registry, const Clock& clock)
    : options_(options), stats_(stats), locale_(locale) {
    Build(registry, clock);
}

TMainForm::TMainForm(TOptions& options, const TStats& stats, const LocaleSettings& locale)
    : options_(options),
      stats_(stats),
      locale_(locale),
      own_items_(std::make_unique<OwnItems>(options)) {
    // own_items_ is created in the initializer list, so its registry and clock exist before Build
    // uses them.
    Build(own_items_->registry, own_items_->clock);
}

TMainForm::~TMainForm() {
    // The tree and the editor go before the items they show.
    delete centralWidget();
}

// The order matters. The manager must exist before BuildPanes places its editor and tree view.
// BuildMenus creates new_ before the toolbar reuses it. BuildPanes creates dial_row_ before
// ShowGauges touches it.
void TMainForm::Build(TListHandler& registry, const Clock& clock) {
    clock_ = &clock;
    setWindowTitle(QStringLiteral("Vorlin"));
    setWindowIcon(ApplicationIcon());
    setObjectName(QStringLiteral("MainWindow"));
    manager_ =
        std::make_unique<ItemManager>(registry, clock, locale_, images_, system_dialogs_, *this);
    BuildMenus();
    BuildToolBar();
    setCentralWidget(BuildPanes());
    BuildStatusBar();
    connect(manager_.get(), &ItemManager::ItemUsageShown, this, &TMainForm::ShowItemUsage);
    resize(900, 600);
    ShowGauges(options_.ShowGauges);
}

void TMainForm::ReDoTree() {
    manager_->ReDoTree();
}

int TMainForm::NodeCount() const {
    return manager_->NodeCount();
}

void TMainForm::SetDialogs(ManagementDialogs& dialogs) {
    dialogs_in_use_ = &dialogs;
    manager_->SetDialogs(dialogs);
}

void TMainForm::BuildMenus() {
    // Menus and most actions start without captions, and ApplyCaptions fills them. Import
    // Replacement list keeps its fixed text.
    file_menu_ = menuBar()->addMenu(QString());
    new_ = file_menu_->addAction(QString());
    new_from_wizard_ = file_menu_->addAction(QString());
    file_menu_->addSeparator();
    import_text_ = file_menu_->addAction(QString());
    import_list_ = file_menu_->addAction(QStringLiteral("Import Replacement list"));
    export_csv_ = file_menu_->addAction(QString());
    export_xml_ = file_menu_->addAction(QString());
    file_menu_->addSeparator();
    exit_ = file_menu_->addAction(QString());

    view_menu_ = menuBar()->addMenu(QString());
    gauges_ = view_menu_->addAction(QString());
    gauges_->setCheckable(true);
    // toggled fires both for the user's click and for ShowGauges' setChecked, keeping the option
    // and the dial row in step either way.
    connect(gauges_, &QAction::toggled, this, [this](bool shown) {
        options_.ShowGauges = shown;
        dial_row_->setVisible(shown);
    });

    tools_menu_ = menuBar()->addMenu(QString());
    clean_up_ = tools_menu_->addAction(QString());
    organise_ = tools_menu_->addAction(QString());
    tools_menu_->addSeparator();
    backup_ = tools_menu_->addAction(QString());
    restore_ = tools_menu_->addAction(QString());
    tools_menu_->addSeparator();
    usage_statistics_ = tools_menu_->addAction(QString());
    options_action_ = tools_menu_->addAction(QString());

    help_menu_ = menuBar()->addMenu(QString());
    about_ = help_menu_->addAction(QString());
}

void TMainForm::BuildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    new_->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    new_->setToolTip(QStringLiteral("Click here to create a new action"));
    bar->addAction(new_);
    // delete_ is created only here, so ApplyCaptions must not run before BuildToolBar.
    delete_ = bar->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QString());
    delete_->setToolTip(QStringLiteral("Click here to delete an existing action"));
    // A timing run of the text machinery for developers; start-up hides it.
    test_ = bar->addAction(QStringLiteral("Test"));
    test_->setVisible(false);

    QWidget* spacer = new QWidget(bar);
    // The expanding spacer pushes the refresh button and the search box to the right edge.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    refresh_button_ = new QToolButton(bar);
    refresh_button_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    refresh_button_->setToolTip(QStringLiteral("Refresh"));
    bar->addWidget(refresh_button_);
    search_box_ = new QLineEdit(bar);
    search_box_->setPlaceholderText(QStringLiteral("Search"));
    search_box_->setMaximumWidth(220);
    find_button_ = new QToolButton(search_box_);
    find_button_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    find_button_->setCursor(Qt::ArrowCursor);
    find_button_->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"));
    find_button_->setToolTip(QStringLiteral("Find"));
    // The find button is laid out inside the search box at its right end. The 20-pixel right text
    // margin keeps typed text from running under it.
    QHBoxLayout* inside = new QHBoxLayout(search_box_);
    inside->setContentsMargins(0, 0, 2, 0);
    inside->addStretch();
    inside->addWidget(find_button_);
    search_box_->setTextMargins(0, 0, 20, 0);
    bar->addWidget(search_box_);
}

QWidget* TMainForm::BuildPanes() {
    splitter_ = new QSplitter(Qt::Horizontal, this);

    QWidget* editor_pane = new QWidget(splitter_);
    editor_pane->setObjectName(QStringLiteral("EditorPane"));
    QVBoxLayout* editor_pane_layout = new QVBoxLayout(editor_pane);
    editor_layout_ = new QVBoxLayout();
    // Adding the manager's editor to this layout reparents it to the editor pane once the layout
    // is installed.
    editor_layout_->addWidget(&manager_->Editor());
    editor_pane_layout->addLayout(editor_layout_, 1);
    dial_row_ = new QWidget(editor_pane);
    QHBoxLayout* dials = new QHBoxLayout(dial_row_);
    dials->setContentsMargins(0, 0, 0, 0);
    // Three titles, taken by index alongside dials_. RefreshStatus later writes dials 0 to 2 as
    // Saved, Triggers and Usage.
    const QString titles[] = {QStringLiteral("Saved"), QStringLiteral("Triggers"),
                              QStringLiteral("Usage")};
    for (std::size_t index = 0; index < dials_.size(); ++index) {
        dials_[index] = new GaugeDial(titles[index], dial_row_);
        dials->addWidget(dials_[index]);
    }
    editor_pane_layout->addWidget(dial_row_);

    QWidget* tree_pane = new QWidget(splitter_);
    tree_pane->setObjectName(QStringLiteral("TreePane"));
    QVBoxLayout* tree_pane_layout = new QVBoxLayout(tree_pane);
    tree_layout_ = new QVBoxLayout();
    tree_layout_->addWidget(&manager_->TreeView());
    tree_pane_layout->addLayout(tree_layout_, 1);
    // The developer text area under the tree; start-up hides it.
    developer_text_ = new QPlainTextEdit(tree_pane);
    developer_text_->setReadOnly(true);
    developer_text_->setVisible(false);
    tree_pane_layout->addWidget(developer_text_);

    splitter_->addWidget(editor_pane);
    splitter_->addWidget(tree_pane);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 1);
    return splitter_;
}

void TMainForm::BuildStatusBar() {
    // The first three panels get these fixed widths. Any further panel is centred and takes the
    // remaining width. RefreshStatus writes panels 0 and 3, and ShowItemUsage writes panel 1.
    const int widths[] = {200, 228, 100};
    for (std::size_t index = 0; index < status_panels_.size(); ++index) {
        QLabel* panel = new QLabel(this);
        panel->setFrameShape(QFrame::StyledPanel);
        if (index < std::size(widths)) {
            panel->setFixedWidth(widths[index]);
            statusBar()->addWidget(panel);
        } else {
            panel->setAlignment(Qt::AlignCenter);
            statusBar()->addWidget(panel, 1);
        }
        status_panels_[index] = panel;
    }
}

void TMainForm::ApplyCaptions(const TTexts& texts) {
    // Converts one TTexts entry to a QString for each caption below.
    const auto text = [&texts](TTextEnum entry) { return ToQString(texts.Text(entry)); };
    file_menu_->setTitle(text(asiFile));
    view_menu_->setTitle(text(asiView));
    tools_menu_->setTitle(text(asiTools));
    help_menu_->setTitle(text(asiHelp));
    new_->setText(text(asiNew));
    new_from_wizard_->setText(text(asiNewFromWizard));
    import_text_->setText(text(asiImportExternalText));
    export_csv_->setText(text(asiExportToCSV));
    export_xml_->setText(text(asiExportToxML));
    exit_->setText(text(asiExit));
    gauges_->setText(text(asiGauges));
    clean_up_->setText(text(asiCleanUp) + QStringLiteral(" ..."));
    organise_->setText(text(asiOrganise) + QStringLiteral(" ..."));
    backup_->setText(text(asiBackup));
    restore_->setText(text(asiRestore));
    usage_statistics_->setText(text(asiUsageStatistics));
    options_action_->setText(text(asiOptions));
    about_->setText(text(asiAbout));
    delete_->setText(text(asiDelete));
    // The editor's captions are passed in the order of its ApplyCaptions parameters, from Name to
    // Status.
    manager_->Editor().ApplyCaptions(text(asiName), text(asiMnemonic), text(asiRegEx),
                                     text(asiCaseSensitive), text(asiTriggeredBy),
                                     text(asiEraseTrigger), text(asiIcon), text(asiAction),
                                     text(asiStatus));
}

void TMainForm::RefreshStatus(int node_count) {
    // The figures are derived from the statistics, the locale and the given node count. Panel 0
    // gets the typed-and-saved text, panel 3 the item count, and each dial its own figure.
    const StatusFigures figures = ComputeStatusFigures(stats_, locale_, node_count);
    status_panels_[0]->setText(ToQString(figures.typed_and_saved));
    status_panels_[3]->setText(ToQString(figures.item_count));
    dials_[0]->Show(figures.saved);
    dials_[1]->Show(figures.triggers);
    dials_[2]->Show(figures.usage);
}

void TMainForm::ShowGauges(bool shown) {
    // setChecked emits toggled only when the state changes. At start-up with gauges off, nothing
    // is emitted, and the next line hides the row.
    gauges_->setChecked(shown);
    dial_row_->setVisible(shown);
}

void TMainForm::ShowItemUsage(const QString& text) {
    status_panels_[1]->setText(text);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // What was typed into the Name or Mnemonic box counts, as if the box had been left.
    manager_->LeaveEditedBox();
    // With the tray option, the event is ignored and the window is only hidden, so it is neither
    // closed nor deleted.
    if (options_.MinimizeToTray) {
        event->ignore();
        hide();
        return;
    }
    event->ignore();  // the shell ends the program, which closes the window in its turn
    emit ExitRequested();
}

bool TMainForm::event(QEvent* event) {
    // Activated and Deactivated are emitted before the base class handles the event, whose result
    // is returned unchanged.
    if (event->type() == QEvent::WindowActivate) {
        emit Activated();
    } else if (event->type() == QEvent::WindowDeactivate) {
        emit Deactivated();
    }
    return QMainWindow::event(event);
}

}  // namespace vorlin
