// The toolkit glue for Qt on X11 (xcb): the server time Qt takes the clipboard with, the requests
// other programs make for the clipboard content this program owns, and the reads of what another
// program offers (x11clipboardreader.h). All of it goes through Qt's own connection and a native
// event filter; Qt goes on handling every event itself, except the answers to the program's own
// reads and a request for a format the content lacks that the desktop can make
// (serveMissingFormats).

#include "toolkitglue.h"
#include "x11clipboardreader.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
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
    explicit X11Glue(xcb_connection_t* connection) : m_connection(connection), m_reader(connection) {
        m_clipboard = internAtom(connection, "CLIPBOARD");
        m_targets = internAtom(connection, "TARGETS");
        m_timestamp = internAtom(connection, "TIMESTAMP");
        m_multiple = internAtom(connection, "MULTIPLE");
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
    void serveMissingFormats(MissingFormat make) override { m_makeMissing = std::move(make); }

    bool readsClipboard() const override { return true; }
    std::uint64_t clipboardOwner() override { return m_reader.owner(); }
    ReadResult readClipboard(const std::string& format, const ReadLimits& limits,
                             const ServeUntil& serve) override {
        return m_reader.read(format, limits, serve);
    }
    ReadResult offeredFormats(const std::vector<std::string>& formats, const ReadLimits& limits,
                              const ServeUntil& serve, std::vector<std::string>& offered) override {
        return m_reader.offered(formats, limits, serve, offered);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (m_reader.handle(*event)) return true; // an answer to the program's own read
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
            if (request->target == m_targets) ++m_requests.formatLists;
            m_requests.last = std::chrono::steady_clock::now();
            qCDebug(lcClipboard) << "request" << m_requests.all << "target" << request->target
                                 << "from window" << request->requestor;
            if (request->target != m_targets && request->target != m_timestamp &&
                request->target != m_multiple && serveMissing(*request))
                return true;
            break;
        }
        default:
            break;
        }
        return false; // Qt handles every other event itself
    }

private:
    // Answers a request for a format the content lacks, when the desktop can make it.
    bool serveMissing(const xcb_selection_request_event_t& request) {
        if (!m_makeMissing) return false;
        const QClipboard* board = QGuiApplication::clipboard();
        if (!board || !board->ownsClipboard()) return false;
        const std::optional<std::string> bytes = m_makeMissing(atomName(request.target));
        // Content too large for one property goes in parts (INCR), which Qt does: it is left to Qt.
        if (!bytes || bytes->size() > xcb_get_maximum_request_length(m_connection) * 2) return false;
        const xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target,
                            8, static_cast<std::uint32_t>(bytes->size()), bytes->data());
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        xcb_send_event(m_connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(m_connection);
        qCDebug(lcClipboard) << "served the missing format" << atomName(request.target).c_str();
        return true;
    }

    const std::string& atomName(xcb_atom_t atom) {
        auto known = m_atomNames.find(atom);
        if (known != m_atomNames.end()) return known->second;
        std::string name;
        if (xcb_get_atom_name_reply_t* reply =
                xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr)) {
            name.assign(xcb_get_atom_name_name(reply),
                        static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
            std::free(reply);
        }
        return m_atomNames.emplace(atom, std::move(name)).first->second;
    }

    xcb_connection_t* m_connection;
    X11ClipboardReader m_reader;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_targets = XCB_ATOM_NONE;
    xcb_atom_t m_timestamp = XCB_ATOM_NONE;
    xcb_atom_t m_multiple = XCB_ATOM_NONE;
    xcb_atom_t m_stamp = XCB_ATOM_NONE;
    std::unique_ptr<QWindow> m_window;
    bool m_timeSeen = false;
    ClipboardRequests m_requests;
    MissingFormat m_makeMissing;
    std::unordered_map<xcb_atom_t, std::string> m_atomNames;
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
