#pragma once
// The back end's own X connection. Errors on it never end the process: they are recorded, and the
// code that made the request looks at them through an ErrorTrap. Errors on other connections of the
// process (Qt's) go to the handler that was installed before.

#include <X11/Xlib.h>

#include <string>

namespace desktop::x11 {

class Connection {
public:
    /// Opens the display (empty name: $DISPLAY). Throws os::OsFailure when it cannot be reached.
    explicit Connection(const std::string& name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display() const { return m_display; }
    Window root() const { return m_root; }
    int screen() const { return m_screen; }

    /// Interns an atom (cached by the server; one round trip the first time).
    Atom atom(const char* name);

    /// Collects the errors of the requests made on the connection while it lives. `failed()` waits
    /// for the server to answer everything sent so far (XSync), so it sees the errors of one-way
    /// requests too. Traps nest.
    class ErrorTrap {
    public:
        explicit ErrorTrap(Connection& connection);
        ~ErrorTrap();
        ErrorTrap(const ErrorTrap&) = delete;
        ErrorTrap& operator=(const ErrorTrap&) = delete;
        bool failed();
        /// The first error's code (BadWindow ...), 0 when none, without waiting.
        int errorCode() const;

    private:
        Connection& m_connection;
        int m_savedError;
        unsigned long m_savedSerial;
    };

    /// Holds the server grab while it lives (the keymap and the shared record of borrowed keys are
    /// changed under it, so that two programs never take the same spare key).
    class ServerGrab {
    public:
        explicit ServerGrab(Connection& connection);
        ~ServerGrab();
        ServerGrab(const ServerGrab&) = delete;
        ServerGrab& operator=(const ServerGrab&) = delete;

    private:
        Connection& m_connection;
    };

private:
    static int handleError(Display* display, XErrorEvent* event);

    Display* m_display = nullptr;
    Window m_root = 0;
    int m_screen = 0;
    int m_trapDepth = 0;
    int m_trappedError = 0;
    unsigned long m_trapSerial = 0; // errors of requests from this one on belong to the trap
};

} // namespace desktop::x11
