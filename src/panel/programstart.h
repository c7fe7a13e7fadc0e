#pragma once
// The program's start, from the store to the shown panel.

#include "desktop/desktop.h"
#include "frmMain.h"
#include "store/appstate.h"

#include <memory>

namespace panel {

/// Runs the start in its order: the store's steps (palette, name tables, defaults, version,
/// LoadStore, the default profile), then the bordered panel shown with its load step (tray icon, menu
/// captions, layout), the edge-hide timer, and 50 ms later the start mode. When Profiles.dat cannot be
/// loaded, the error message is shown and nothing else happens: no window, no tray icon, and the
/// result is null, so the program ends.
std::unique_ptr<frmMain> startProgram(store::AppState& state, desktop::Desktop& desktop);

} // namespace panel
