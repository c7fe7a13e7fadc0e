// The display density on X11, on a short connection of its own before Qt connects. Qt on xcb follows
// the Xft.dpi resource and the settings daemon's Xft/DPI; without them it takes 96 dots per inch,
// whatever the server's screen says of its size.

#include "displaydensity.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace desktop {

namespace {

struct Connection {
    xcb_connection_t* c = nullptr;
    int screen = 0;
    Connection() : c(xcb_connect(nullptr, &screen)) {}
    ~Connection() { xcb_disconnect(c); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

const xcb_screen_t* screenOf(const Connection& connection) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection.c));
    for (int i = 0; i < connection.screen && it.rem; ++i)
        xcb_screen_next(&it);
    return it.rem ? it.data : nullptr;
}

/// Whether the root window's resources (xrdb) hold Xft.dpi.
bool resourcesSetDpi(const Connection& connection, xcb_window_t root) {
    constexpr std::uint32_t kLongs = 1u << 16; // 256 KiB of resources is plenty
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection.c, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, kLongs);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection.c, cookie, nullptr);
    if (!reply) return false;
    const std::string_view resources(static_cast<const char*>(xcb_get_property_value(reply)),
                                     static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    bool found = false;
    std::size_t start = 0;
    while (start < resources.size() && !found) {
        std::size_t end = resources.find('\n', start);
        if (end == std::string_view::npos) end = resources.size();
        std::string_view line = resources.substr(start, end - start);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        found = line.substr(0, 8) == "Xft.dpi:" || line.substr(0, 8) == "Xft.dpi ";
        start = end + 1;
    }
    std::free(reply);
    return found;
}

/// Whether a settings daemon (XSETTINGS) serves the screen.
bool settingsDaemonRuns(const Connection& connection) {
    const std::string name = "_XSETTINGS_S" + std::to_string(connection.screen);
    const xcb_intern_atom_cookie_t atomCookie =
        xcb_intern_atom(connection.c, 1, static_cast<std::uint16_t>(name.size()), name.c_str());
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection.c, atomCookie, nullptr);
    if (!atom) return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) return false; // nobody has ever named it
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection.c, xcb_get_selection_owner(connection.c, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

} // namespace

AnnouncedDensity announcedDensity() {
    AnnouncedDensity density;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return density;
    const Connection connection;
    if (xcb_connection_has_error(connection.c)) return density;
    const xcb_screen_t* screen = screenOf(connection);
    if (!screen) return density;
    if (screen->width_in_millimeters > 0)
        density.dotsPerInch = screen->width_in_pixels * 25.4 / screen->width_in_millimeters;
    density.desktopSetsDensity = resourcesSetDpi(connection, screen->root) || settingsDaemonRuns(connection);
    return density;
}

} // namespace desktop
