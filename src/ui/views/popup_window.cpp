/*
 * Implements the completion popup as a tool-tip style window: the popup model asks it for font
 * measurements, gives it a position and client size, then hands it a painting plan that paintEvent
 * draws inside a one-pixel black frame. Place shows or hides the window and reports each change
 * through ShownChanged. Mouse presses are reported as client y coordinates so the model can tell
 * which line was hit.
 */
#include "ui/views/popup_window.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include "ui/views/qt_text.h"

namespace vorlin {

namespace {

QRect ToRect(const PopupArea& area) {
    // Right and bottom are taken as one past the last pixel while QRect(QPoint, QPoint) takes
    // inclusive corners, so area 0,0,100,20 becomes a 100 by 20 rectangle.
    return QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1));
}

}  // namespace

PopupWindow::PopupWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint) {
    // Together with WindowDoesNotAcceptFocus these keep the keyboard focus and caret in the other
    // application when the popup appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Vorlin completions"));
    font_.setPixelSize(12);
    setFont(font_);
}

void PopupWindow::UseFont(std::u16string_view family, int point_size) {
    font_ = QFont(ToQString(family));
    // A family the system lacks (the Windows fonts on Linux) falls back to a sans-serif one.
    font_.setStyleHint(QFont::SansSerif);
    // A size of 0 or less keeps the family's default size.
    if (point_size > 0) {
        font_.setPointSize(point_size);
    }
    setFont(font_);
}

int PopupWindow::TextWidth(std::u16string_view text) {
    return QFontMetrics(font_).horizontalAdvance(ToQString(text));
}

int PopupWindow::FontHeight() {
    return QFontMetrics(font_).height();
}

void PopupWindow::Place(int left, int top, int client_width, int client_height) {
    // A non-positive height hides the popup; ShownChanged fires only if it was visible, so
    // repeated hides emit nothing.
    if (client_height <= 0) {
        if (isVisible()) {
            hide();
            emit ShownChanged(false);
        }
        return;
    }
    // The client size grows by the frame on each side: client 200 by 100 gives a 202 by 102 frame.
    QRect frame(left, top, client_width + 2 * kFrame, client_height + 2 * kFrame);
    // Below the caret near the bottom of the screen the list would be out of sight: it
    // stays on the screen the caret is on.
    if (const QScreen* screen = QGuiApplication::screenAt(QPoint(left, top))) {
        const QRect area = screen->availableGeometry();
        // The max keeps the upper bound at or above the lower one, so a frame wider than the area
        // is pinned to its left edge; with an area from 0 to 1919 and width 300, a left of 1800
        // moves to 1620.
        frame.moveLeft(std::clamp(frame.left(), area.left(),
                                  std::max(area.left(), area.right() + 1 - frame.width())));
        frame.moveTop(std::clamp(frame.top(), area.top(),
                                 std::max(area.top(), area.bottom() + 1 - frame.height())));
    }
    setGeometry(frame);
    if (!isVisible()) {
        show();
        emit ShownChanged(true);
    }
    // Raised on every placement, not only when first shown.
    raise();
}

void PopupWindow::Repaint(const PopupPainting& painting) {
    painting_ = painting;
    // repaint paints immediately rather than scheduling an update.
    repaint();
}

void PopupWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Plan coordinates are client coordinates, so drawing is shifted inside the frame.
    painter.translate(kFrame, kFrame);
    painter.fillRect(ToRect(painting_.background.area),
                     FromWindowsColour(painting_.background.colour));
    painter.fillRect(ToRect(painting_.number_strip.area),
                     FromWindowsColour(painting_.number_strip.colour));
    painter.setFont(font_);
    const QFontMetrics metrics(font_);
    for (const PopupText& text : painting_.texts) {
        const QString shown = ToQString(text.text);
        // Each text's background box is exactly as wide as its text and one font height tall.
        const QRect box(text.x, text.y, metrics.horizontalAdvance(shown), metrics.height());
        painter.fillRect(box, FromWindowsColour(text.back_colour));
        painter.setPen(FromWindowsColour(text.text_colour));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, shown);
    }
}

void PopupWindow::mousePressEvent(QMouseEvent* event) {
    // Subtracting the frame turns widget y into client y, the coordinates of the painting plan.
    emit ClickedAt(static_cast<int>(event->position().y()) - kFrame);
}

}  // namespace vorlin
