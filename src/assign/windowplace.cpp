#include "windowplace.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace assign {

double twipsPerPixelOf(desktop::Desktop& desktop) {
    try {
        const double twips = desktop.twipsPerPixel();
        if (twips > 0) return twips;
    } catch (const desktop::Failure&) {
    }
    return 15.0;
}

int pixelsOf(desktop::Desktop& desktop, double twips) {
    return static_cast<int>(std::lround(twips / twipsPerPixelOf(desktop)));
}

QSize screenPixelsOf(desktop::Desktop& desktop) {
    try {
        const desktop::Size twips = desktop.screenSize();
        return QSize(pixelsOf(desktop, twips.width), pixelsOf(desktop, twips.height));
    } catch (const desktop::Failure&) {
        return QSize(1024, 768);
    }
}

QRect centredOnScreen(desktop::Desktop& desktop, const QSize& size) {
    const QSize screen = screenPixelsOf(desktop);
    return QRect(std::max(0, (screen.width() - size.width()) / 2),
                 std::max(0, (screen.height() - size.height()) / 2), size.width(), size.height());
}

void placeTopmost(desktop::Desktop& desktop, QWidget& window, const QRect& place) {
    try {
        desktop.setTopmost(window, place, true);
    } catch (const desktop::Failure&) {
        window.move(place.topLeft());
        window.resize(place.size());
        window.show();
    }
}

} // namespace assign
