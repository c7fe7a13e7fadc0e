#pragma once
// The program's life beside its windows: one program per program folder, the keys that a killed run
// left down, and the end when the system asks for it.

#include "desktop/desktop.h"
#include "desktop/endsignals.h"
#include "desktop/folderinstance.h"
#include "panel/panelcontroller.h"

#include <memory>

namespace app {

/// Makes this start the program of its program folder. Null when another program runs on the folder
/// already: that one has been asked to bring its panel to the front (a message says so when it does
/// not answer), and this start ends.
std::unique_ptr<desktop::FolderInstance> claimProgramFolder();

/// Releases the keys and buttons that the program's own synthetic input device still holds: a run
/// of the program that was killed while typing left them down (Shift held turns "hello" into
/// "HELLO", a letter held repeats). Before anything is typed; a failure is passed over.
void releaseKeysLeftDown(desktop::Input& input);

/// While the program runs: a later start on the folder brings the panel to the front; a signal to end
/// (SIGTERM, SIGINT, SIGHUP) releases what the program holds and ends it as SH+F4 does, also in the
/// middle of an assign run, which ends at once.
class RunningProgram {
public:
    RunningProgram(desktop::FolderInstance& folder, panel::PanelController& panel,
                   const desktop::Desktop& desktop);

    /// 128 plus the number of the signal that ended the program (as a shell reports it), 0 when none
    /// did.
    int signalExitCode() const { return m_signalExitCode; }

private:
    void bringPanelToFront();
    void endOnSignal(int signal);

    panel::PanelController& m_panel;
    const desktop::Desktop& m_desktop;
    desktop::EndSignals m_signals;
    int m_signalExitCode = 0;
};

} // namespace app
