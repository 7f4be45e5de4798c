#pragma once

#include <QComboBox>
#include <QStandardItemModel>
#include <QStringList>

#include <vector>

namespace vorlin {

// A drop-down list of check boxes. The open list stays open while entries are checked; the
// closed box shows a summary text its owner sets.
class CheckListBox final : public QComboBox {
    Q_OBJECT

  public:
    explicit CheckListBox(const QStringList& captions, QWidget* parent = nullptr);

    std::vector<bool> Checked() const;
    // Sets the checks without reporting a change.
    void SetChecked(const std::vector<bool>& checked);
    void SetSummary(const QString& summary);
    QString Summary() const { return summary_; }
    // The entry as the list holds it (for checking one as the user does).
    QStandardItem* Entry(int row) const { return entries_.item(row); }

  signals:
    // The user checked or cleared an entry.
    void CheckedChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Toggle(const QModelIndex& index);

    QStandardItemModel entries_;
    QString summary_;
    bool filling_ = false;
};

}  // namespace vorlin
