#pragma once
// frmMain2: the borderless panel window, a view. No frame, no caption bar, not in the task bar; its
// buttons copy the bordered panel's layout when it is built and hand their presses and releases to
// the panel's events, as do its key presses. While it is in use, its timer timCheckState copies its
// minimised state to the bordered window, which the tracking and the pop-up menu look at.

#include "panelbutton.h"
#include "panelevents.h"

#include "desktop/input.h"
#include "desktop/units.h"
#include "desktop/widgets/stacking.h"
#include "store/appstate.h"

#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <array>

namespace panel {

class frmMain;

class frmMain2 : public QWidget {
public:
    frmMain2(PanelEvents& events, frmMain& bordered, desktop::Input& input, desktop::Screen& screen,
             desktop::Stacking& stacking);

    /// The load step: below the screen, sized to the bordered panel plus 10 twips, the buttons of
    /// the laid-out matrix copied from the bordered panel (tool tips when `tips`); starts
    /// timCheckState. Shows nothing. A `listed` window is one the task bar and the window switcher
    /// show (where no tray icon brings the panel back); otherwise it is a tool window they pass over.
    void build(const store::ProfileStore& store, int profile, bool tips, bool listed);
    /// The window is no longer in use: timCheckState stops.
    void unload();

    PanelButton* key(int index) const { return m_keys.at(static_cast<std::size_t>(index)); }

    QPointF topLeftTwips() const;
    void setTopTwips(double top);
    void setLeftTwips(double left);

    /// The tick of timCheckState: the bordered window takes this window's minimised state.
    void timCheckStateTick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void makeTopmost();

    PanelEvents& m_events;
    frmMain& m_bordered;
    desktop::Input& m_input;
    desktop::Stacking& m_stacking;
    desktop::Units m_units;
    QTimer m_timCheckState; // 500 ms
    std::array<PanelButton*, store::kButtonCount> m_keys{};
};

} // namespace panel
