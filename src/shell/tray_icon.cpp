#include "shell/tray_icon.h"

#include "ui/views/application_icon.h"

namespace vorlin {

TrayIcon::TrayIcon(QObject* parent) : QObject(parent) {
    show_ = menu_.addAction(QStringLiteral("Show"));
    active_ = menu_.addAction(QStringLiteral("Active"));
    active_->setCheckable(true);
    active_->setChecked(true);
    menu_.addSeparator();
    exit_ = menu_.addAction(QStringLiteral("Exit"));
    icon_.setIcon(ApplicationIcon());
    icon_.setToolTip(QStringLiteral("Vorlin"));
    icon_.setContextMenu(&menu_);
    connect(show_, &QAction::triggered, this, &TrayIcon::ShowRequested);
    connect(&icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) {
                    emit ShowRequested();
                }
            });
}

TrayIcon::~TrayIcon() {
    icon_.hide();
}

void TrayIcon::Add() {
    icon_.show();
}

void TrayIcon::Remove() {
    icon_.hide();
}

bool TrayIcon::Available() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::Notify(const QString& title, const QString& text) {
    if (icon_.isVisible() && Available()) {
        icon_.showMessage(title, text, QSystemTrayIcon::Warning, 10000);
    }
}

}  // namespace vorlin
