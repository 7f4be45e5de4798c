#pragma once

#include <QDialog>
#include <QTimer>
#include <QUrl>

class QLabel;
class QPushButton;
class QScrollArea;

namespace vorlin {

// The about window: the product and its version, a link to the donation page (when the
// program has an address for it) and credits that scroll by themselves while it is shown.
class TAboutForm final : public QDialog {
    Q_OBJECT

  public:
    // `title`: the product name, a blank and the file version ("Vorlin 1.3.5.118").
    TAboutForm(const QString& title, const QUrl& donation_page, QWidget* parent = nullptr);

    QLabel* TitleLabel() const { return title_; }
    QScrollArea* Credits() const { return credits_; }
    QPushButton* OkButton() const { return ok_; }
    bool Scrolling() const { return scroll_timer_.isActive(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void ScrollOn();

    QLabel* title_ = nullptr;
    QScrollArea* credits_ = nullptr;
    QPushButton* ok_ = nullptr;
    QTimer scroll_timer_;
};

}  // namespace vorlin
