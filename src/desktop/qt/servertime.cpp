#include "servertime.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QWindow>

#include <xcb/xcb.h>

namespace desktop {

ServerTime::ServerTime(os::Backend& backend) : m_backend(backend) {}

ServerTime::~ServerTime() {
    if (m_window && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void ServerTime::refresh() {
    if (!m_window) {
        m_window = std::make_unique<QWindow>();
        m_window->create(); // a native window, which Qt watches for property changes
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    m_seen = false;
    try {
        m_backend.touchWindow(static_cast<os::WindowId>(m_window->winId()));
    } catch (const os::OsFailure&) {
        return;
    }
    const QDeadlineTimer deadline(200);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (m_seen || deadline.hasExpired()) return;
        QThread::usleep(300); // the event is on its way: it takes about a millisecond
    }
}

bool ServerTime::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!m_window || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY &&
        static_cast<const xcb_property_notify_event_t*>(message)->window == m_window->winId())
        m_seen = true;
    return false; // Qt goes on and takes the time from it
}

} // namespace desktop
