#include "targetpace.h"

#include "desktop/os.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string_view>

namespace desktop::x11 {

namespace {

bool isLibreOffice(std::string_view name, std::string_view className) {
    return name == "libreoffice" || name == "soffice" || className.starts_with("libreoffice") ||
           className == "Soffice";
}

} // namespace

TargetPace::TargetPace(Connection& connection)
    : m_connection(connection), m_wmProtocols(connection.atom("WM_PROTOCOLS")),
      m_netWmPing(connection.atom("_NET_WM_PING")), m_wmTakeFocus(connection.atom("WM_TAKE_FOCUS")) {
    int error = 0;
    if (!XDamageQueryExtension(connection.display(), &m_damageEventBase, &error)) m_damageEventBase = -1;
    if (m_damageEventBase >= 0) {
        int major = 1, minor = 1;
        XDamageQueryVersion(connection.display(), &major, &minor);
    }
}

TargetPace::~TargetPace() {
    stopWatching();
}

void TargetPace::stopWatching() {
    if (!m_damage && !m_exposeDamage) return;
    Connection::ErrorTrap trap(m_connection); // gone with its window
    if (m_damage) XDamageDestroy(m_connection.display(), m_damage);
    if (m_exposeDamage) XDamageDestroy(m_connection.display(), m_exposeDamage);
    m_damage = m_exposeDamage = 0;
    m_exposed = 0;
}

Window TargetPace::drawingWindow(int& x, int& y) {
    Display* d = m_connection.display();
    x = y = 0;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    Window found = m_client;
    if (XQueryTree(d, m_client, &rootReturn, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(d, children[i], &attributes) && attributes.map_state == IsViewable &&
                attributes.c_class == InputOutput && attributes.width > 1 && attributes.height > 1) {
                found = children[i];
                x = attributes.x + attributes.border_width;
                y = attributes.y + attributes.border_width;
                break;
            }
        }
        if (children) XFree(children);
    }
    return found;
}

