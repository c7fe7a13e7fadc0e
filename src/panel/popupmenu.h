#pragma once
// PopupMenu: what the entries of the panel's one pop-up menu mnuSystray do, and its showing
// (ShowTrayMenu, from the tray icon and the /ME.POP commands) with the entries ticked and enabled for
// the state as it is (SetMenuGroups). The entries themselves are SystrayMenu's.

#include "frmMain.h"
#include "hotkeys.h"
#include "panellayout.h"
#include "panelseams.h"
#include "panelstate.h"
#include "programwindows.h"
#include "systraymenu.h"
#include "windowmodes.h"

#include "assign/shell.h"
#include "desktop/desktop.h"
#include "store/appstate.h"

namespace panel {

class PopupMenu {
public:
    /// Connects the entries of `menu`; `popup` shows it; `shell` ends the program ("Quit").
    PopupMenu(store::AppState& state, const PanelState& panel, SystrayMenu& menu, frmMain& view,
              frmMain2& borderless, WindowModes& modes, PanelLayout& layout, ProgramWindows& windows,
              HotKeys& hotKeys, const desktop::Desktop& desktop, const PopupRunner& popup,
              assign::Shell& shell);

    /// Shows the menu with the groups of `mode` at the pointer and returns when it has closed; the
    /// chosen entry's action has run, and the window the user worked in has the focus again.
    void ShowTrayMenu(assign::MenuMode mode);
    /// The ticks and the enabling of the entries for the state as it is now.
    void SetMenuGroups();
    /// The profile entries take the profile names again.
    void renameProfileEntries();

    /// The entries' own actions (the others go to the window modes, the windows and the hot keys).
    void mnuProSelct_Click(int index);
    void mnuQuit_Click();

private:
    void connectEntries();
    MenuFacts menuFacts() const;
    /// The title of the foreground window when it is not the panel; empty otherwise.
    QString titleOfUserWindow();
    /// Activates the window titled `title` again, unless a window the menu opened has the focus.
    void giveFocusBack(const QString& title);

    store::AppState& m_state;
    const PanelState& m_panel;
    SystrayMenu& m_menu;
    frmMain& m_view;
    frmMain2& m_borderless;
    WindowModes& m_modes;
    PanelLayout& m_layout;
    ProgramWindows& m_windows;
    HotKeys& m_hotKeys;
    const desktop::Desktop m_desktop;
    const PopupRunner& m_popup;
    assign::Shell& m_shell;
};

} // namespace panel
