/*
 * Builds the Clean Up dialog: a scrolling stack of TFilterForm rows, a combination choice, filter
 * buttons, a checkable result list with a count, and check and clean-up buttons. ApplyFilter
 * gathers each row's settings, runs ApplyFilters over the registry and lists the matches, with
 * entries_ kept index-aligned to the list. CleanUp removes the checked items from the registry,
 * holds them in deleted_ and strikes their entries through. Filters are saved and loaded through
 * TXMLIO with the decimal separator given at construction. filling_ suppresses count updates while
 * code changes the checks.
 */
#include "ui/views/clean_up_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/rules/filter_rules.h"
#include "ui/views/filter_row.h"
#include "ui/views/qt_text.h"
#include "ui/views/user_prompts.h"

namespace vorlin {

namespace {

constexpr int kVisibleRows = 6;  // more rows than this scroll

const QString kFilterFiles = QStringLiteral("XML files (*.xml)");

}  // namespace

TCleanUpForm::TCleanUpForm(TListHandler& registry, const TXMLIO& io, const Clock& clock,
                           UserPrompts& prompts, char16_t decimal_separator, QWidget* parent)
    : QDialog(parent),
      registry_(registry),
      io_(io),
      clock_(clock),
      prompts_(prompts),
      decimal_separator_(decimal_separator) {
    setWindowTitle(QStringLiteral("Clean Up"));
    auto* layout = new QVBoxLayout(this);

    filter_area_ = new QWidget;
    filter_layout_ = new QVBoxLayout(filter_area_);
    filter_layout_->setContentsMargins(0, 0, 0, 0);
    filter_layout_->setSpacing(0);
    // The stretch is the layout's last item, and MakeRow inserts each row before it, so the rows
    // stay packed at the top.
    filter_layout_->addStretch(1);
    filter_scroll_ = new QScrollArea(this);
    filter_scroll_->setWidget(filter_area_);
    // The filter area is resized to the scroll area's viewport, so rows follow the dialog's width.
    filter_scroll_->setWidgetResizable(true);
    filter_scroll_->setFrameShape(QFrame::NoFrame);
    layout->addWidget(filter_scroll_);

    auto* filter_buttons = new QHBoxLayout;
    combination_ = new QComboBox(this);
    combination_->addItems(
        {QStringLiteral("Match any filter"), QStringLiteral("Match all filters")});
    apply_ = new QPushButton(QStringLiteral("Apply Filter"), this);
    save_ = new QPushButton(QStringLiteral("Save Filter"), this);
    load_ = new QPushButton(QStringLiteral("Load Filter"), this);
    filter_buttons->addWidget(combination_);
    filter_buttons->addStretch(1);
    filter_buttons->addWidget(apply_);
    filter_buttons->addWidget(save_);
    filter_buttons->addWidget(load_);
    layout->addLayout(filter_buttons);

    layout->addWidget(new QLabel(QStringLiteral("Items"), this));
    results_ = new QListWidget(this);
    layout->addWidget(results_, 1);
    count_ = new QLabel(this);
    layout->addWidget(count_);

    auto* list_buttons = new QHBoxLayout;
    check_all_ = new QPushButton(QStringLiteral("Check All"), this);
    check_none_ = new QPushButton(QStringLiteral("Check None"), this);
    invert_ = new QPushButton(QStringLiteral("Invert"), this);
    clean_up_ = new QPushButton(QStringLiteral("Clean Up"), this);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton* button : {check_all_, check_none_, invert_}) {
        list_buttons->addWidget(button);
    }
    list_buttons->addStretch(1);
    list_buttons->addWidget(clean_up_);
    list_buttons->addWidget(close_);
    layout->addLayout(list_buttons);
    // No button is auto-default, so pressing Return in a filter row doesn't click one of them.
    for (QPushButton* button :
         {apply_, save_, load_, check_all_, check_none_, invert_, clean_up_, close_}) {
        button->setAutoDefault(false);
    }