void TargetPace::follow(Window client) {
    if (client == m_client) return;
    stopWatching();
    m_client = client;
    m_answersPings = m_libreOffice = m_defersCommands = m_checksClipboardOwner = false;
    m_pingCurrent = m_answered = m_commandWaits = m_exposeOutstanding = false;
    m_outstanding.clear();
    // What another window handled says nothing of this one.
    m_keysHandled = 0;
    if (!client) return;

    Display* d = m_connection.display();
    Connection::ErrorTrap trap(m_connection);
    Atom* protocols = nullptr;
    int count = 0;
    bool takesFocus = false;
    if (XGetWMProtocols(d, client, &protocols, &count)) {
        m_answersPings = std::find(protocols, protocols + count, m_netWmPing) != protocols + count;
        takesFocus = std::find(protocols, protocols + count, m_wmTakeFocus) != protocols + count;
        XFree(protocols);
    }
    XClassHint hint{};
    bool& libreOffice = m_libreOffice;
    if (XGetClassHint(d, client, &hint)) {
        libreOffice = isLibreOffice(hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : "");
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    // LibreOffice's plain X11 interface runs its queue of commands before it reads the next event
    // and is typed into at full speed; its toolkit interfaces (GTK, Qt), which also take part in
    // WM_TAKE_FOCUS, run the queue only when no input waits.
    m_defersCommands = libreOffice && takesFocus && m_answersPings && m_damageEventBase >= 0;
    // Its GTK interface learns that it lost the clipboard only from the answer to a request for the
    // new owner's formats, which it sends when the owner changes; a paste before the answer pastes
    // what it copied itself.
    m_checksClipboardOwner = libreOffice && takesFocus;
    if (m_defersCommands) {
        m_damage = XDamageCreate(d, client, XDamageReportNonEmpty);
        if (trap.failed()) {
            os::logDebug("x11", "watching the target's drawing failed: it is typed into without waiting");
            m_damage = 0;
            m_defersCommands = false;
        }
    }
    // A window that answers no ping redraws what it is told was exposed: the redrawing of its first
    // pixel is the answer. Damage reports drawing into the window's children too.
    if (!m_answersPings && m_damageEventBase >= 0) {
        m_exposed = drawingWindow(m_exposedX, m_exposedY);
        m_exposeDamage = XDamageCreate(d, client, XDamageReportRawRectangles);
        if (trap.failed()) {
            if (m_exposeDamage) XDamageDestroy(d, m_exposeDamage);
            m_exposeDamage = 0;
            m_exposed = 0;
        }
    }
}

void TargetPace::gaveUp() {
    m_answersPings = m_defersCommands = false;
    m_exposed = 0;
    m_exposeOutstanding = false;
    m_outstanding.clear();
}

void TargetPace::ping() {
    if (!m_client || m_pingCurrent || !answersRoundTrips()) return;
    // Exposures are not told apart: one at a time.
    if (!m_answersPings && m_exposeOutstanding) return;
    m_pingCurrent = true;
    m_answered = false;
    if (!m_answersPings) {
        m_exposeKeys = m_keysSent;
        XEvent expose{};
        expose.xexpose.type = Expose;
        expose.xexpose.window = m_exposed;
        expose.xexpose.width = expose.xexpose.height = 1;
        Connection::ErrorTrap trap(m_connection);
        m_exposeSerial = NextRequest(m_connection.display());
        m_exposeOutstanding = true;
        XSendEvent(m_connection.display(), m_exposed, False, ExposureMask, &expose);
        XFlush(m_connection.display());
        return;
    }
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = m_client;
    message.xclient.message_type = m_wmProtocols;
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(m_netWmPing);
    message.xclient.data.l[1] = ++m_stamp;
    m_outstanding.emplace_back(m_stamp, m_keysSent);
    message.xclient.data.l[2] = static_cast<long>(m_client);
    Connection::ErrorTrap trap(m_connection);
    XSendEvent(m_connection.display(), m_client, False, NoEventMask, &message);
    XFlush(m_connection.display());
}

bool TargetPace::settled(Clock::time_point now) const {
    return m_answered && m_drawnAt > m_answeredAt && now - m_lastDrawing >= kQuiet;
}

bool TargetPace::handleEvent(const XEvent& event) {
    if (event.type == ClientMessage) {
        const XClientMessageEvent& m = event.xclient;
        if (m.message_type != m_wmProtocols || m.format != 32 ||
            m.data.l[0] != static_cast<long>(m_netWmPing))
            return false;
        if (!m_client || m.data.l[2] != static_cast<long>(m_client)) return true;
        // Answers come in order: this one and those before it are in.
        auto it = std::find_if(m_outstanding.begin(), m_outstanding.end(),
                               [&](const auto& p) { return p.first == m.data.l[1]; });
        if (it == m_outstanding.end()) return true;
        m_keysHandled = std::max(m_keysHandled, it->second);
        m_outstanding.erase(m_outstanding.begin(), it + 1);
        m_answered = m_outstanding.empty();
        m_answeredAt = ++m_events;
        return true;
    }
    if (m_damageEventBase >= 0 && event.type == m_damageEventBase + XDamageNotify) {
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (notify.damage == m_exposeDamage && m_exposeDamage) {
            // Drawn after the Expose was sent (the report when the damage was made comes before it),
            // over the exposed pixel.
            const XRectangle& r = notify.area;
            if (m_exposeOutstanding && event.xany.serial >= m_exposeSerial && r.x <= m_exposedX &&
                r.y <= m_exposedY && m_exposedX < r.x + r.width && m_exposedY < r.y + r.height) {
                m_exposeOutstanding = false;
                m_answered = true;
                m_answeredAt = ++m_events;
                m_keysHandled = std::max(m_keysHandled, m_exposeKeys);
            }
            return true;
        }
        if (notify.damage == m_damage) {
            m_drawnAt = ++m_events;
            m_lastDrawing = Clock::now();
            // Reported once until subtracted: the next drawing is reported again.
            XDamageSubtract(m_connection.display(), m_damage, None, None);
        }
        return true;
    }
    return false;
}

} // namespace desktop::x11
