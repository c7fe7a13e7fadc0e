#pragma once
// The one notice on a Wayland desktop: which windows the program can type into there.

#include <QString>

namespace app {

/// The title and the plain-words text of the notice.
QString waylandNoticeTitle();
QString waylandNoticeText();

/// Says on standard error, at every start on a Wayland desktop, that typing reaches XWayland programs
/// only; at the first such start for the data folder `programFolder` it also shows the notice in a
/// window that does not wait (the file ".wayland-notice" in the folder remembers that it was shown).
void announceWaylandLimits(const QString& programFolder);

} // namespace app
