#pragma once
// A bordered panel on the offscreen platform with the fake desktop, for the tests of the window modes,
// the pop-up menu and the hot keys: ten profiles "Profile 1".."Profile 10" of 5 x 2 buttons, a save
// counter instead of Profiles.dat, a menu runner that records what the pop-up menu showed and can
// choose an entry, and hooks for the windows of later parts that record their opening.

#include "desktop/fake/fakedesktop.h"
#include "panel/frmMain.h"
#include "panel/frmMain2.h"

#include <QMenu>
#include <QStringList>

#include <functional>
#include <memory>

namespace guitest {

struct PanelRig {
    store::AppState state;
    desktop::FakeDesktop desktop;
    std::unique_ptr<panel::frmMain> panel;
    int saves = 0;
    int unloads = 0;

    // ---- the pop-up menu
    int menus = 0;
    QStringList shown; // object names of the visible entries at the last showing, in order
    QString choose;    // object name of the entry to choose at the next showing; empty: none
    std::function<void(QMenu&)> whileOpen; // runs while the menu is open (after `shown` is taken)

    // ---- windows of later parts: each opening is recorded by name ("Info", "ProfileEdit" ...)
    QStringList opened;

    PanelRig();
    ~PanelRig();

    panel::frmMain& w() { return *panel; }
    panel::frmMain2& borderless() { return panel->borderless(); }
    store::ProfileRecord& profile(int p) { return state.store.profile(p); }

    /// Registers a hook for `window` that records its opening and then runs `also`.
    void hook(panel::PanelWindow window, std::function<void()> also = {});
    /// Registers recording hooks for every window of later parts.
    void hookAll();

    /// Shows the panel as the start does and lets the start mode run.
    void start();
    /// A key press and release on txtHistory (the focus of the bordered panel).
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    /// The number of journal lines that begin with `prefix`.
    int journalCount(const QString& prefix) const;
    /// Chooses an entry of the menu opened by ShowTrayMenu(mode) (by object name).
    void chooseFromMenu(int mode, const QString& entry);
};

/// The object names of the visible entries of a menu, separators included.
QStringList visibleEntries(const QMenu& menu);

/// Sends the close of the window's close button (a spontaneous close event).
bool userClose(QWidget& window);

} // namespace guitest
