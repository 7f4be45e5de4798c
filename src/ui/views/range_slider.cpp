/*
 * Draws and drives a horizontal slider whose two thumbs select an integer range between fixed
 * bounds. Values map to pixels through PositionOf and back through ValueAt, both spread over the
 * width less a margin at each end. A mouse press picks the nearer thumb, which follows the mouse
 * until release; arrow keys move the lower thumb, or the upper one with Shift. MoveThumb keeps
 * lower at or below upper and emits ValuesChanged only on a real change, while SetValues sets both
 * without a signal.
 */
#include "ui/views/range_slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace vorlin {

namespace {

// Pixels left free at each end so end thumbs and their numbers fit.
constexpr int kMargin = 10;
constexpr int kThumbHalfWidth = 6;
// The groove's vertical centre; thumbs, ticks and numbers are placed relative to it.
constexpr int kGrooveY = 12;

}  // namespace

// A maximum below the minimum is raised to it, and both thumbs start at the minimum.
RangeSlider::RangeSlider(int minimum, int maximum, QWidget* parent)
    : QWidget(parent),
      minimum_(minimum),
      maximum_(std::max(minimum, maximum)),
      lower_(minimum),
      upper_(minimum) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize RangeSlider::sizeHint() const {
    // The height covers the groove, the tick marks and one line of numbers below them.
    return {240, kGrooveY + 16 + fontMetrics().height()};
}

QSize RangeSlider::minimumSizeHint() const {
    return {120, sizeHint().height()};
}

void RangeSlider::SetValues(int lower, int upper) {
    // Both are clamped and then ordered, so SetValues(8, 2) gives 2 to 8; no signal is emitted.
    lower = std::clamp(lower, minimum_, maximum_);
    upper = std::clamp(upper, minimum_, maximum_);
    lower_ = std::min(lower, upper);
    upper_ = std::max(lower, upper);
    update();
}

int RangeSlider::PositionOf(int value) const {
    const int span = std::max(1, maximum_ - minimum_);
    const int width = std::max(1, this->width() - 2 * kMargin);
    // Integer scaling, with span and width at least 1 to avoid dividing by zero: bounds 0 to 10 on
    // a 220-pixel widget give width 200, so value 3 sits at 10 + 60 = 70.
    return kMargin + (value - minimum_) * width / span;
}

int RangeSlider::ValueAt(int x) const {
    const int span = std::max(1, maximum_ - minimum_);
    const double width = std::max(1, this->width() - 2 * kMargin);
    // Rounds to the nearest step: in the same example x 75 gives 65 * 10 / 200 = 3.25, which
    // becomes 3.
    const int value = minimum_ + static_cast<int>(std::lround((x - kMargin) * span / width));
    return std::clamp(value, minimum_, maximum_);
}

void RangeSlider::MoveThumb(Thumb thumb, int value) {
    const int old_lower = lower_;
    const int old_upper = upper_;
    if (thumb == Thumb::Lower) {
        // Each thumb is limited by the other, so they can meet but never cross.
        lower_ = std::clamp(value, minimum_, upper_);
    } else if (thumb == Thumb::Upper) {
        upper_ = std::clamp(value, lower_, maximum_);
    }
    // When the clamp left both values unchanged there is no repaint and no signal.
    if (lower_ != old_lower || upper_ != old_upper) {
        update();
        emit ValuesChanged(lower_, upper_);
    }
}

void RangeSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const int left = PositionOf(minimum_);
    const int right = PositionOf(maximum_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.color(QPalette::Mid));
    painter.drawRoundedRect(QRectF(left, kGrooveY - 2, right - left, 4), 2, 2);
    painter.setBrush(isEnabled() ? colours.color(QPalette::Highlight)
                                 : colours.color(QPalette::Dark));
    painter.drawRect(
        QRectF(PositionOf(lower_), kGrooveY - 2, PositionOf(upper_) - PositionOf(lower_), 4));
    // Tick marks under the groove, one per step, with its number.
    painter.setPen(colours.color(QPalette::WindowText));
    const QFontMetrics metrics = fontMetrics();
    // One tick and one label for every integer from minimum to maximum.
    for (int value = minimum_; value <= maximum_; ++value) {
        const int x = PositionOf(value);
        painter.drawLine(x, kGrooveY + 10, x, kGrooveY + 14);
        const QString number = QString::number(value);
        painter.drawText(x - metrics.horizontalAdvance(number) / 2,
                         kGrooveY + 16 + metrics.ascent(), number);
    }
    for (const int value : {lower_, upper_}) {
        const int x = PositionOf(value);
        QPainterPath thumb;
        // A pentagon pointing down onto the groove, its flat top 8 pixels above the groove and its
        // tip 8 below.
        thumb.moveTo(x - kThumbHalfWidth, kGrooveY - 8);
        thumb.lineTo(x + kThumbHalfWidth, kGrooveY - 8);
        thumb.lineTo(x + kThumbHalfWidth, kGrooveY + 3);
        thumb.lineTo(x, kGrooveY + 8);
        thumb.lineTo(x - kThumbHalfWidth, kGrooveY + 3);
        thumb.closeSubpath();
        painter.setPen(colours.color(QPalette::Shadow));
        painter.setBrush(colours.color(QPalette::Button));
        painter.drawPath(thumb);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void RangeSlider::mousePressEvent(QMouseEvent* event) {
    const int x = static_cast<int>(event->position().x());
    const int to_lower = std::abs(x - PositionOf(lower_));
    const int to_upper = std::abs(x - PositionOf(upper_));
    // Thumbs on one spot: the one that can move in the direction of the press goes.
    if (to_lower < to_upper || (to_lower == to_upper && x < PositionOf(lower_))) {
        dragged_ = Thumb::Lower;
    } else {
        dragged_ = Thumb::Upper;
    }
    // The chosen thumb jumps straight to the pressed value and stays the dragged one until
    // release.
    MoveThumb(dragged_, ValueAt(x));
}

void RangeSlider::mouseMoveEvent(QMouseEvent* event) {
    // While dragged_ is None, MoveThumb changes nothing.
    MoveThumb(dragged_, ValueAt(static_cast<int>(event->position().x())));
}

void RangeSlider::mouseReleaseEvent(QMouseEvent*) {
    dragged_ = Thumb::None;
}

void RangeSlider::keyPressEvent(QKeyEvent* event) {
    // Shift chooses the upper thumb; each key press moves it by one step, clamped by MoveThumb.
    const Thumb thumb = event->modifiers() & Qt::ShiftModifier ? Thumb::Upper : Thumb::Lower;
    const int current = thumb == Thumb::Upper ? upper_ : lower_;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            MoveThumb(thumb, current - 1);
            break;
        case Qt::Key_Right:
        case Qt::Key_Up:
            MoveThumb(thumb, current + 1);
            break;
        default:
            // Other keys go to the base class so they keep their usual handling.
            QWidget::keyPressEvent(event);
    }
}

}  // namespace vorlin
