// The panel on a desktop without a tray host: Hide and Minimise leave it minimised with an entry in
// the window manager's list (a task bar or Alt+Tab), bordered or borderless, and activating that
// entry brings it back; nothing is ever left unreachable.

#include "e2emain.h"
#include "runningpanel.h"

#include <QTest>

#include <algorithm>
#include <memory>

namespace {

/// Profile 1 "No Tray" (5 x 2): button 0 switches the border, button 1 hides the panel.
store::AppState fixture() {
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).name = QStringLiteral("No Tray");
    state.store.profile(0).isDefault = QStringLiteral("1");
    state.store.button(0, 0).caption = QStringLiteral("bd");
    state.store.button(0, 0).leftAssign = QStringLiteral("{/ME.BORDER.SWITCH}");
    state.store.button(0, 1).caption = QStringLiteral("hide");
    state.store.button(0, 1).leftAssign = QStringLiteral("{/ME.HIDE}");
    return state;
}

bool has(const std::vector<std::string>& states, const std::string& state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

} // namespace

class tst_PanelNoTray : public QObject {
    Q_OBJECT
public:
    explicit tst_PanelNoTray(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void cleanup() { m_panel.reset(); }

    void hiddenPanelComesBackThroughItsListedWindow_data() {
        QTest::addColumn<bool>("borderless");
        QTest::newRow("bordered") << false;
        QTest::newRow("borderless") << true;
    }
    void hiddenPanelComesBackThroughItsListedWindow() {
        QFETCH(bool, borderless);
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixture());
        QVERIFY(m_panel->shows(QStringLiteral("No Tray")));
        if (borderless) {
            QVERIFY(m_panel->clickButton(0));
            QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_panel->borderless() != 0; }));
        }
        const std::uint64_t window = m_panel->active();
        QVERIFY(m_panel->clickButton(1)); // {/ME.HIDE}
        // Without a tray host the panel is minimised, and the window manager lists it.
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return m_desktop.probe().isIconic(window); }),
                 "the panel was not minimised");
        QVERIFY(m_desktop.probe().isManaged(window));
        QVERIFY(!has(m_desktop.probe().windowStates(window), "_NET_WM_STATE_SKIP_TASKBAR"));
        // A normal window, as task bars and the window switcher list them (they pass over tool
        // windows): the first type of the standard ones is NORMAL.
        std::string type;
        for (const std::string& t : m_desktop.probe().windowTypes(window))
            if (t.rfind("_NET_WM_WINDOW_TYPE_", 0) == 0) {
                type = t;
                break;
            }
        QCOMPARE(type, std::string("_NET_WM_WINDOW_TYPE_NORMAL"));
        // The user picks it from the list: it comes back.
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(window)});
        QVERIFY2(e2e::VirtualDesktop::waitUntil(
                     [&] { return !m_desktop.probe().isIconic(window) && m_panel->active() == window; }),
                 "the panel did not come back");
    }

private:
    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<e2e::RunningPanel> m_panel;
};

PLINKERPAD_E2E_MAIN_WITH(tst_PanelNoTray, {.trayHost = false})
#include "tst_panel_notray.moc"
