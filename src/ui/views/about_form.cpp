/*
 * Builds the about dialog: the icon beside an enlarged bold title, an optional donation link, a
 * fixed-height credits area with its scroll bars hidden, and an OK button that accepts the dialog.
 * A timer started in showEvent and stopped in hideEvent moves the credits up one step per tick,
 * wrapping to the top at the end. Every widget is created with the dialog or the credits area as
 * parent, so Qt deletes them with the dialog.
 */
#include "ui/views/about_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/views/application_icon.h"

namespace vorlin {

namespace {

// Milliseconds between scroll steps: 25 steps of one pixel each per second.
constexpr int kScrollInterval = 40;

const char* const kCredits =
    "Vorlin\n\n"
    "a text expander and auto-completer\n\n"
    "Built with\n\n"
    "Qt\n"
    "PCRE2\n"
    "zlib and minizip\n\n"
    "Tested with\n\n"
    "GoogleTest\n"
    "Google Benchmark\n\n"
    "Thank you for using Vorlin";

}  // namespace

TAboutForm::TAboutForm(const QString& title, const QUrl& donation_page, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(ApplicationIcon());
    auto* layout = new QVBoxLayout(this);

    auto* header = new QHBoxLayout();
    auto* icon = new QLabel(this);
    icon->setPixmap(ApplicationIcon().pixmap(48, 48));
    header->addWidget(icon);
    title_ = new QLabel(title, this);
    QFont font = title_->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    title_->setFont(font);
    header->addWidget(title_, 1);
    layout->addLayout(header);

    // An empty or invalid address leaves the link out entirely.
    if (donation_page.isValid() && !donation_page.isEmpty()) {
        auto* link = new QLabel(QStringLiteral("<a href=\"%1\">Donate</a>")
                                    .arg(donation_page.toString(QUrl::FullyEncoded)),
                                this);
        link->setOpenExternalLinks(true);
        link->setTextInteractionFlags(Qt::TextBrowserInteraction);
        layout->addWidget(link);
    }

    credits_ = new QScrollArea(this);
    credits_->setObjectName(QStringLiteral("Credits"));
    // The hidden bars still scroll: ScrollOn moves the vertical bar's value, which works whether
    // or not it is shown.
    credits_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    credits_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* text = new QLabel(QString::fromUtf8(kCredits), credits_);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Blank space above and below, so the credits come in from the bottom and leave at the
    // top before they begin again.
    text->setContentsMargins(0, 160, 0, 160);
    credits_->setWidget(text);
    credits_->setWidgetResizable(true);
    credits_->setFixedHeight(150);
    layout->addWidget(credits_);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(ok_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    scroll_timer_.setInterval(kScrollInterval);
    connect(&scroll_timer_, &QTimer::timeout, this, &TAboutForm::ScrollOn);
    resize(360, 300);
}

void TAboutForm::ScrollOn() {
    QScrollBar* bar = credits_->verticalScrollBar();
    // At the end the credits jump back to the top; since the 160-pixel margins are taller than the
    // 150-pixel area, the view shows only blank space on both sides of the jump.
    bar->setValue(bar->value() >= bar->maximum() ? bar->minimum() : bar->value() + 1);
}

void TAboutForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The timer runs only while the dialog is shown, and a new showing goes on from wherever the
    // credits last stopped.
    scroll_timer_.start();
}

void TAboutForm::hideEvent(QHideEvent* event) {
    scroll_timer_.stop();
    QDialog::hideEvent(event);
}

}  // namespace vorlin
