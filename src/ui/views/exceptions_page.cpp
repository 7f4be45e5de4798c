/*
 * Builds the Exceptions page: a two-column grid of program paths and their actions, filled from
 * the rules store, with Add and Remove buttons and a drop-down for the default of every other
 * program. UpdateForm rebuilds the whole grid from rules_, and AddProgram and RemoveProgram change
 * the store first and then call it. The user_input_ flag is false while UpdateForm or
 * OnActionEdited writes to the controls. The change signals those writes raise are therefore not
 * taken as user edits and are not written back to the rules or options.
 */
#include "ui/views/exceptions_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/rules/options_rules.h"
#include "ui/views/qt_text.h"
#include "ui/views/user_prompts.h"

namespace vorlin {

namespace {

constexpr int kProgramColumn = 0;
constexpr int kActionColumn = 1;
// The action cell keeps its chosen index under this role, apart from the text it shows. The
// delegate reads and writes only this role, and OnActionEdited then rewrites the text to match.
constexpr int kActionRole = Qt::UserRole;

// The action column's editor: a drop-down of "Allow", "Compatibility" and "Block" that
// writes its choice as soon as one is made.
class ActionDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        for (const std::u16string& choice : ApplicationActionChoices()) {
            box->addItem(ToQString(choice));
        }
        // activated fires only on a pick by the user, not on the setCurrentIndex in setEditorData.
        // The choice is therefore committed and the editor closed at once, without waiting for
        // focus to leave. The const_cast is needed because createEditor is const and the signals
        // are not.
        connect(box, &QComboBox::activated, this, [this, box] {
            emit const_cast<ActionDelegate*>(this)->commitData(box);
            emit const_cast<ActionDelegate*>(this)->closeEditor(box);
        });
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The role value is used directly as the drop-down index, so ChoiceOfApplicationAction
        // must give an index into ApplicationActionChoices.
        static_cast<QComboBox*>(editor)->setCurrentIndex(index.data(kActionRole).toInt());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        const int choice = static_cast<QComboBox*>(editor)->currentIndex();
        // Setting the role changes the item and raises the grid's itemChanged. The handler
        // connected in the constructor then passes this row to OnActionEdited.
        model->setData(index, choice, kActionRole);
    }
};

}  // namespace

TExceptionsForm::TExceptionsForm(AppRules& rules, TOptions& options, RunningPrograms& programs,
                                 UserPrompts& prompts, QWidget* parent)
    : QWidget(parent), rules_(rules), options_(options), programs_(programs), prompts_(prompts) {
    auto* layout = new QVBoxLayout(this);
    auto* heading =
        new QLabel(QStringLiteral("Control how Vorlin behaves with other Programs"), this);
    QFont heading_font = heading->font();
    heading_font.setBold(true);
    heading->setFont(heading_font);
    layout->addWidget(heading);

    // The grid starts with no rows and blank headers; UpdateForm adds the rows.
    grid_ = new QTableWidget(0, 2, this);
    grid_->setHorizontalHeaderLabels({QString(), QString()});
    grid_->verticalHeader()->hide();
    grid_->setColumnWidth(kProgramColumn, 520);
    grid_->setColumnWidth(kActionColumn, 125);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed);
    // Only the action column gets the drop-down editor. Program cells are made non-editable in
    // UpdateForm.
    grid_->setItemDelegateForColumn(kActionColumn, new ActionDelegate(grid_));
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    add_ = new QPushButton(QStringLiteral("Add ..."), this);
    remove_ = new QPushButton(QStringLiteral("Remove"), this);
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto* default_row = new QHBoxLayout;
    default_row->addWidget(new QLabel(QStringLiteral("All other Applications should be"), this));
    default_behaviour_ = new QComboBox(this);
    for (const std::u16string& choice : DefaultBehaviourChoices()) {
        default_behaviour_->addItem(ToQString(choice));
    }
    default_row->addWidget(default_behaviour_);
    default_row->addStretch(1);
    layout->addLayout(default_row);

    connect(add_, &QPushButton::clicked, this, &TExceptionsForm::AddProgram);
    connect(remove_, &QPushButton::clicked, this, &TExceptionsForm::RemoveProgram);
    // Only action cells changed while user_input_ is true reach the store. The itemChanged signals
    // raised while UpdateForm builds rows are skipped.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (user_input_ && item->column() == kActionColumn) {
            OnActionEdited(item->row());
        }
    });
    connect(default_behaviour_, &QComboBox::currentIndexChanged, this, [this](int choice) {
        if (user_input_) {
            options_.DefaultApplicationBehaviour = DefaultBehaviourOfChoice(choice);
        }
    });
    // The first fill runs after every connection exists and raises the flag only at its end, so
    // nothing is written back during it.
    UpdateForm();
}

void TExceptionsForm::UpdateForm() {
    user_input_ = false;
    // Rows are dropped and rebuilt in the store's order, so a row index is not kept across calls.
    // Callers find a row again by its path.
    grid_->setRowCount(0);
    for (const AppRules::Rule& rule : rules_.Rules()) {
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        auto* program = new QTableWidgetItem(ToQString(rule.path));
        // The path is read-only here because its text is the key passed to Update and Remove.
        program->setFlags(program->flags() & ~Qt::ItemIsEditable);
        program->setToolTip(program->text());
        auto* action = new QTableWidgetItem(ToQString(ApplicationActionText(rule.action)));
        action->setData(kActionRole, ChoiceOfApplicationAction(rule.action));
        grid_->setItem(row, kProgramColumn, program);
        grid_->setItem(row, kActionColumn, action);
    }
    default_behaviour_->setCurrentIndex(
        DefaultBehaviourChoice(options_.DefaultApplicationBehaviour));
    user_input_ = true;
}

void TExceptionsForm::OnActionEdited(int row) {
    QTableWidgetItem* action = grid_->item(row, kActionColumn);
    QTableWidgetItem* program = grid_->item(row, kProgramColumn);
    if (action == nullptr || program == nullptr) {
        return;
    }
    // The index the delegate wrote is turned back into an action and stored under the row's path.
    const TApplicationAction chosen = ApplicationActionOfChoice(action->data(kActionRole).toInt());
    rules_.Update(FromQString(program->text()), chosen);
    // Rewriting the shown text raises itemChanged again. With the flag down, that second signal is
    // ignored and the store is not updated twice.
    user_input_ = false;
    action->setText(ToQString(ApplicationActionText(chosen)));
    user_input_ = true;
}

void TExceptionsForm::AddProgram() {
    QStringList running;
    for (const std::u16string& path : programs_.ProgramPaths()) {
        running.append(ToQString(path));
    }
    const QString program = prompts_.ChooseProgram(this, running);
    // An empty result means nothing was chosen, and no rule is added.
    if (program.isEmpty()) {
        return;
    }
    // A new program starts blocked. After the rebuild, the first cell whose text matches the path
    // selects its row; MatchFixedString compares without regard to case.
    rules_.Add(FromQString(program), aaBlock);
    UpdateForm();
    const QList<QTableWidgetItem*> found = grid_->findItems(program, Qt::MatchFixedString);
    if (!found.isEmpty()) {
        grid_->selectRow(found.first()->row());
    }
}

void TExceptionsForm::RemoveProgram() {
    // currentRow is -1 when no row is current, and then nothing is removed.
    const int row = grid_->currentRow();
    QTableWidgetItem* program = row < 0 ? nullptr : grid_->item(row, kProgramColumn);
    if (program == nullptr) {
        return;
    }
    rules_.Remove(FromQString(program->text()));
    UpdateForm();
}

}  // namespace vorlin
