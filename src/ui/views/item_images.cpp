/*
 * Draws the item images once, at construction: kCount icons, each a 32 by 32 transparent pixmap
 * painted with antialiasing. A few indices get a drawn picture of their own; every other index
 * gets a coloured shape. Image hands out a reference to the stored icon, or to an empty one for an
 * index out of range.
 */
#include "ui/views/item_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vorlin {

namespace {

// Width and height of every pixmap, in pixels; the drawing coordinates below assume this size.
constexpr int kSize = 32;

void DrawRun(QPainter& painter) {
    painter.setBrush(QColor(46, 139, 87));
    painter.setPen(QPen(QColor(20, 90, 50), 1.5));
    painter.drawEllipse(QRectF(3, 3, 26, 26));
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygonF({QPointF(12, 9), QPointF(23, 16), QPointF(12, 23)}));
}

void DrawCompletion(QPainter& painter) {
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(2, 4, 28, 19), 6, 6);
    bubble.moveTo(8, 22);
    bubble.lineTo(6, 29);
    bubble.lineTo(14, 22);
    painter.setBrush(QColor(100, 160, 230));
    painter.setPen(QPen(QColor(40, 90, 160), 1.5));
    painter.drawPath(bubble.simplified());
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    for (const int x : {9, 16, 23}) {
        painter.drawEllipse(QPointF(x, 13.5), 2.2, 2.2);
    }
}

void DrawCalculator(QPainter& painter) {
    painter.setBrush(QColor(120, 120, 130));
    painter.setPen(QPen(QColor(60, 60, 70), 1.5));
    painter.drawRoundedRect(QRectF(6, 2, 20, 28), 3, 3);
    painter.setBrush(QColor(200, 230, 200));
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRectF(9, 5, 14, 6));
    painter.setBrush(Qt::white);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.drawRect(QRectF(9 + column * 5, 14 + row * 5, 3.5, 3.5));
        }
    }
}

void DrawFind(QPainter& painter) {
    painter.setPen(QPen(QColor(70, 70, 80), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(19, 19), QPointF(28, 28));
    painter.setPen(QPen(QColor(50, 50, 60), 2.5));
    painter.setBrush(QColor(210, 235, 255));
    painter.drawEllipse(QRectF(3, 3, 18, 18));
}

void DrawFolder(QPainter& painter) {
    painter.setPen(QPen(QColor(170, 120, 20), 1.5));
    painter.setBrush(QColor(235, 185, 60));
    painter.drawRoundedRect(QRectF(2, 6, 12, 6), 2, 2);
    painter.setBrush(QColor(250, 210, 90));
    painter.drawRoundedRect(QRectF(2, 9, 28, 19), 2, 2);
}

void DrawReplacement(QPainter& painter) {
    painter.setBrush(QColor(245, 150, 50));
    painter.setPen(QPen(QColor(180, 90, 10), 1.5));
    painter.drawRoundedRect(QRectF(2, 5, 28, 22), 4, 4);
    painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(8, 16), QPointF(23, 16));
    painter.drawLine(QPointF(18, 11), QPointF(23, 16));
    painter.drawLine(QPointF(18, 21), QPointF(23, 16));
}

// A plain mark: one of four shapes in one of many colours.
void DrawMark(QPainter& painter, int index) {
    // Hue, saturation and shape all follow from the index. For index 10 the hue is 470 mod 360 =
    // 110, the saturation is 150 + 1 * 40 = 190, and the shape is case 2, the diamond. The outline
    // is the same colour made darker.
    const QColor colour = QColor::fromHsv((index * 47) % 360, 150 + (index % 3) * 40, 215);
    painter.setBrush(colour);
    painter.setPen(QPen(colour.darker(160), 1.5));
    switch (index % 4) {
        case 0:
            painter.drawEllipse(QRectF(5, 5, 22, 22));
            break;
        case 1:
            painter.drawRoundedRect(QRectF(5, 5, 22, 22), 3, 3);
            break;
        case 2:
            painter.drawPolygon(
                QPolygonF({QPointF(16, 3), QPointF(29, 16), QPointF(16, 29), QPointF(3, 16)}));
            break;
        default:
            painter.drawPolygon(QPolygonF({QPointF(16, 4), QPointF(29, 27), QPointF(3, 27)}));
            break;
    }
}

// Indices 5, 6, 7, 14, 19 and 61 are drawn by their own functions; any other index falls through
// to DrawMark.
QIcon Draw(int index) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (index) {
        case 5:
            DrawRun(painter);
            break;
        case 6:
            DrawCompletion(painter);
            break;
        case 7:
            DrawCalculator(painter);
            break;
        case 14:
            DrawFind(painter);
            break;
        case 19:
            DrawFolder(painter);
            break;
        case 61:
            DrawReplacement(painter);
            break;
        default:
            DrawMark(painter, index);
            break;
    }
    // Painting ends before the pixmap is wrapped into the icon, so the icon gets the finished
    // drawing.
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

// Images are made in index order, so an image's place in images_ is its index.
ItemImageList::ItemImageList() {
    images_.reserve(kCount);
    for (int index = 0; index < kCount; ++index) {
        images_.push_back(Draw(index));
    }
}

const QIcon& ItemImageList::Image(int index) const {
    // Both negative indices and indices at or past the count return the empty icon none_, never an
    // element of images_.
    if (index < 0 || index >= Count()) {
        return none_;
    }
    return images_[static_cast<std::size_t>(index)];
}

}  // namespace vorlin
