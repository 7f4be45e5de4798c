#pragma once

#include <QDialog>

#include <memory>
#include <vector>

#include "persist/xml_io.h"
#include "store/list_handler.h"
#include "text/clock.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace vorlin {

class TFilterForm;
class UserPrompts;

// "Clean Up": filter rows choose items of the registry, the result list shows them, and the
// items the user keeps checked are taken out of the registry. The filter rows can be saved
// to a filter file and loaded from one.
class TCleanUpForm final : public QDialog {
    Q_OBJECT

  public:
    TCleanUpForm(TListHandler& registry, const TXMLIO& io, const Clock& clock, UserPrompts& prompts,
                 char16_t decimal_separator = u'.', QWidget* parent = nullptr);
    ~TCleanUpForm() override;

    const std::vector<TFilterForm*>& Filters() const { return filters_; }
    TFilterForm* AddFilterRow();
    void DeleteFilterRow(TFilterForm* row);
    void ApplyFilter();
    // Deletes the checked entries' items after asking; returns how many were taken out.
    int CleanUp();
    void SaveFilter(const QString& file);
    void LoadFilter(const QString& file);
    int CheckedCount() const { return checked_count_; }

    // The items this window took out of the registry; the caller keeps them for as long as
    // anything may still point at them.
    std::vector<std::unique_ptr<TItem>> TakeDeletedItems();
    bool DeletedAny() const { return !deleted_.empty(); }

    QComboBox* CombinationList() const { return combination_; }
    QListWidget* ResultList() const { return results_; }
    QLabel* CountLabel() const { return count_; }
    QPushButton* ApplyButton() const { return apply_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* LoadButton() const { return load_; }
    QPushButton* CheckAllButton() const { return check_all_; }
    QPushButton* CheckNoneButton() const { return check_none_; }
    QPushButton* InvertButton() const { return invert_; }
    QPushButton* CleanUpButton() const { return clean_up_; }

  private:
    TFilterForm* MakeRow(int tag);
    void RemoveAllRows();
    void UpdateCount();
    void SetAllChecks(const std::function<Qt::CheckState(Qt::CheckState)>& change);
    void AskAndSave();
    void AskAndLoad();

    TListHandler& registry_;
    const TXMLIO& io_;
    const Clock& clock_;
    UserPrompts& prompts_;
    char16_t decimal_separator_;
    std::vector<TFilterForm*> filters_;
    // The result entries' items, by entry; an item taken out stays listed.
    std::vector<TItem*> entries_;
    std::vector<std::unique_ptr<TItem>> deleted_;
    int checked_count_ = 0;
    bool filling_ = false;

    QWidget* filter_area_ = nullptr;
    QVBoxLayout* filter_layout_ = nullptr;
    QScrollArea* filter_scroll_ = nullptr;
    QComboBox* combination_ = nullptr;
    QListWidget* results_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* check_all_ = nullptr;
    QPushButton* check_none_ = nullptr;
    QPushButton* invert_ = nullptr;
    QPushButton* clean_up_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace vorlin
