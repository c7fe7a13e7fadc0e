#pragma once
// RunnerRig: an AssignRunner wired to a FakeDesktop and a FakeShell, as the unit tests of the runner
// and of the command families use it. The desktop holds the bordered panel "Plinkerpad" (in the
// foreground, as right after a click on it) and the target window "Editor", the newest entry of
// windowHistory.

#include "assign/assignrunner.h"
#include "desktop/fake/fakedesktop.h"
#include "fakeshell.h"
#include "store/appstate.h"

#include <QStringList>

namespace assign {

struct RunnerRig {
    RunnerRig();

    store::AppState state;
    desktop::FakeDesktop desktop;
    FakeShell shell{state};
    AssignRunner runner{state, desktop, shell};
    desktop::WindowId panel = 0;
    desktop::WindowId target = 0;

    /// Gives button `button` of the current profile `text` on side `side` (1 left, 2 right), makes it
    /// the current button, clears both journals and clicks it with that mouse button. Returns the
    /// desktop's journal of the run.
    QStringList click(const QString& text, int side = 1, int button = 0, int shift = 0);

    /// The button of the current profile.
    store::ButtonRecord& button(int index) { return state.store.button(state.currentProfile, index); }
};

/// Journal lines the runs of the rig write most: the target's activation and a typed key string.
inline const QString kActivateEditor = QStringLiteral("activate \"Editor\"");
inline QString keys(const QString& k) {
    return QStringLiteral("keys \"%1\" wait").arg(k);
}

} // namespace assign
