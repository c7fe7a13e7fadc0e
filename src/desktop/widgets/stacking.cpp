#include "stacking.h"

#include "desktop/units.h"

#include <QApplication>
#include <QWidget>

namespace desktop {

QWidget* windowInUse() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
    return QApplication::activeWindow();
}

QRect screenRect(const QWidget& window) {
    return Units::toScreen(QRect(window.pos(), window.size()));
}

void placeWindow(QWidget& window, const QRect& logicalPixels) {
    // For a top-level window, move() places the frame and resize() sizes the client area.
    window.move(logicalPixels.topLeft());
    window.resize(logicalPixels.size());
    window.show();
}

} // namespace desktop
