#pragma once
// The program's windows, registered with the panel: each window folder's registerWindows, once,
// before the panel shows.

namespace panel {
class PanelController;
}

namespace app {

void registerWindows(panel::PanelController& panel);

} // namespace app
