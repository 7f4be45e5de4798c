#include <QPoint>

#include "platform/win32/win32_application_window.h"
#include "shell/tray_icon.h"
#include "ui/views/qt_text.h"

namespace vorlin {

struct TrayIcon::Icon {
    std::unique_ptr<Win32ApplicationWindow> window;
    bool added = false;
};

TrayIcon::TrayIcon(QObject* parent) : QObject(parent), icon_(std::make_unique<Icon>()) {
    BuildMenu();
    icon_->window = std::make_unique<Win32ApplicationWindow>(Win32ApplicationWindow::Handlers{
        .restore = [this] { emit ShowRequested(); },
        .tray_left_click = [this] { emit ShowRequested(); },
        .tray_menu = [this](int x, int y) { menu_.popup(QPoint(x, y)); },
    });
}

TrayIcon::~TrayIcon() {
    Remove();
}

void TrayIcon::Add() {
    icon_->added = icon_->window->AddTrayIcon();
}

void TrayIcon::Remove() {
    icon_->window->RemoveTrayIcon();
    icon_->added = false;
}

bool TrayIcon::Available() const {
    return icon_->added;
}

void TrayIcon::Notify(const QString& title, const QString& text) {
    icon_->window->ShowTrayMessage(FromQString(title), FromQString(text));
}

}  // namespace vorlin
