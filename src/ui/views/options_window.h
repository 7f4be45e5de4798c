#pragma once

#include <QDialog>

#include <functional>

#include "engine/sound_thing.h"
#include "persist/options.h"
#include "persist/stats.h"
#include "store/list_handler.h"
#include "text/token.h"
#include "ui/rules/log_info.h"

class QDialogButtonBox;
class QStackedWidget;
class QTreeWidget;

namespace vorlin {

class TAdvancedForm;
class TDefaultsForm;
class TExceptionsForm;
class TStatsViewForm;
class TUpdateForm;
class UserPrompts;

// What the options window works on and with.
struct OptionsWindowParts {
    TOptions& options;       // the program's options
    TListHandler& registry;  // its application rules, and the items re-keying files anew
    TStats& stats;
    TToken& token;       // reads version numbers
    TSoundThing* sound;  // none: no sound output
    RunningPrograms& programs;
    DurableFiles& files;  // the update check's files
    std::filesystem::path data_folder;
    const Clock& clock;
    UserPrompts& prompts;
    QString program_version;  // four numbers
    std::function<LogFacts()> log_facts;
};

// "Program Options": a list of pages on the left, the chosen page on the right, "OK" and
// "Cancel" below. The pages edit a copy of the options and of the application rules; "OK"
// puts the copy in place and "Cancel" leaves everything as it was. The page's commands act
// at once and stay done whichever button closes the window: "Check Now" (a download's time
// is kept), "Reset" (after its question), "Create ..." and re-indexing ("Now ...").
class TOptionsForm final : public QDialog {
    Q_OBJECT

  public:
    enum Page {
        kProgramDefaults = 0,
        kHotKeys = 1,
        kExceptions = 2,
        kStatistics = 3,
        kUpdates = 4,
        kAdvanced = 5
    };

    explicit TOptionsForm(OptionsWindowParts parts, QWidget* parent = nullptr);
    ~TOptionsForm() override;

    // Shows the page of that number (Program Defaults or Statistics, as the menus ask),
    // with its entry selected, filled from the data.
    void GoToNode(int page);
    int CurrentPage() const;

    // The options and rules as the pages show them, not yet in place.
    const TOptions& EditedOptions() const { return edited_options_; }
    // Whether a command changed the items (re-keying) or the statistics (reset) while the
    // window was open.
    bool ItemsReKeyed() const { return items_rekeyed_; }
    bool StatisticsReset() const { return statistics_reset_; }

    QTreeWidget* PageList() const { return page_list_; }
    QDialogButtonBox* Buttons() const { return buttons_; }
    TDefaultsForm& DefaultsPage() const { return *defaults_; }
    TExceptionsForm& ExceptionsPage() const { return *exceptions_; }
    TStatsViewForm& StatisticsPage() const { return *statistics_; }
    TUpdateForm& UpdatesPage() const { return *updates_; }
    TAdvancedForm& AdvancedPage() const { return *advanced_; }

  public slots:
    void accept() override;

  private:
    void ShowPage(int page);

    OptionsWindowParts parts_;
    TOptions edited_options_;
    AppRules edited_rules_;
    bool items_rekeyed_ = false;
    bool statistics_reset_ = false;
    QTreeWidget* page_list_ = nullptr;
    QStackedWidget* page_area_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    TDefaultsForm* defaults_ = nullptr;
    TExceptionsForm* exceptions_ = nullptr;
    TStatsViewForm* statistics_ = nullptr;
    TUpdateForm* updates_ = nullptr;
    TAdvancedForm* advanced_ = nullptr;
};

}  // namespace vorlin
