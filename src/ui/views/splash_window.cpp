/*
 * Builds a borderless splash window that stays above other windows and fixes its size at 320 by
 * 220, centred on the primary screen. It stacks the icon, a larger bold product name, the version,
 * a "Loading ..." line and a progress bar from 0 to 100. SetProgress moves the bar and repaints
 * straight away; Progress reads the bar's value back.
 */
#include "ui/views/splash_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/views/application_icon.h"

namespace vorlin {

SplashWindow::SplashWindow(const QString& version)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashWindow"));
    // Showing the window does not take the focus away from whatever window has it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowIcon(ApplicationIcon());
    setAutoFillBackground(true);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    QLabel* icon = new QLabel(this);
    icon->setPixmap(ApplicationIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    QLabel* name = new QLabel(QStringLiteral("Vorlin"), this);
    QFont large = name->font();
    // Eight points larger than the label's own font; a 9 pt default becomes 17 pt.
    large.setPointSize(large.pointSize() + 8);
    large.setBold(true);
    name->setFont(large);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    QLabel* version_label = new QLabel(version, this);
    version_label->setAlignment(Qt::AlignCenter);
    version_label->setObjectName(QStringLiteral("Version"));
    layout->addWidget(version_label);
    QLabel* loading = new QLabel(QStringLiteral("Loading ..."), this);
    layout->addWidget(loading);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    layout->addWidget(progress_);
    // The size is fixed before centring, so rect() is already 320 by 220 and the window's centre
    // lands on the screen's centre. Without a primary screen the window stays where Qt puts it.
    setFixedSize(320, 220);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
}

void SplashWindow::SetProgress(int percent) {
    progress_->setValue(percent);
    // repaint paints synchronously instead of queuing an update, so the bar moves even before an
    // event loop runs.
    repaint();
}

int SplashWindow::Progress() const {
    return progress_->value();
}

}  // namespace vorlin
