// The display check on X11: a connection of the program's own, closed at once, before Qt connects.

#include "desktop/displaycheck.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace desktop {

namespace {

/// Connects to `display` and disconnects again; the connection's error (0 when it opened). libxcb
/// writes the reason a server gives for refusing to standard error: it is caught in `reason` instead,
/// so that the program's own message stays the only line.
int tryDisplay(const char* display, std::string& reason) {
    int pipeEnds[2];
    const int savedError = dup(STDERR_FILENO);
    const bool catching = savedError >= 0 && pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0;
    if (catching) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[1]);
    }
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (catching) {
        dup2(savedError, STDERR_FILENO);
        char buffer[512];
        ssize_t n = 0;
        while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            reason.append(buffer, static_cast<std::size_t>(n));
        close(pipeEnds[0]);
    }
    if (savedError >= 0) close(savedError);
    // One line: the reason's line breaks and runs of blanks become single spaces.
    std::string line;
    for (char c : reason) {
        const bool blank = c == '\n' || c == '\r' || c == '\t' || c == ' ';
        if (blank && (line.empty() || line.back() == ' ')) continue;
        line += blank ? ' ' : c;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    reason = line;
    return error;
}

} // namespace

std::optional<std::string> unusableDisplay(const std::string& program) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::string_view(platform).substr(0, 3) != "xcb") return std::nullopt;
    const char* display = std::getenv("DISPLAY");
    std::string reason;
    const int error = tryDisplay(display, reason);
    if (!error) return std::nullopt;
    std::string why;
    if (error == XCB_CONN_CLOSED_PARSE_ERR)
        why = "that is not the name of a display";
    else if (!reason.empty())
        why = "the X server refused the connection (" + reason + ")";
    else
        why = "no X server answers there, or it refused the connection";
    return program + ": cannot open the X11 display \"" + (display ? display : "") + "\" (DISPLAY): " + why +
           "; " + program + " needs a graphical X11 session.";
}

} // namespace desktop
