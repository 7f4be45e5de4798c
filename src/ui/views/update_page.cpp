/*
 * Builds the update settings page and keeps it in step with a shared TOptions record. The combo
 * box and the server field write their values straight into the options as the user edits.
 * UpdateForm copies the options back into the widgets, with user_input_ cleared during the copy so
 * those programmatic changes are not written back as edits. "Check Now" and the owned
 * UpdateChecker work together through the button's enabled state: it is turned off for a check and
 * restored when the checker finishes or is not busy. A downloaded release updates LastUpdate and
 * the shown date, and is passed on through the page's own signal.
 */
#include "ui/views/update_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "text/date_time.h"
#include "ui/rules/update_rules.h"
#include "ui/views/qt_text.h"

namespace vorlin {

TUpdateForm::TUpdateForm(TOptions& options, UpdateChecker::Parts checker_parts, QWidget* parent)
    : QWidget(parent), options_(options) {
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Check for a newer version of Vorlin"), this);
    QFont heading_font = heading->font();
    heading_font.setBold(true);
    heading->setFont(heading_font);
    layout->addWidget(heading);

    auto* form = new QFormLayout;
    interval_ = new QComboBox(this);
    // The rows follow the order of UpdateIntervals(), so a row position indexes that list directly
    // in the handler below.
    for (const UpdateInterval& interval : UpdateIntervals()) {
        interval_->addItem(ToQString(interval.entry));
    }
    form->addRow(QStringLiteral("Remind me"), interval_);
    server_ = new QLineEdit(this);
    server_->setPlaceholderText(QStringLiteral("for example updates.example.org"));
    form->addRow(QStringLiteral("Update server"), server_);
    last_download_ = new QLabel(this);
    form->addRow(QStringLiteral("Last download"), last_download_);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    check_now_ = new QPushButton(QStringLiteral("Check Now"), this);
    buttons->addWidget(check_now_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);

    checker_ = new UpdateChecker(std::move(checker_parts), this);
    connect(interval_, &QComboBox::currentIndexChanged, this, [this](int position) {
        // The position is -1 when the combo has no current row; skipping it keeps a negative
        // number from indexing the interval list.
        if (user_input_ && position >= 0) {
            options_.UpdateCheck = UpdateIntervals()[static_cast<std::size_t>(position)].value;
        }
    });
    // textEdited is emitted only for user edits, not for setText. The value is stored trimmed, so
    // "  host " is saved as "host" while the field keeps the spaces.
    connect(server_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (user_input_) {
            options_.UpdateServer = FromQString(text.trimmed());
        }
    });
    connect(check_now_, &QPushButton::clicked, this, [this] { UpdateCheck(false); });
    connect(checker_, &UpdateChecker::ReleaseDownloaded, this, [this](TDateTime when) {
        options_.LastUpdate = when;
        ShowLastDownload();
        emit ReleaseDownloaded(when);
    });
    connect(checker_, &UpdateChecker::Finished, this, [this] { check_now_->setEnabled(true); });
    UpdateForm();
}

void TUpdateForm::UpdateForm() {
    // The changes below emit currentIndexChanged; with the flag cleared, the handler leaves
    // options_ untouched.
    user_input_ = false;
    // A stored value without entry leaves the list as it is.
    if (const auto position = UpdateIntervalPosition(options_.UpdateCheck)) {
        interval_->setCurrentIndex(*position);
    }
    server_->setText(ToQString(options_.UpdateServer));
    ShowLastDownload();
    user_input_ = true;
}

void TUpdateForm::ShowLastDownload() {
    // A LastUpdate of zero or below is shown as no download yet.
    last_download_->setText(options_.LastUpdate <= 0 ? QStringLiteral("never")
                                                     : ToQString(FormatDate(options_.LastUpdate)));
}

void TUpdateForm::UpdateCheck(bool silent) {
    check_now_->setEnabled(false);
    checker_->UpdateCheck(silent, server_->text(), options_.UpdateCheck);
    // When the checker is not busy after the call, the button is re-enabled here rather than
    // waiting for Finished.
    if (!checker_->Busy()) {
        check_now_->setEnabled(true);
    }
}

bool TUpdateForm::ItsTimeForAnUpdateCheck(TDateTime now) const {
    return vorlin::ItsTimeForAnUpdateCheck(options_.UpdateCheck, options_.LastUpdate, now);
}

}  // namespace vorlin
