#pragma once
// RunnerWindows: the windows an assign run opens over the panel: the Stop window (/ME.STOP), the
// viewer (/APP.VIEW.TXT, /APP.VIEW.PIC, the readme), the code prompt and the text prompt.

#include "frmMain.h"
#include "frmMain2.h"
#include "windowmodes.h"

#include "assign/runstate.h"
#include "desktop/desktop.h"
#include "desktop/widgets/stacking.h"
#include "store/appstate.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <optional>

namespace dialogs {
class frmStop;
}

namespace panel {

class RunnerWindows {
public:
    RunnerWindows(store::AppState& state, assign::RunState& run, frmMain& view, frmMain2& borderless,
                  WindowModes& modes, const desktop::Desktop& desktop, desktop::Stacking& stacking);
    ~RunnerWindows();

    /// Shows the Stop window without waiting; closeStopWindow closes it if open.
    void showStopWindow();
    void closeStopWindow();
    /// The viewer, modal, on viewText or else on `picture`.
    void showViewer(const QImage& picture);
    /// The code prompt frmASCASK and the text prompt frmInput, modal: the confirmed text, or none.
    std::optional<QString> askCode();
    std::optional<QString> askText();

private:
    store::AppState& m_state;
    assign::RunState& m_run;
    frmMain& m_view;
    frmMain2& m_borderless;
    WindowModes& m_modes;
    desktop::Screen& m_screen;
    desktop::Sound& m_sound;
    desktop::Stacking& m_stacking;
    QPointer<dialogs::frmStop> m_stop;
};

} // namespace panel
