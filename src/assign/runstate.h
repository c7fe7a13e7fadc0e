#pragma once
// The runner's own run state, shared by the runs nested in one another and kept for the whole program
// run: the AssignRunner owns it (AssignRunner::runState()). The Stop window asks a run to stop through
// it, and the panel tells it the shift keys of its last key event.

#include "store/appstate.h"

#include <QString>

#include <array>
#include <optional>

namespace assign {

struct RunState {
    bool activationSuppressed = false; // /APP.ACTIVATE.OFF: the target is not brought to the front
    bool stopRequested = false;        // STOP ACTION of the Stop window; the run ends after its pass
    std::array<QString, 10> stringRegisters;
    std::optional<double> varAccumulator; // empty counts as 0
    /// store::kShiftHeld | kCtrlHeld | kAltHeld at the panel's last key down or up (set by the panel);
    /// a click made with Control held waits until it is released.
    int panelShiftState = 0;
};

} // namespace assign
