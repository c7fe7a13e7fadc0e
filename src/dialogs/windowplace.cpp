#include "windowplace.h"

#include "desktop/units.h"

#include <QWidget>

namespace dialogs {

void placeTopmost(desktop::Desktop& desktop, QWidget& window, const QRect& place) {
    try {
        desktop.setTopmost(window, desktop::Units::toScreen(place), true);
    } catch (const desktop::Failure&) {
        window.move(place.topLeft());
        window.resize(place.size());
        window.show();
    }
}

} // namespace dialogs