    connect(apply_, &QPushButton::clicked, this, &TCleanUpForm::ApplyFilter);
    connect(save_, &QPushButton::clicked, this, &TCleanUpForm::AskAndSave);
    connect(load_, &QPushButton::clicked, this, &TCleanUpForm::AskAndLoad);
    connect(check_all_, &QPushButton::clicked, this,
            [this] { SetAllChecks([](Qt::CheckState) { return Qt::Checked; }); });
    connect(check_none_, &QPushButton::clicked, this,
            [this] { SetAllChecks([](Qt::CheckState) { return Qt::Unchecked; }); });
    connect(invert_, &QPushButton::clicked, this, [this] {
        SetAllChecks([](Qt::CheckState state) {
            return state == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        });
    });
    connect(clean_up_, &QPushButton::clicked, this, &TCleanUpForm::CleanUp);
    connect(close_, &QPushButton::clicked, this, &TCleanUpForm::accept);
    // Only check changes made by the user reach UpdateCount here; the bulk changes made in code
    // set filling_ and count once at the end.
    connect(results_, &QListWidget::itemChanged, this, [this] {
        if (!filling_) {
            UpdateCount();
        }
    });

    // The dialog opens with one row, tag 0. As the front row, DeleteFilterRow never removes it.
    AddFilterRow();
    UpdateCount();
    resize(820, 560);
}

TCleanUpForm::~TCleanUpForm() = default;

TFilterForm* TCleanUpForm::MakeRow(int tag) {
    auto* row = new TFilterForm(tag, clock_.Now(), filter_area_);
    // Rows stack from the top, above the stretch that keeps them there.
    filter_layout_->insertWidget(filter_layout_->count() - 1, row);
    connect(row, &TFilterForm::AddFilter, this, [this](TFilterForm*) { AddFilterRow(); });
    connect(row, &TFilterForm::DeleteFilter, this, &TCleanUpForm::DeleteFilterRow);
    filters_.push_back(row);
    // The scroll area grows with the row count up to kVisibleRows. For example, 8 rows give a
    // height of 6 × kHeight + 2 and the rest scroll.
    const int shown = std::min<int>(static_cast<int>(filters_.size()), kVisibleRows);
    filter_scroll_->setFixedHeight(shown * TFilterForm::kHeight + 2);
    return row;
}

TFilterForm* TCleanUpForm::AddFilterRow() {
    // The tag is the row count at creation, so tags can repeat after a deletion. For example, rows
    // 0, 1 and 2, less row 1, give the next row tag 2 again.
    return MakeRow(static_cast<int>(filters_.size()));
}

void TCleanUpForm::DeleteFilterRow(TFilterForm* row) {
    // Neither the front row nor the last remaining row can be deleted, so the window keeps at
    // least one row.
    if (filters_.size() < 2 || row == filters_.front()) {
        return;
    }
    const auto found = std::find(filters_.begin(), filters_.end(), row);
    if (found == filters_.end()) {
        return;
    }
    filters_.erase(found);
    row->hide();
    // Deletion is deferred because this slot can be running inside the row's own DeleteFilter
    // emission.
    row->deleteLater();
    const int shown = std::max(1, std::min<int>(static_cast<int>(filters_.size()), kVisibleRows));
    filter_scroll_->setFixedHeight(shown * TFilterForm::kHeight + 2);
}

void TCleanUpForm::RemoveAllRows() {
    for (TFilterForm* row : filters_) {
        row->hide();
        row->deleteLater();
    }
    filters_.clear();
    // The height is for one row; MakeRow sets it again as rows are added.
    filter_scroll_->setFixedHeight(TFilterForm::kHeight + 2);
}

