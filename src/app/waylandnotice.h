#pragma once
// The one notice on a Wayland desktop: which desktop it is and what the program can do there.

#include <QString>

namespace app {

/// The Wayland desktop the program runs on, as the notice names it.
struct WaylandDesktop {
    QString name;                 // "sway", "GNOME", "KDE Plasma" ...; empty when it does not say
    bool typesEverywhere = false; // its compositor lets the program type into every window
    bool gnome = false;
    bool kde = false;
};

/// The desktop of this session: its name from XDG_CURRENT_DESKTOP (or sway's own socket), and
/// whether its compositor offers what the Wayland back end needs.
WaylandDesktop currentWaylandDesktop();

/// The title and the plain-words text of the notice for that desktop.
QString waylandNoticeTitle();
QString waylandNoticeText(const WaylandDesktop& desktop);

/// Says on standard error, at every start on a Wayland desktop, what typing reaches there; at the
/// first such start for the data folder `programFolder` it also shows the notice in a window that
/// does not wait (the file ".wayland-notice" in the folder remembers that it was shown).
void announceWaylandLimits(const QString& programFolder);

} // namespace app
