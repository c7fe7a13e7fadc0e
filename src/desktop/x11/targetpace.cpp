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
    if (!m_damage) return;
    Connection::ErrorTrap trap(m_connection); // gone with its window
    XDamageDestroy(m_connection.display(), m_damage);
    m_damage = 0;
}

void TargetPace::follow(Window client) {
    if (client == m_client) return;
    stopWatching();
    m_client = client;
    m_answersPings = m_defersCommands = m_checksClipboardOwner = false;
    m_pingCurrent = m_answered = m_commandWaits = false;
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
    bool libreOffice = false;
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
}

void TargetPace::ping() {
    if (!m_client || m_pingCurrent) return;
    m_pingCurrent = true;
    m_answered = false;
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = m_client;
    message.xclient.message_type = m_wmProtocols;
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(m_netWmPing);
    message.xclient.data.l[1] = ++m_stamp;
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
        if (m_client && m.data.l[1] == m_stamp && m.data.l[2] == static_cast<long>(m_client)) {
            m_answered = true;
            m_answeredAt = ++m_events;
        }
        return true;
    }
    if (m_damageEventBase >= 0 && event.type == m_damageEventBase + XDamageNotify) {
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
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
