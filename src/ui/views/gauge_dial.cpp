/*
 * Draws one usage dial. Show stores new figures and asks for a repaint only when they differ.
 * paintEvent draws the face, the scale arc, the needle and the labels from the stored figures, the
 * title and the widget's palette, with all sizes scaled from the face's side.
 */
#include "ui/views/gauge_dial.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>

#include "ui/views/qt_text.h"

namespace vorlin {

namespace {

// The scale runs clockwise from 225 degrees (lower left) to -45 degrees (lower right).
constexpr double kStartAngle = 225.0;
// A 270-degree sweep leaves the bottom quarter open between the scale's two ends.
constexpr double kSweep = 270.0;

}  // namespace

GaugeDial::GaugeDial(QString title, QWidget* parent) : QWidget(parent), title_(std::move(title)) {
    setFixedSize(120, 120);
    setToolTip(title_);
}

void GaugeDial::Show(const DialFigures& figures) {
    if (figures == figures_) {
        return;
    }
    figures_ = figures;
    update();
}

void GaugeDial::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The face is a square on the smaller side, 2 px in from each edge.
    const int side = std::min(width(), height()) - 4;
    const QRectF face((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    painter.setPen(QPen(palette().color(QPalette::Mid), 2));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawEllipse(face);

    // The scale.
    const QRectF arc = face.adjusted(side * 0.12, side * 0.12, -side * 0.12, -side * 0.12);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 4, Qt::SolidLine, Qt::FlatCap));
    // QPainter arc angles are in sixteenths of a degree and positive counter-clockwise, so the
    // negative sweep runs clockwise from the start.
    painter.drawArc(arc, static_cast<int>(kStartAngle * 16), static_cast<int>(-kSweep * 16));

    // The needle.
    const int span = std::max(1, figures_.maximum - figures_.minimum);
    const double share =
        std::clamp(static_cast<double>(figures_.value - figures_.minimum) / span, 0.0, 1.0);
    const double angle = qDegreesToRadians(kStartAngle - share * kSweep);
    const QPointF centre = face.center();
    const double length = arc.width() / 2.0 - 4;
    painter.setPen(QPen(palette().color(QPalette::Text), 2, Qt::SolidLine, Qt::RoundCap));
    // The y offset is negated because screen y grows downward, while the angle is measured with up
    // as positive.
    painter.drawLine(centre, centre + QPointF(std::cos(angle) * length, -std::sin(angle) * length));
    painter.setBrush(palette().color(QPalette::Text));
    painter.drawEllipse(centre, 3, 3);

    // The caption and the scale's ends.
    painter.setPen(palette().color(QPalette::Text));
    QFont small = font();
    // The label font is one point smaller than the widget's, but never below 6.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
    painter.setFont(small);
    const QRectF lower(face.left(), centre.y() + side * 0.12, face.width(), side * 0.2);
    painter.drawText(lower, Qt::AlignHCenter | Qt::AlignTop, ToQString(figures_.caption));
    const QRectF ends(face.left() + side * 0.1, face.bottom() - side * 0.22,
                      face.width() - side * 0.2, side * 0.18);
    // The minimum and maximum share one band near the bottom, aligned left and right.
    painter.drawText(ends, Qt::AlignLeft | Qt::AlignVCenter, QString::number(figures_.minimum));
    painter.drawText(ends, Qt::AlignRight | Qt::AlignVCenter, QString::number(figures_.maximum));
    const QRectF upper(face.left(), centre.y() - side * 0.3, face.width(), side * 0.18);
    painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, title_);
}

}  // namespace vorlin
