#pragma once
// WindowModes: which of the two panel windows is in use and in which state: bordered or borderless
// (SwitchBorder), shown, hidden, minimised, restored (ShowPanel), frozen on the screen or in the tray,
// and the tray icon through which a hidden panel comes back. It is the edge hide's host too: the edge
// hide hides and shows the panel through it.

#include "edgehide.h"
#include "frmMain.h"
#include "frmMain2.h"
#include "panelstate.h"
#include "systraymenu.h"

#include "assign/shell.h"
#include "desktop/desktop.h"
#include "desktop/units.h"
#include "desktop/widgets/stacking.h"
#include "desktop/widgets/tray.h"
#include "dialogs/windowregistry.h"
#include "store/appstate.h"

#include <QPointF>
#include <QRectF>

namespace panel {

class WindowModes : public EdgeHideHost {
public:
    /// `shell` opens the pop-up menu for the tray icon; `menu` tells whether the freeze entries are
    /// enabled.
    WindowModes(store::AppState& state, PanelState& panel, frmMain& view, frmMain2& borderless,
                const desktop::Desktop& desktop, desktop::Tray& tray, desktop::Stacking& stacking,
                const SystrayMenu& menu, dialogs::WindowRegistry& windows, assign::Shell& shell);

    // ---------------------------------------------------------------- the window in use
    /// The borderless window while borderlessShown, else the bordered one.
    QWidget& activePanelWindow();
    /// Native handles of the bordered window and of the borderless one (0 while it is not shown).
    store::WindowHandle panelWindow();
    store::WindowHandle borderlessWindow();
    /// Whether a window is one of the two panel windows (the borderless one only while shown).
    bool isPanelWindow(desktop::WindowId window);
    QString activePanelCaption();
    /// The active window's frame in twips, and a move of it (left, top in twips).
    QRectF panelFrameTwips();
    void movePanelTwips(double left, double top) { moveActivePanelTwips(top, left); }

    // ---------------------------------------------------------------- border
    /// Makes the windows match borderState (the caller has just changed it).
    void SwitchBorder();
    /// Hides and unloads the borderless window; borderlessShown goes off.
    void closeBorderless();
    /// The user closed the borderless window (byUser) or it closed: the bordered one comes back.
    void borderlessClosed(bool byUser);
    /// "Border off": borderState flips, then SwitchBorder.
    void toggleBorder();

    // ---------------------------------------------------------------- shown, hidden, minimised
    /// Shows and restores the active panel window; clears freezeInTray and edgeHidden.
    void ShowPanel() override;
    /// Hides the active panel window ("Hide"); where there is no tray it is minimised instead.
    void hidePanel();
    /// Hides the active panel window whatever the tray (the automatic and the edge hide).
    void hideActivePanelWindow();
    void minimisePanel();
    /// Restores the active panel window to the normal state ("Open").
    void openPanel();
    /// Restores the bordered window to the normal state (before a menu entry opens an editor).
    void restoreBordered();
    /// The bordered window's minimised state changed: while the Keys editor works with it, it is
    /// restored at once.
    void panelWindowStateChanged();
    /// Whether a click on a panel window gives it the keyboard focus (not while a run types).
    void setFocusOnClick(bool takesFocus);
    /// The bordered window is visible (also while it waits below the screen), minimised; its caption;
    /// shown again after an automatic hide.
    bool panelVisible();
    bool panelMinimised();
    QString panelCaption();
    void showBorderedPanel();

    // ---------------------------------------------------------------- freezing
    /// "Freeze on Screen", "Freeze in Systray" and "Hide after a Button-Click".
    void toggleFreezeOnScreen();
    void toggleFreezeInTray();
    void toggleHideAfterClick();

    // ---------------------------------------------------------------- the tray icon
    /// Whether hiding leaves a way back: a tray exists.
    bool trayAvailable();
    /// Adds the tray icon (the load step); what the user does to it comes to trayEvent.
    void addTrayIcon();
    /// Removes it again (the unload step); nothing when it was never added.
    void removeTrayIcon();
    void trayEvent(desktop::TrayEvent event);
    /// A message beside the tray icon; false when there is no icon to show it beside.
    bool showTrayNotice(const QString& title, const QString& text);

    // ---------------------------------------------------------------- EdgeHideHost
    bool freezeOnScreenEnabled() override;
    bool freezeInTrayEnabled() override;
    bool activePanelVisible() override { return activePanelWindow().isVisible(); }
    void edgeHidePanel() override { hideActivePanelWindow(); }
    QSizeF panelOuterSizeTwips() override { return m_view.outerSizeTwips(); }
    void moveActivePanelTwips(double top, double left) override;
    void minimiseToolWindows() override;
    void restoreToolWindows() override;

private:
    QPointF placeOnScreenTwips(QWidget& window, QPointF known);

    store::AppState& m_state;
    PanelState& m_panel;
    frmMain& m_view;
    frmMain2& m_borderless;
    desktop::Windows& m_windows;
    desktop::Tray& m_tray;
    desktop::Stacking& m_stacking;
    desktop::Units m_units;
    const SystrayMenu& m_menu;
    dialogs::WindowRegistry& m_registry;
    assign::Shell& m_shell;
    bool m_trayAdded = false;
};

} // namespace panel