void TCleanUpForm::ApplyFilter() {
    std::vector<FilterRowSettings> rows;
    for (const TFilterForm* row : filters_) {
        rows.push_back(row->Settings());
    }
    // Index 1 is "Match all filters"; any other index, including -1, means match any.
    const FilterCombination combination = combination_->currentIndex() == 1
                                              ? FilterCombination::MatchAll
                                              : FilterCombination::MatchAny;
    // Without filling_, each new entry's setCheckState would trigger a recount.
    filling_ = true;
    results_->clear();
    // The list and entries_ are rebuilt together, so list entry i always refers to entries_[i].
    // CleanUp relies on this.
    entries_ = vorlin::ApplyFilters(registry_, rows, combination);
    for (const TItem* item : entries_) {
        auto* entry = new QListWidgetItem(ToQString(CleanUpEntryText(*item)), results_);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
    filling_ = false;
    UpdateCount();
}

void TCleanUpForm::UpdateCount() {
    checked_count_ = 0;
    for (int index = 0; index < results_->count(); ++index) {
        if (results_->item(index)->checkState() == Qt::Checked) {
            ++checked_count_;
        }
    }
    // checked_count_ also feeds the question CleanUp asks, so it must be current before CleanUp
    // runs.
    count_->setText(ToQString(CleanUpCountText(results_->count(), checked_count_)));
}

void TCleanUpForm::SetAllChecks(const std::function<Qt::CheckState(Qt::CheckState)>& change) {
    filling_ = true;
    for (int index = 0; index < results_->count(); ++index) {
        QListWidgetItem* entry = results_->item(index);
        entry->setCheckState(change(entry->checkState()));
    }
    filling_ = false;
    UpdateCount();
}

int TCleanUpForm::CleanUp() {
    // The count in the question includes entries that were already taken out but are still
    // checked.
    if (!prompts_.AskYesNo(this, UserPrompts::Icon::Warning,
                           ToQString(CleanUpQuestion(checked_count_)))) {
        return 0;
    }
    int taken_out = 0;
    filling_ = true;
    for (int index = 0; index < results_->count(); ++index) {
        QListWidgetItem* entry = results_->item(index);
        TItem* item = entries_[static_cast<std::size_t>(index)];
        // A checked entry whose item is already held in deleted_ is skipped, so a second Clean Up
        // never deletes the same item twice. The search is linear in deleted_.
        const bool already_out = std::any_of(
            deleted_.begin(), deleted_.end(),
            [item](const std::unique_ptr<TItem>& deleted) { return deleted.get() == item; });
        if (entry->checkState() != Qt::Checked || already_out) {
            continue;
        }
        // When the registry gives nothing back, the entry stays unstruck and isn't counted.
        if (auto removed = registry_.DeleteItem(*item)) {
            // The removed item is marked deleted and kept alive here, because entries_ still
            // points at it.
            removed->pStatus = isDeleted;
            deleted_.push_back(std::move(removed));
            ++taken_out;
            // The entry stays listed, struck through, so the list keeps its numbers.
            QFont font = entry->font();
            font.setStrikeOut(true);
            entry->setFont(font);
        }
    }
    filling_ = false;
    UpdateCount();
    return taken_out;
}

void TCleanUpForm::AskAndSave() {
    const QString file = prompts_.SaveFileName(this, QStringLiteral("Save Filter"), QString(),
                                               kFilterFiles, QStringLiteral("xml"));
    // Nothing is saved when no file name comes back.
    if (!file.isEmpty()) {
        SaveFilter(file);
    }
}

void TCleanUpForm::SaveFilter(const QString& file) {
    std::vector<FilterRowSettings> rows;
    for (const TFilterForm* row : filters_) {
        rows.push_back(row->Settings());
    }
    try {
        // A write error is shown in a message box and not passed on.
        io_.SaveFiltersToFile(std::filesystem::path(FromQString(file)), rows, decimal_separator_);
    } catch (const std::exception& error) {
        prompts_.Tell(this, UserPrompts::Icon::Error,
                      QStringLiteral("The filter could not be saved:\r\n\r\n") +
                          QString::fromLocal8Bit(error.what()));
    }
}

void TCleanUpForm::AskAndLoad() {
    // The question comes before the file dialog because a successful load replaces every current
    // row.
    if (!prompts_.AskYesNo(this, UserPrompts::Icon::Warning, ToQString(kLoadFilterQuestion))) {
        return;
    }
    const QString file =
        prompts_.OpenFileName(this, QStringLiteral("Load Filter"), QString(), kFilterFiles);
    if (!file.isEmpty()) {
        LoadFilter(file);
    }
}

void TCleanUpForm::LoadFilter(const QString& file) {
    const std::filesystem::path path(FromQString(file));
    std::vector<FilterRowSettings> rows;
    try {
        // A missing or non-regular file takes the same error path as a read failure.
        if (!std::filesystem::is_regular_file(path)) {
            throw std::runtime_error("There is no file " + path.string());
        }
        rows = io_.LoadFiltersFromFile(path, decimal_separator_);
    } catch (const std::exception& error) {
        // The rows in place stay: nothing was read that could replace them.
        prompts_.Tell(this, UserPrompts::Icon::Error,
                      QStringLiteral("The filter could not be loaded:\r\n\r\n") +
                          QString::fromLocal8Bit(error.what()));
        return;
    }
    // The rows are replaced only after a successful read. Each loaded row keeps its saved tag
    // instead of getting a count-based one.
    RemoveAllRows();
    for (const FilterRowSettings& settings : rows) {
        MakeRow(settings.tag)->SetFilters(settings);
    }
    if (filters_.empty()) {
        AddFilterRow();  // a window without rows could never get one again
    }
}

std::vector<std::unique_ptr<TItem>> TCleanUpForm::TakeDeletedItems() {
    // Ownership of the removed items passes to the caller with the vector.
    return std::move(deleted_);
}

}  // namespace vorlin
