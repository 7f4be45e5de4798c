#pragma once

#include <QWidget>

#include "persist/options.h"
#include "ui/views/update_checker.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorlin {

// "Updates": how often to be reminded of a newer release, the update server's address, and
// "Check Now".
class TUpdateForm final : public QWidget {
    Q_OBJECT

  public:
    TUpdateForm(TOptions& options, UpdateChecker::Parts checker_parts, QWidget* parent = nullptr);

    void UpdateForm();
    // One check with the address the page shows.
    void UpdateCheck(bool silent);
    // The reminder rule, for the current time.
    bool ItsTimeForAnUpdateCheck(TDateTime now) const;

    QComboBox* IntervalBox() const { return interval_; }
    QLineEdit* ServerBox() const { return server_; }
    QPushButton* CheckNowButton() const { return check_now_; }
    QLabel* LastDownloadLabel() const { return last_download_; }
    UpdateChecker& Checker() { return *checker_; }

  signals:
    // A release archive was downloaded at that time.
    void ReleaseDownloaded(TDateTime when);

  private:
    void ShowLastDownload();

    TOptions& options_;
    bool user_input_ = false;
    QComboBox* interval_ = nullptr;
    QLineEdit* server_ = nullptr;
    QPushButton* check_now_ = nullptr;
    QLabel* last_download_ = nullptr;
    UpdateChecker* checker_ = nullptr;
};

}  // namespace vorlin
