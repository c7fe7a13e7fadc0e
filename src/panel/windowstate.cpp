#include "windowstate.h"

#include <QWidget>

namespace panel {

void restoreNormal(QWidget& window) {
    setMinimised(window, false);
}

void setMinimised(QWidget& window, bool minimised) {
    if (window.isMinimized() == minimised) return;
    if (window.isVisible()) {
        if (minimised)
            window.showMinimized();
        else
            window.showNormal();
        return;
    }
    const Qt::WindowStates state = window.windowState();
    window.setWindowState(minimised ? (state | Qt::WindowMinimized) : (state & ~Qt::WindowMinimized));
}

} // namespace panel
