#pragma once

#include <QWidget>

#include "persist/xml_io.h"
#include "store/item.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vorlin {

// One filter row of the clean-up window: a field, a comparison and one value control (a
// list, a number, a date or a text, whichever the field needs), with "Add" and "Delete".
class TFilterForm final : public QWidget {
    Q_OBJECT

  public:
    // `tag`: the row's position when it was made; the first row (0) cannot be deleted.
    explicit TFilterForm(int tag, TDateTime today, QWidget* parent = nullptr);

    int Tag() const { return tag_; }
    // The row as a filter file stores it.
    FilterRowSettings Settings() const;
    // Takes a stored row's values: the field first, so the lists are refilled for it.
    void SetFilters(const FilterRowSettings& settings);
    bool Match(const TItem& item) const;

    QComboBox* FieldList() const { return field_; }
    QComboBox* ComparisonList() const { return comparison_; }
    QComboBox* ValueList() const { return value_; }
    QSpinBox* NumberBox() const { return number_; }
    QDateEdit* DateBox() const { return date_; }
    QLineEdit* TextBox() const { return text_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* DeleteButton() const { return delete_; }

    static constexpr int kHeight = 32;

  signals:
    void AddFilter(TFilterForm* row);
    void DeleteFilter(TFilterForm* row);

  private:
    void FieldChanged(int field);

    int tag_;
    // The date as stored: the box shows its day, and a time of day a filter file gave it
    // stays until the user picks another day.
    TDateTime date_value_ = 0;
    QComboBox* field_ = nullptr;
    QComboBox* comparison_ = nullptr;
    QComboBox* value_ = nullptr;
    QSpinBox* number_ = nullptr;
    QDateEdit* date_ = nullptr;
    QLineEdit* text_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace vorlin
