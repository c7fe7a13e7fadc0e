#include "connection.h"

#include "desktop/os.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace desktop::x11 {

namespace {

// The process has one Xlib error handler; it serves every connection of this back end and hands
// the others to the handler that was there before.
std::mutex registryMutex;
std::vector<Connection*>& registry() {
    static std::vector<Connection*> connections;
    return connections;
}
XErrorHandler previousHandler = nullptr;
bool handlerInstalled = false;

} // namespace

Connection::Connection(const std::string& name) {
    m_display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!m_display) {
        const char* shown = name.empty() ? std::getenv("DISPLAY") : name.c_str();
        throw os::OsFailure("Cannot connect to the X display \"" + std::string(shown ? shown : "") + "\".");
    }
    m_screen = DefaultScreen(m_display);
    m_root = RootWindow(m_display, m_screen);
    std::lock_guard lock(registryMutex);
    registry().push_back(this);
    if (!handlerInstalled) {
        previousHandler = XSetErrorHandler(&Connection::handleError);
        handlerInstalled = true;
    }
}

Connection::~Connection() {
    {
        std::lock_guard lock(registryMutex);
        auto& r = registry();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
    XCloseDisplay(m_display);
}

int Connection::handleError(Display* display, XErrorEvent* event) {
    Connection* owner = nullptr;
    {
        std::lock_guard lock(registryMutex);
        for (Connection* c : registry())
            if (c->m_display == display) owner = c;
    }
    if (owner) {
        // Errors outside a trap (a one-way request on a window that has just vanished) are dropped:
        // the operation that cares looks for them with a trap.
        if (owner->m_trapDepth > 0 && event->serial >= owner->m_trapSerial && owner->m_trappedError == 0)
            owner->m_trappedError = event->error_code;
        else if (owner->m_trapDepth == 0)
            os::logDebug("x11", "X error " + std::to_string(static_cast<int>(event->error_code)) +
                                    " of request " + std::to_string(static_cast<int>(event->request_code)) +
                                    " dropped");
        return 0;
    }
    return previousHandler ? previousHandler(display, event) : 0;
}

Atom Connection::atom(const char* name) {
    return XInternAtom(m_display, name, False);
}

Connection::ErrorTrap::ErrorTrap(Connection& connection)
    : m_connection(connection), m_savedError(connection.m_trappedError),
      m_savedSerial(connection.m_trapSerial) {
    ++m_connection.m_trapDepth;
    m_connection.m_trappedError = 0;
    m_connection.m_trapSerial = NextRequest(m_connection.m_display);
}

Connection::ErrorTrap::~ErrorTrap() {
    --m_connection.m_trapDepth;
    m_connection.m_trapSerial = m_savedSerial;
    // An enclosing trap also sees what failed inside this one.
    if (m_savedError == 0 && m_connection.m_trapDepth > 0) m_savedError = m_connection.m_trappedError;
    m_connection.m_trappedError = m_savedError;
}

bool Connection::ErrorTrap::failed() {
    XSync(m_connection.m_display, False);
    return m_connection.m_trappedError != 0;
}

int Connection::ErrorTrap::errorCode() const {
    return m_connection.m_trappedError;
}

Connection::ServerGrab::ServerGrab(Connection& connection) : m_connection(connection) {
    XGrabServer(m_connection.m_display);
}

Connection::ServerGrab::~ServerGrab() {
    XUngrabServer(m_connection.m_display);
    XFlush(m_connection.m_display);
}

} // namespace desktop::x11
