/*
 * Turns a QComboBox into a drop-down of checkable entries. entries_ holds one user-checkable item
 * per caption. Event filters on the popup view and its viewport toggle an entry on mouse release,
 * or on Space, Return or Enter, instead of letting the combo box pick it and close. paintEvent
 * draws summary_ in place of the current item. An item change emits CheckedChanged unless
 * SetChecked is filling.
 */
#include "ui/views/check_list_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStylePainter>

namespace vorlin {

CheckListBox::CheckListBox(const QStringList& captions, QWidget* parent) : QComboBox(parent) {
    for (const QString& caption : captions) {
        auto* entry = new QStandardItem(caption);
        // The ItemIsSelectable flag is left out: entries are only checked, never picked.
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
        entries_.appendRow(entry);
    }
    setModel(&entries_);
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    // itemChanged also fires for changes made in code; filling_ keeps SetChecked's own changes
    // from being reported.
    connect(&entries_, &QStandardItemModel::itemChanged, this, [this] {
        if (!filling_) {
            emit CheckedChanged();
        }
    });
}

std::vector<bool> CheckListBox::Checked() const {
    std::vector<bool> checked;
    for (int row = 0; row < entries_.rowCount(); ++row) {
        checked.push_back(entries_.item(row)->checkState() == Qt::Checked);
    }
    return checked;
}

void CheckListBox::SetChecked(const std::vector<bool>& checked) {
    filling_ = true;
    // The loop stops at the shorter of the two: rows beyond checked.size() keep their state, and
    // extra flags are ignored.
    for (int row = 0; row < entries_.rowCount() && row < static_cast<int>(checked.size()); ++row) {
        entries_.item(row)->setCheckState(checked[static_cast<std::size_t>(row)] ? Qt::Checked
                                                                                 : Qt::Unchecked);
    }
    filling_ = false;
}

void CheckListBox::SetSummary(const QString& summary) {
    summary_ = summary;
    setToolTip(summary);
    update();
}

void CheckListBox::Toggle(const QModelIndex& index) {
    QStandardItem* entry = entries_.itemFromIndex(index);
    // A release below the last entry gives an invalid index and no item, so nothing toggles.
    if (entry != nullptr) {
        entry->setCheckState(entry->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

bool CheckListBox::eventFilter(QObject* watched, QEvent* event) {
    // Swallowing the release keeps QComboBox from selecting the entry under the mouse.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        Toggle(view()->indexAt(mouse->position().toPoint()));
        return true;  // the list stays open
    }
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            Toggle(view()->currentIndex());
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CheckListBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The closed box shows summary_ with no icon, whatever entry the combo box holds as current.
    option.currentText = summary_;
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace vorlin
