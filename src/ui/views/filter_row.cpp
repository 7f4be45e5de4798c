/*
 * Builds one filter row and converts it to and from the stored FilterRowSettings. Choosing a field
 * refills the comparison and value lists for that field and shows only the value control it needs.
 * Settings reads every control back, and Match tests an item against those settings. Dates pass
 * between TDateTime and QDate through the date helpers; the box holds only the day, while
 * date_value_ keeps the full stored value.
 */
#include "ui/views/filter_row.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

#include "text/date_time.h"
#include "ui/rules/filter_rules.h"
#include "ui/views/qt_text.h"

namespace vorlin {

namespace {

// Only the day part is used; any time of day in the value is dropped.
QDate ToQDate(TDateTime value) {
    const DateTimeParts parts = DecodeDateTime(value);
    return QDate(parts.year, parts.month, parts.day);
}

// An invalid date gives 0 rather than a day.
TDateTime FromQDate(const QDate& date) {
    return date.isValid() ? EncodeDateTime(date.year(), date.month(), date.day()) : 0;
}

// The list ends with no entry chosen (index -1), so a refilled list never keeps an old selection.
void Fill(QComboBox* list, const std::vector<std::u16string>& entries) {
    list->clear();
    for (const std::u16string& entry : entries) {
        list->addItem(ToQString(entry));
    }
    list->setCurrentIndex(-1);
}

}  // namespace

TFilterForm::TFilterForm(int tag, TDateTime today, QWidget* parent) : QWidget(parent), tag_(tag) {
    setFixedHeight(kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    field_ = new QComboBox(this);
    // The field list is filled before FieldChanged is connected, so a new row has no field chosen
    // and all four value controls stay hidden.
    Fill(field_, FilterFieldNames());
    comparison_ = new QComboBox(this);
    value_ = new QComboBox(this);
    number_ = new QSpinBox(this);
    // The number starts at 1 and may rise to the largest int.
    number_->setRange(1, 2147483647);
    number_->setValue(1);
    date_ = new QDateEdit(ToQDate(today), this);
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    text_ = new QLineEdit(this);
    add_ = new QPushButton(QStringLiteral("Add"), this);
    delete_ = new QPushButton(QStringLiteral("Delete"), this);
    field_->setMinimumWidth(110);
    comparison_->setMinimumWidth(120);
    layout->addWidget(field_);
    layout->addWidget(comparison_);
    // The four value controls share one place; only one shows at a time.
    // The four value controls share one place, which stays when none of them shows (no
    // field chosen yet); only one shows at a time.
    auto* value_place = new QWidget(this);
    value_place->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* value_layout = new QHBoxLayout(value_place);
    value_layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* value : {static_cast<QWidget*>(value_), static_cast<QWidget*>(number_),
                           static_cast<QWidget*>(date_), static_cast<QWidget*>(text_)}) {
        value->setParent(value_place);
        value_layout->addWidget(value, 1);
        value->setVisible(false);
    }
    layout->addWidget(value_place, 1);
    layout->addWidget(add_);
    layout->addWidget(delete_);
    // The first row's hidden "Delete" keeps its place, so the rows' buttons line up.
    QSizePolicy keep_place = delete_->sizePolicy();
    keep_place.setRetainSizeWhenHidden(true);
    delete_->setSizePolicy(keep_place);
    // Only the row with tag 0 hides its Delete button.
    delete_->setVisible(tag != 0);

    // This seeds the date from the box, so Settings has one before the user touches it. Each day
    // picked later replaces it and drops any stored time.
    date_value_ = FromQDate(date_->date());
    connect(date_, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { date_value_ = FromQDate(date); });
    connect(field_, &QComboBox::currentIndexChanged, this, &TFilterForm::FieldChanged);
    // Each signal passes this row, so the receiver knows which row asked.
    connect(add_, &QPushButton::clicked, this, [this] { emit AddFilter(this); });
    connect(delete_, &QPushButton::clicked, this, [this] { emit DeleteFilter(this); });
}

void TFilterForm::FieldChanged(int field) {
    // Both lists are reset to no choice; SetFilters sets their indexes afterwards.
    Fill(comparison_, FilterComparisons(field));
    Fill(value_, FilterValues(field));
    const FilterValueControl control = FilterValueControlOf(field);
    value_->setVisible(control == FilterValueControl::List);
    number_->setVisible(control == FilterValueControl::Number);
    date_->setVisible(control == FilterValueControl::Date);
    text_->setVisible(control == FilterValueControl::Text);
}

FilterRowSettings TFilterForm::Settings() const {
    FilterRowSettings settings;
    settings.tag = tag_;
    settings.field = field_->currentIndex();
    settings.comparison = comparison_->currentIndex();
    // Every control's value is stored, including those hidden for the current field.
    settings.value = value_->currentIndex();
    settings.number = number_->value();
    settings.date = date_value_;
    settings.text = FromQString(text_->text());
    return settings;
}

void TFilterForm::SetFilters(const FilterRowSettings& settings) {
    // A field outside the list becomes -1, meaning none. If the box already shows that field,
    // setCurrentIndex raises no signal, so FieldChanged is called directly. Either way, the lists
    // are refilled before the indexes below are applied.
    const int field = settings.field >= 0 && settings.field < field_->count() ? settings.field : -1;
    if (field_->currentIndex() == field) {
        FieldChanged(field);
    } else {
        field_->setCurrentIndex(field);
    }
    // An index at or past the refilled list's count becomes -1.
    comparison_->setCurrentIndex(settings.comparison < comparison_->count() ? settings.comparison
                                                                            : -1);
    value_->setCurrentIndex(settings.value < value_->count() ? settings.value : -1);
    number_->setValue(settings.number);
    {
        // Signals are blocked so the dateChanged handler does not replace date_value_ with the
        // bare day. For example, 45000.75 shows as day 45000 in the box, while date_value_ keeps
        // 45000.75.
        const QSignalBlocker quiet(date_);
        date_->setDate(ToQDate(std::floor(settings.date)));
    }
    date_value_ = settings.date;
    text_->setText(ToQString(settings.text));
}

bool TFilterForm::Match(const TItem& item) const {
    // The controls are read afresh on each call.
    return FilterMatches(Settings(), item);
}

}  // namespace vorlin
