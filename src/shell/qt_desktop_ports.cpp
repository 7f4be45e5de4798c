#include "shell/qt_desktop_ports.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include "ui/views/qt_text.h"

namespace vorlin {

std::u16string QtClipboard::ReadClipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? FromQString(clipboard->text(QClipboard::Clipboard)) : std::u16string();
}

bool QtClipboard::WriteClipboardText(std::u16string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(ToQString(text), QClipboard::Clipboard);
    return true;
}

void QtEventPump::ProcessPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventPump::Sleep(int milliseconds) {
    if (milliseconds <= 0) {
        return;
    }
    // The events keep being handled meanwhile: another program may be asking us for the
    // clipboard we just filled.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace vorlin
