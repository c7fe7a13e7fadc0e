#include "stacking.h"

#include "desktop/units.h"

#include <QApplication>
#include <QWidget>

namespace desktop {

QWidget* windowInUse() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
    // A window that has just hidden itself (the Image Memory before it shows a picture) is not.
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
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
