#include "qtstacking.h"

#include "desktop/qt/qtdesktop.h"
#include "desktop/units.h"

#include <QWidget>

namespace desktop {

void QtStacking::setTopmost(QWidget& window, const QRect& pixels, bool topmost) {
    const Rect area = m_core.workArea();
    placeWindow(window, Units::toLogical(pixels),
                Units::toLogical(QRect(area.x, area.y, area.width, area.height)));
    if (!topmost) window.lower();
    m_core.setAbove(static_cast<WindowId>(window.winId()), topmost);
}

} // namespace desktop
