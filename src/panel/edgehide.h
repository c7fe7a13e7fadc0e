#pragma once
// The edge hide: touching chosen edges or corners of the screen with the pointer hides the panel, and
// touching one again shows it, optionally centred on the pointer. Each entry of the pointer into a
// zone toggles the panel once, at most one a second; a pointer resting in a zone toggles nothing more.
// EdgeHide::tick is the 200 ms tick of the bordered panel (timMousePos); it lives apart from the window so
// that it runs against the fake desktop and a small host in tests.
//
// The pointer is converted to twips with fixed factors (15.013 and 15.017 per pixel at 15 twips per
// pixel), the zones are 50 twips wide, and the screen is measured in real twips.

#include "panelstate.h"

#include "desktop/clock.h"
#include "desktop/input.h"
#include "desktop/screen.h"
#include "store/appstate.h"

#include <QSizeF>

namespace panel {

/// What the tick needs from the panel windows.
class EdgeHideHost {
public:
    virtual ~EdgeHideHost() = default;
    /// Whether the menu entries "Freeze on Screen" and "Freeze in Systray" are enabled (they are until
    /// the menu has been opened once).
    virtual bool freezeOnScreenEnabled() = 0;
    virtual bool freezeInTrayEnabled() = 0;
    /// The active panel window (the borderless one while it is shown) is visible.
    virtual bool activePanelVisible() = 0;
    /// Hides the active panel window (it stays loaded; only the tray icon remains).
    virtual void edgeHidePanel() = 0;
    /// Shows and restores the active panel window; clears freezeInTray and edgeHidden.
    virtual void ShowPanel() = 0;
    /// Outer size of the bordered panel window, in twips.
    virtual QSizeF panelOuterSizeTwips() = 0;
    /// Moves the active panel window's top-left corner, in twips.
    virtual void moveActivePanelTwips(double top, double left) = 0;
    /// Minimises the Clip History and Image Memory windows when they are open, and restores them when
    /// they are open and minimised.
    virtual void minimiseToolWindows() = 0;
    virtual void restoreToolWindows() = 0;
};

/// The pointer in twips: pixels times the fixed factors 15.013 (x) and 15.017 (y), each to the nearest
/// whole twip. `twipsPerPixel` scales the factors on screens of another density (15: the factors as
/// they are), so that the zones stay 50 twips of the real screen.
desktop::Point pointerTwips(int px, int py, double twipsPerPixel = 15.0);

/// Whether edge k (0 top, 1 bottom, 2 left, 3 right, 4..7 the corners TL TR BL BR) is touched by the
/// pointer at (x, y) twips on a screen of `screen` twips.
bool edgeZoneTouched(int k, int x, int y, const desktop::Size& screen);

/// Whether some edge k with hideEdges[k] = 1 is touched.
bool edgeTouched(const store::MouseHideSettings& settings, int x, int y, const desktop::Size& screen);

class EdgeHide {
public:
    /// Keeps edgeHidden and lastEdgeToggle of `panel`; reads its freeze marks and the settings, hideLock
    /// and dialogOpen of `state`.
    EdgeHide(store::AppState& state, PanelState& panel, desktop::Input& input, desktop::Screen& screen,
             desktop::Clock& clock, EdgeHideHost& host);

    /// One tick of timMousePos. Never throws: a failing step is skipped.
    void tick();

    /// The margin of the zones along the screen's edges, in twips.
    static constexpr int kMargin = 50;

private:
    bool suspended();
    void toggle(const desktop::Point& at, const desktop::Size& screen);
    void followPointer(const desktop::Point& at, const desktop::Size& screen);

    store::AppState& m_state;
    PanelState& m_panel;
    desktop::Input& m_input;
    desktop::Screen& m_screen;
    desktop::Clock& m_clock;
    EdgeHideHost& m_host;
};

} // namespace panel
