// The one place that asks for the platform's back end; kept apart so that code and tests that build
// QtDesktop on a back end of their own do not need one linked in.
#include "qtdesktop.h"

#include "desktop/failures.h"

#include <QGuiApplication>

namespace desktop {

std::unique_ptr<QtDesktop> QtDesktop::create() {
    // The back end drives the desktop Qt shows its windows on: X11 through xcb, or Windows. On any other
    // platform (offscreen, a Wayland compositor without XWayland) there is none to type into.
    const QString platform = QGuiApplication::platformName();
    std::unique_ptr<os::Backend> backend;
    if (platform == QLatin1String("xcb") || platform == QLatin1String("windows")) {
        try {
            backend = os::createBackend();
        } catch (const os::OsFailure& e) {
            qCWarning(lcDesktop, "No connection to the display for typing and windows: %s", e.what());
        }
    }
    return std::make_unique<QtDesktop>(std::move(backend));
}

} // namespace desktop
