/*
 * Builds and runs the options dialog: a fixed list of page entries on the left selects the
 * matching page in a stacked area on the right, because entries and pages are added in the same
 * order and ShowPage takes the entry's row as the page index. The pages are given edited_options_
 * and edited_rules_, copies taken in the constructor, so their edits stay out of the program's
 * options until accept copies them back and turns the rule differences into registry removals and
 * additions. Signals from the update, statistics and advanced pages are recorded at once, so they
 * hold whichever button closes the dialog.
 */
#include "ui/views/options_window.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/rules/options_rules.h"
#include "ui/views/advanced_page.h"
#include "ui/views/defaults_page.h"
#include "ui/views/exceptions_page.h"
#include "ui/views/stats_page.h"
#include "ui/views/update_page.h"

namespace vorlin {

namespace {

// The row order must match the Page enum and the order in which pages are added to page_area_,
// since a row number is used directly as a page number.
const char* const kPageNames[] = {"Program Defaults", "Hot Keys", "Exceptions",
                                  "Statistics",       "Updates",  "Advanced"};

}  // namespace

// parts_ is declared before edited_options_ and edited_rules_, so those copies are taken from the
// already moved-in parts_.
TOptionsForm::TOptionsForm(OptionsWindowParts parts, QWidget* parent)
    : QDialog(parent),
      parts_(std::move(parts)),
      edited_options_(parts_.options),
      edited_rules_(parts_.registry.GetAppList()) {
    setWindowTitle(QStringLiteral("Program Options"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    page_list_ = new QTreeWidget(this);
    page_list_->setHeaderHidden(true);
    page_list_->setRootIsDecorated(false);
    page_list_->setItemsExpandable(false);
    page_list_->setFixedWidth(150);
    for (const char* name : kPageNames) {
        auto* entry = new QTreeWidgetItem(page_list_, {QString::fromLatin1(name)});
        // The Hot Keys entry stays in the list, disabled, so the rows after it keep their page
        // numbers; its page is a blank widget.
        if (entry->text(0) == QStringLiteral("Hot Keys")) {
            entry->setDisabled(true);
        }
    }
    body->addWidget(page_list_);

    page_area_ = new QStackedWidget(this);
    defaults_ = new TDefaultsForm(edited_options_, parts_.sound, parts_.prompts, page_area_);
    auto* hot_keys = new QWidget(page_area_);  // the entry is disabled and has no page
    exceptions_ = new TExceptionsForm(edited_rules_, edited_options_, parts_.programs,
                                      parts_.prompts, page_area_);
    statistics_ = new TStatsViewForm(parts_.stats, parts_.prompts, page_area_);
    updates_ =
        new TUpdateForm(edited_options_,
                        UpdateChecker::Parts{parts_.token, parts_.files, parts_.data_folder,
                                             parts_.clock, parts_.prompts, parts_.program_version},
                        page_area_);
    advanced_ = new TAdvancedForm(edited_options_, parts_.registry, parts_.prompts,
                                  parts_.log_facts, page_area_);
    // Added in kPageNames order so the stacked index equals the row, for example Statistics is row
    // 3 and page 3.
    for (QWidget* page : {static_cast<QWidget*>(defaults_), hot_keys,
                          static_cast<QWidget*>(exceptions_), static_cast<QWidget*>(statistics_),
                          static_cast<QWidget*>(updates_), static_cast<QWidget*>(advanced_)}) {
        page_area_->addWidget(page);
    }
    body->addWidget(page_area_, 1);
    layout->addLayout(body, 1);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons_);

    connect(buttons_, &QDialogButtonBox::accepted, this, &TOptionsForm::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &TOptionsForm::reject);
    // Selecting a row shows the page of the same index and refreshes it; a null current item is
    // ignored.
    connect(page_list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* entry) {
        if (entry != nullptr) {
            ShowPage(page_list_->indexOfTopLevelItem(entry));
        }
    });
    // A download's time is kept whichever button closes the window.
    connect(updates_, &TUpdateForm::ReleaseDownloaded, this,
            [this](TDateTime when) { parts_.options.LastUpdate = when; });
    // These flags are only ever set, never cleared, so the caller sees a reset or re-keying from
    // any point while the dialog was open.
    connect(statistics_, &TStatsViewForm::StatisticsReset, this,
            [this] { statistics_reset_ = true; });
    connect(advanced_, &TAdvancedForm::ItemsReKeyed, this, [this] { items_rekeyed_ = true; });
    resize(900, 620);
    // Runs after every page exists, because ShowPage calls UpdateForm on the page it shows.
    GoToNode(kProgramDefaults);
}

TOptionsForm::~TOptionsForm() = default;

void TOptionsForm::GoToNode(int page) {
    // Only Statistics is honoured; any other number, Exceptions or Advanced included, selects
    // Program Defaults at row 0.
    QTreeWidgetItem* entry = page_list_->topLevelItem(page == kStatistics ? kStatistics : 0);
    // setCurrentItem emits no currentItemChanged when the entry is already current, so in that
    // case the page is shown and refreshed directly.
    if (page_list_->currentItem() == entry) {
        ShowPage(page_list_->indexOfTopLevelItem(entry));
    } else {
        page_list_->setCurrentItem(entry);
    }
}

int TOptionsForm::CurrentPage() const {
    return page_area_->currentIndex();
}

void TOptionsForm::ShowPage(int page) {
    page_area_->setCurrentIndex(page);
    // Each visit refills the page from the data; Hot Keys and unknown numbers only switch the
    // stack.
    switch (page) {
        case kProgramDefaults:
            defaults_->UpdateForm();
            break;
        case kExceptions:
            exceptions_->UpdateForm();
            break;
        case kStatistics:
            statistics_->UpdateForm();
            break;
        case kUpdates:
            updates_->UpdateForm();
            break;
        case kAdvanced:
            advanced_->UpdateForm();
            break;
        default:
            break;
    }
}

void TOptionsForm::accept() {
    // The options are replaced as a whole by the edited copy before the rules are applied.
    parts_.options = edited_options_;
    // Only the differences CompareAppRules reports reach the registry, removals before additions.
    const AppRuleChanges changes = CompareAppRules(parts_.registry.GetAppList(), edited_rules_);
    for (const std::u16string& path : changes.removed) {
        parts_.registry.RemoveApp(path);
    }
    for (const AppRules::Rule& rule : changes.added) {
        parts_.registry.AddApp(rule.path, rule.action);
    }
    // The base accept closes the dialog as Accepted once the data is in place.
    QDialog::accept();
}

}  // namespace vorlin
