/*
 * Draws the program's icon in code, with no image file: a blue rounded square bearing a white V,
 * painted at seven sizes so Qt can pick the closest one for each use.
 */
#include "ui/views/application_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vorlin {

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath square;
        // The half-pixel inset puts the square's edge on pixel centres; the corner radius and
        // stroke width scale with size, e.g. 6.4 and 4.48 pixels at 32.
        square.addRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size * 0.2, size * 0.2);
        painter.fillPath(square, QColor(0x1f, 0x5f, 0xbf));
        QPen pen(Qt::white, size * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        const QPointF v[] = {
            {size * 0.25, size * 0.27}, {size * 0.5, size * 0.76}, {size * 0.75, size * 0.27}};
        painter.drawPolyline(v, 3);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace vorlin
