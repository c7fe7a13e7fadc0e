#pragma once
// ProgramWindows: the program's windows as the panel opens them by name through the window registry
// (the hot keys, the menu entries and the /ME commands all end here): openWindow, the editors with
// the border switched on (OpenEditor), the readme, the survey with the play of the button chosen
// there, the font chooser and the question whether to save a changed font (AskFontSave). The panel's
// own window "Hide at Mouse Position" is registered here.

#include "clickdispatch.h"
#include "frmMain.h"
#include "panellayout.h"
#include "panelseams.h"
#include "paneltimers.h"
#include "runnerwindows.h"
#include "windowmodes.h"

#include "assign/shell.h"
#include "desktop/desktop.h"
#include "desktop/widgets/stacking.h"
#include "dialogs/windowregistry.h"
#include "store/appstate.h"

namespace panel {

class ProgramWindows {
public:
    ProgramWindows(store::AppState& state, frmMain& view, dialogs::WindowRegistry& windows,
                   PanelTimers& timers, WindowModes& modes, PanelLayout& layout, ClickDispatch& clicks,
                   RunnerWindows& runnerWindows, const desktop::Desktop& desktop, desktop::Stacking& stacking,
                   SaveFunction save);

    /// Opens one of the program's windows (a modal one returns when it has closed); a beep when the
    /// program has no such window.
    void openWindow(assign::AppWindow window);
    /// Whether the program has registered such a window.
    bool has(assign::AppWindow window) const { return m_windows.has(window); }
    /// Opens a closed tool window (Clip History, Image Memory), or closes an open one as its OK does.
    void toggleToolWindow(assign::AppWindow window, bool open);
    /// Opens an editor with the border switched on; the tracking rests meanwhile.
    void OpenEditor(assign::EditorMode mode);
    /// Keys Edit as the menu entry "Edit Keys" opens it: currentButton 0, OpenEditor, timFlash.
    void openKeysEditFromMenu();
    /// Fills the open Keys editor from currentButton and currentSide.
    void FillDates();
    /// readme.txt of the program folder in the viewer; a file error in the error message.
    void showReadme();
    /// The survey; a button chosen there with Send or Edit is played as if the user had released it.
    void openSurvey();
    /// The font chooser (it sets activeFont when the user confirms); chooseFont activates the panel
    /// first.
    void runFontChooser();
    void chooseFont();
    /// Lays the panel out with activeFont and asks whether to save a changed font.
    void AskFontSave();

private:
    void registerOwnWindows();

    store::AppState& m_state;
    frmMain& m_view;
    dialogs::WindowRegistry& m_windows;
    PanelTimers& m_timers;
    WindowModes& m_modes;
    PanelLayout& m_layout;
    ClickDispatch& m_clicks;
    RunnerWindows& m_runnerWindows;
    const desktop::Desktop m_desktop;
    desktop::Stacking& m_stacking;
    SaveFunction m_save;
};

} // namespace panel
