#pragma once
// HotKeys: the keys pressed while the panel has the focus (the digit keys, F1 to F12 with and without
// a modifier). Every key first brings the panel windows back to the normal state; the panel's last
// shift state goes to the runner, which waits for a held Control key before it plays a click.

#include "clickdispatch.h"
#include "frmMain.h"
#include "frmMain2.h"
#include "panellayout.h"
#include "programwindows.h"
#include "windowmodes.h"

#include "assign/runstate.h"
#include "assign/shell.h"
#include "desktop/sound.h"
#include "store/appstate.h"

#include <Qt>

namespace panel {

class HotKeys {
public:
    /// `shell` ends the program (SH+F4).
    HotKeys(store::AppState& state, assign::RunState& run, frmMain& view, frmMain2& borderless,
            PanelLayout& layout, WindowModes& modes, ProgramWindows& windows, ClickDispatch& clicks,
            desktop::Sound& sound, assign::Shell& shell);

    /// A key down or up on a panel window (virtual-key code, the event's modifiers).
    void panelKeyEvent(int virtualKey, Qt::KeyboardModifiers modifiers, bool down);
    /// The key-down handling for a key and shift state, as if pressed on the panel.
    void panelKeyDown(int virtualKey, int shift);

private:
    store::AppState& m_state;
    assign::RunState& m_run;
    frmMain& m_view;
    frmMain2& m_borderless;
    PanelLayout& m_layout;
    WindowModes& m_modes;
    ProgramWindows& m_windows;
    ClickDispatch& m_clicks;
    desktop::Sound& m_sound;
    assign::Shell& m_shell;
};

} // namespace panel
