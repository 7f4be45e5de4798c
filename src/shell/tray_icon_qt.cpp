#include <QSystemTrayIcon>

#include "shell/tray_icon.h"
#include "ui/views/application_icon.h"

namespace vorlin {

struct TrayIcon::Icon {
    QSystemTrayIcon icon;
};

TrayIcon::TrayIcon(QObject* parent) : QObject(parent), icon_(std::make_unique<Icon>()) {
    BuildMenu();
    QSystemTrayIcon& icon = icon_->icon;
    icon.setIcon(ApplicationIcon());
    icon.setToolTip(QStringLiteral("Vorlin"));
    icon.setContextMenu(&menu_);
    connect(&icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) {
                    emit ShowRequested();
                }
            });
}

TrayIcon::~TrayIcon() {
    icon_->icon.hide();
}

void TrayIcon::Add() {
    icon_->icon.show();
}

void TrayIcon::Remove() {
    icon_->icon.hide();
}

bool TrayIcon::Available() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::Notify(const QString& title, const QString& text) {
    if (icon_->icon.isVisible() && Available()) {
        icon_->icon.showMessage(title, text, QSystemTrayIcon::Warning, 10000);
    }
}

}  // namespace vorlin
