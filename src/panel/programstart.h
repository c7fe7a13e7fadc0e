#pragma once
// The program's start, from the store to the shown panel.

#include "panelcontroller.h"

#include "desktop/desktop.h"
#include "desktop/widgets/widgetservices.h"
#include "store/appstate.h"

#include <functional>
#include <memory>

namespace panel {

/// Registers the program's windows with the panel before it shows.
using WindowRegistration = std::function<void(PanelController& panel)>;

/// Runs the start in its order: the store's steps (palette, name tables, defaults, version,
/// LoadStore, the default profile), the panel with the program's windows registered, then the
/// bordered panel shown with its load step (tray icon, menu captions, layout), the edge-hide timer,
/// and 50 ms later the start mode. When Profiles.dat cannot be loaded, the error message is shown and
/// nothing else happens: no window, no tray icon, and the result is null, so the program ends.
std::unique_ptr<PanelController> startProgram(store::AppState& state, const desktop::Desktop& desktop,
                                              const desktop::WidgetServices& widgets,
                                              const WindowRegistration& registerWindows = {});

} // namespace panel
