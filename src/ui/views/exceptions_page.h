#pragma once

#include <QWidget>

#include "persist/options.h"
#include "platform/ports.h"
#include "store/app_rules.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace vorlin {

class UserPrompts;

// "Exceptions": the per-application rules, one row per program with its action, which the
// action column's drop-down changes; programs are added from the running ones or from a
// file, and the default for all other programs is chosen below.
class TExceptionsForm final : public QWidget {
    Q_OBJECT

  public:
    TExceptionsForm(AppRules& rules, TOptions& options, RunningPrograms& programs,
                    UserPrompts& prompts, QWidget* parent = nullptr);

    void UpdateForm();

    QTableWidget* Grid() const { return grid_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* RemoveButton() const { return remove_; }
    QComboBox* DefaultBehaviourBox() const { return default_behaviour_; }

  private:
    void AddProgram();
    void RemoveProgram();
    void OnActionEdited(int row);

    AppRules& rules_;
    TOptions& options_;
    RunningPrograms& programs_;
    UserPrompts& prompts_;
    bool user_input_ = false;
    QTableWidget* grid_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QComboBox* default_behaviour_ = nullptr;
};

}  // namespace vorlin
