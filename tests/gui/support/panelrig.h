#pragma once
// A bordered panel on the offscreen platform with the fake desktop, for the tests of the window modes,
// the pop-up menu and the hot keys: ten profiles "Profile 1".."Profile 10" of 5 x 2 buttons, a save
// counter instead of Profiles.dat, a menu runner that records what the pop-up menu showed and can
// choose an entry, stand-ins for the program's windows that record their opening, and the program's
// own font chooser (frmFont, never shown; the fake desktop answers its font dialog).

#include "desktop/fake/fakedesktop.h"
#include "panel/frmMain.h"
#include "panel/frmMain2.h"
#include "panel/panelcontroller.h"

#include <QMenu>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace guitest {

struct PanelRig {
    store::AppState state;
    desktop::FakeDesktop desktop;
    std::unique_ptr<panel::PanelController> panel;
    int saves = 0;
    int unloads = 0;

    // ---- the pop-up menu
    int menus = 0;
    QStringList shown; // object names of the visible entries at the last showing, in order
    QString choose;    // object name of the entry to choose at the next showing; empty: none
    std::function<void(QMenu&)> whileOpen; // runs while the menu is open (after `shown` is taken)

    // ---- the program's windows: each opening of a stand-in is recorded by name ("Info", "ProfileEdit" ...)
    QStringList opened;

    /// The fake screen is 1024 x 768 pixels at `twipsPerPixel`.
    explicit PanelRig(double twipsPerPixel = 15.0);
    ~PanelRig();

    /// The controller, the bordered panel window and the borderless one.
    panel::PanelController& c() { return *panel; }
    panel::frmMain& w() { return panel->view(); }
    panel::frmMain2& borderless() { return panel->borderless(); }
    /// One of the controller's timers, by name.
    QTimer& timer(const char* name);
    store::ProfileRecord& profile(int p) { return state.store.profile(p); }
    store::ProfileRecord& profile() { return state.store.profile(state.currentProfile); }
    store::ButtonRecord& button(int b) { return state.store.button(state.currentProfile, b); }

    /// Registers a stand-in for `window` that records its opening, runs `also` and closes again.
    void hook(assign::AppWindow window, std::function<void()> also = {});
    /// Registers recording stand-ins for every window the panel opens, but the panel's own (MouseHide).
    void hookAll();

    /// Shows the panel as the start does and lets the start mode run; false when it did not.
    [[nodiscard]] bool start();
    /// A key press and release on txtHistory (the focus of the bordered panel).
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    /// The number of journal lines that begin with `prefix`.
    int journalCount(const QString& prefix) const;
    /// Chooses an entry of the menu opened by ShowTrayMenu(mode) (by object name).
    void chooseFromMenu(assign::MenuMode mode, const QString& entry);
};

/// The object names of the visible entries of a menu, separators included.
QStringList visibleEntries(const QMenu& menu);

/// Sends the close of the window's close button (a spontaneous close event).
bool userClose(QWidget& window);

} // namespace guitest
