// The one place that asks for the platform's back end; kept apart so that code and tests that build
// QtDesktop on a back end of their own do not need one linked in.
#include "qtdesktop.h"

#include "desktop/failures.h"
#include "desktop/wayland/session.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <string_view>

Q_LOGGING_CATEGORY(lcOs, "plinkerpad.os", QtWarningMsg)
Q_LOGGING_CATEGORY(lcX11, "plinkerpad.x11", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWayland, "plinkerpad.wayland", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWin32, "plinkerpad.win32", QtWarningMsg)

namespace desktop {

namespace {

const QLoggingCategory& categoryOf(std::string_view area) {
    if (area == "x11") return lcX11();
    if (area == "wayland") return lcWayland();
    if (area == "win32") return lcWin32();
    return lcOs();
}

// The back ends log in plain C++; their lines go into the program's categories.
void logFromBackend(os::LogLevel level, std::string_view area, std::string_view message) {
    const QLoggingCategory& category = categoryOf(area);
    const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    if (level == os::LogLevel::Warning)
        qCWarning(category, "%s", qUtf8Printable(text));
    else
        qCDebug(category, "%s", qUtf8Printable(text));
}

} // namespace

std::unique_ptr<QtDesktop> QtDesktop::create() {
    // The back end drives the desktop Qt shows its windows on: X11 through xcb, or Windows. On any other
    // platform (offscreen, a Wayland compositor without XWayland) there is none to type into. On a
    // Wayland session Qt's windows are XWayland's; a compositor that lets programs type into and
    // manage the others' windows gets the Wayland back end, with the X11 one for those windows.
    const QString platform = QGuiApplication::platformName();
    os::setLogSink(logFromBackend);
    std::unique_ptr<os::Backend> backend;
    if (platform == QLatin1String("xcb") || platform == QLatin1String("windows")) {
        try {
            backend = os::createBackend();
        } catch (const os::OsFailure& e) {
            qCWarning(lcDesktop, "No connection to the display for typing and windows: %s", e.what());
        }
        if (platform == QLatin1String("xcb") && qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
            wayland::probeCompositor().sufficient()) {
            try {
                backend = wayland::createBackend(backend);
            } catch (const os::OsFailure& e) {
                qCWarning(lcDesktop, "The Wayland back end did not start, typing reaches XWayland only: %s",
                          e.what());
            }
        }
    }
    return std::make_unique<QtDesktop>(std::move(backend));
}

} // namespace desktop
