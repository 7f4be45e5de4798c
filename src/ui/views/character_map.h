#pragma once

#include <QAbstractTableModel>
#include <QTableView>

namespace vorlin {

// Every character of the Basic Multilingual Plane, 0 to 65535, in rows of 32. The model
// makes a cell's text only when the view paints it, so the map costs no widget per
// character.
class CharacterMapModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    using QAbstractTableModel::QAbstractTableModel;

    static char16_t CharacterAt(const QModelIndex& index);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};

// The character map of the replacement panel: a double click on a character chooses it.
class CharacterMap final : public QTableView {
    Q_OBJECT

  public:
    explicit CharacterMap(QWidget* parent = nullptr);

    // The cell of a character.
    QModelIndex IndexOf(char16_t character) const;

  signals:
    void CharacterChosen(QChar character);

  private:
    CharacterMapModel model_;
};

}  // namespace vorlin
