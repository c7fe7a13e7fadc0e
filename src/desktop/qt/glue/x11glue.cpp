// The toolkit glue for Qt on X11 (xcb): the server time Qt takes the clipboard with, and the requests
// other programs make for the clipboard content this program owns. Both are read from Qt's own
// connection, through a native event filter; Qt goes on handling every event itself.

#include "toolkitglue.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace desktop {

namespace {

Q_LOGGING_CATEGORY(lcClipboard, "plinkerpad.desktop.clipboard", QtWarningMsg)

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

class X11Glue final : public ToolkitGlue, public QAbstractNativeEventFilter {
public:
    explicit X11Glue(xcb_connection_t* connection) : m_connection(connection) {
        m_clipboard = internAtom(connection, "CLIPBOARD");
        m_targets = internAtom(connection, "TARGETS");
        m_timestamp = internAtom(connection, "TIMESTAMP");
        m_stamp = internAtom(connection, "_PLINKERPAD_TIMESTAMP");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~X11Glue() override {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool requestFreshTime() override {
        if (!m_window) {
            m_window = std::make_unique<QWindow>();
            m_window->create(); // a native window, never shown, whose property changes Qt reads
        }
        m_timeSeen = false;
        // Appending nothing changes no value, but the server still reports the change with its time,
        // and Qt takes its time from that event.
        xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(m_window->winId()),
                            m_stamp, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(m_connection);
        return true;
    }
    bool freshTimeArrived() const override { return m_timeSeen; }

    ClipboardRequests clipboardRequests() const override { return m_requests; }
    bool seesClipboardRequests() const override { return true; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & ~0x80) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
            if (m_window && notify->window == m_window->winId() && notify->atom == m_stamp) m_timeSeen = true;
            break;
        }
        case XCB_SELECTION_REQUEST: {
            const auto* request = static_cast<const xcb_selection_request_event_t*>(message);
            if (request->selection != m_clipboard) break;
            ++m_requests.all;
            if (request->target != m_targets && request->target != m_timestamp) ++m_requests.content;
            m_requests.last = std::chrono::steady_clock::now();
            qCDebug(lcClipboard) << "request" << m_requests.all << "target" << request->target
                                 << "from window" << request->requestor;
            break;
        }
        default:
            break;
        }
        return false; // Qt handles every event itself
    }

private:
    xcb_connection_t* m_connection;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_targets = XCB_ATOM_NONE;
    xcb_atom_t m_timestamp = XCB_ATOM_NONE;
    xcb_atom_t m_stamp = XCB_ATOM_NONE;
    std::unique_ptr<QWindow> m_window;
    bool m_timeSeen = false;
    ClipboardRequests m_requests;
};

} // namespace

std::unique_ptr<ToolkitGlue> createToolkitGlue() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::make_unique<ToolkitGlue>();
    return std::make_unique<X11Glue>(x11->connection());
}

} // namespace desktop
