#pragma once
// The real program on the virtual desktop: a program folder with a Profiles.dat of the test's making,
// and the start of plinkerpad on it.

#include "store/appstate.h"
#include "virtualdesktop.h"

#include <QProcess>

namespace e2e {

/// Ten small profiles "Profile 1" .. "Profile 10" of 5 x 2 buttons at one place (top 4500 twips above
/// the screen's bottom, left edge at 6000 twips), grey buttons with black lettering, the normal
/// font, no profile marked as the default. Tests name and fill what they need.
store::AppState smallProfiles();

/// Writes `state`'s store as Profiles/Profiles.dat of a new program folder in the desktop's work
/// folder (what an earlier start left there is gone), points PLINKERPAD_HOME at that folder and
/// starts plinkerpad there.
QProcess* startPlinkerpad(VirtualDesktop& desktop, const store::AppState& state);

} // namespace e2e
