#include "qtstacking.h"

#include "desktop/qt/qtdesktop.h"
#include "desktop/units.h"

#include <QCursor>
#include <QWidget>
#include <QWindow>

namespace desktop {

void QtStacking::setTopmost(QWidget& window, const QRect& pixels, bool topmost) {
    const Rect area = m_core.workArea();
    placeWindow(window, Units::toLogical(pixels),
                Units::toLogical(QRect(area.x, area.y, area.width, area.height)));
    if (!topmost) window.lower();
    m_core.setAbove(static_cast<WindowId>(window.winId()), topmost);
}

void QtStacking::setFocusOnClick(QWidget& window, bool takesFocus) {
    QWindow* handle = window.windowHandle();
    if (!handle) return;
    // The window manager gives the focus on a click only to a window whose hints ask for input, and
    // the toolkit activates a clicked window only when it accepts the focus.
    handle->setFlag(Qt::WindowDoesNotAcceptFocus, !takesFocus);
    // The toolkit sends the new hints with its next flush, which comes with its next events: a round
    // trip sends them now, before the program goes on (to type, without its events running).
    static_cast<void>(QCursor::pos());
}

} // namespace desktop
