#include "probeicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace keyprobe {

QIcon probeIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal edge = size / 16.0;
        const QRectF cap(edge, edge, size - 2 * edge, size - 2 * edge);
        p.setPen(QPen(QColor(32, 48, 96), edge));
        p.setBrush(QColor(235, 235, 235));
        p.drawRoundedRect(cap, size / 6.0, size / 6.0);
        p.setPen(QColor(32, 48, 96));
        QFont font;
        font.setBold(true);
        font.setPixelSize(qMax(8, size * 5 / 8));
        p.setFont(font);
        p.drawText(cap, Qt::AlignCenter, QStringLiteral("K"));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace keyprobe
