#pragma once

#include <QWidget>

#include <functional>

#include "persist/options.h"
#include "store/list_handler.h"
#include "ui/rules/log_info.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

namespace vorlin {

class RangeSlider;
class UserPrompts;

// "Advanced": the typing delay's range, fuzzy matching, the diagnostic log file and the
// re-indexing of the items' keys.
class TAdvancedForm final : public QWidget {
    Q_OBJECT

  public:
    // `log_facts`: what the log file says about the program and the machine; the page adds
    // its own settings.
    TAdvancedForm(TOptions& options, TListHandler& registry, UserPrompts& prompts,
                  std::function<LogFacts()> log_facts, QWidget* parent = nullptr);

    void UpdateForm();

    RangeSlider* DelaySlider() const { return delay_; }
    QSlider* FuzzySlider() const { return fuzzy_; }
    QPushButton* CreateLogButton() const { return create_log_; }
    QPushButton* ReKeyButton() const { return rekey_; }
    QProgressBar* ReKeyProgress() const { return rekey_progress_; }

  signals:
    // The items were filed under new keys.
    void ItemsReKeyed();

  private:
    void CreateLog();
    void ReKey();
    // The chosen delay and strength in words beside their sliders.
    void ShowValues();

    TOptions& options_;
    TListHandler& registry_;
    UserPrompts& prompts_;
    std::function<LogFacts()> log_facts_;
    bool user_input_ = false;
    RangeSlider* delay_ = nullptr;
    QLabel* delay_text_ = nullptr;
    QSlider* fuzzy_ = nullptr;
    QLabel* fuzzy_text_ = nullptr;
    QPushButton* create_log_ = nullptr;
    QPushButton* rekey_ = nullptr;
    QProgressBar* rekey_progress_ = nullptr;
};

}  // namespace vorlin
