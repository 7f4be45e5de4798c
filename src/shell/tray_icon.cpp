#include "shell/tray_icon.h"

namespace vorlin {

void TrayIcon::BuildMenu() {
    show_ = menu_.addAction(QStringLiteral("Show"));
    active_ = menu_.addAction(QStringLiteral("Active"));
    active_->setCheckable(true);
    active_->setChecked(true);
    menu_.addSeparator();
    exit_ = menu_.addAction(QStringLiteral("Exit"));
    connect(show_, &QAction::triggered, this, &TrayIcon::ShowRequested);
}

}  // namespace vorlin
