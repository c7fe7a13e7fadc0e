#pragma once
// The panel's own run state: the freeze marks of its pop-up menu, the edge hide's state and the phase
// of the selected button's flashing. The PanelController holds it; the tracking reads it and the edge
// hide keeps its part of it up to date.

namespace panel {

struct PanelState {
    bool freezeOnScreen = false; // "Freeze on Screen" is ticked
    bool freezeInTray = false;   // "Freeze in Systray" is ticked
    bool edgeHidden = false;     // the edge hide has hidden the panel
    int lastEdgeToggle = 0;      // whole second of the day of the last edge-hide toggle
    bool edgeLeft = true;        // the pointer has left the touched zones since the last toggle
    int flashPhase = 0;          // 0 or 1
};

} // namespace panel
