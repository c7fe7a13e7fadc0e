// The real program's window modes on the virtual display (openbox, trayer): its tray icon embeds in the tray
// host; F7 hides the panel and a double click on the icon brings it back where it was; a button with
// {/ME.BORDER.SWITCH} takes the border off and on again with the place kept; F6, F5 and the digit keys (Shift
// held too) change the profile and so the caption; touching the top edge of the screen hides and shows the
// panel, once per touch; a right click on the icon opens the pop-up menu, whose "Quit" asks and ends the
// program, and a profile chosen there leaves the focus with the window the user was in. Last, a damaged
// Profiles.dat: the error message, and the program ends without a panel or a tray icon. Every slot starts the
// program afresh, with the pointer away from the panel and the edges.

#include "common/filesystem.h"
#include "e2emain.h"
#include "runningpanel.h"
#include "target.h"

#include "store/appstate.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int kScreenHeight = 800; // the virtual display is 1280 x 800
const QString kCaption = QStringLiteral("Modes Test");

/// Profile 1 "Modes Test" (5 x 2, shown first) with the border switch on button 0 and an assign
/// that does nothing one can see on button 1; profile 2 "Second".
store::AppState fixtureState() {
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).name = kCaption;
    state.store.profile(0).isDefault = QStringLiteral("1");
    state.store.profile(1).name = QStringLiteral("Second");
    state.store.button(0, 0).caption = QStringLiteral("bd");
    state.store.button(0, 0).leftAssign = QStringLiteral("{/ME.BORDER.SWITCH}");
    state.store.button(0, 1).caption = QStringLiteral("w");
    state.store.button(0, 1).leftAssign = QStringLiteral("{/ME.DELAY 0}");
    // The edge hide at the top edge of the screen.
    state.store.mouseHide.mouseHideEnabled = 1;
    state.store.mouseHide.hideEdges[0] = 1;
    return state;
}

} // namespace

class tst_PanelModesE2e : public QObject {
    Q_OBJECT
public:
    explicit tst_PanelModesE2e(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void init() {
        // The pointer away from the panel and from the edges of the screen.
        m_desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("400")});
    }
    void cleanup() { m_panel.reset(); }

    void trayIconEmbedsInTheTrayHost() {
        QVERIFY(start());
        std::uint64_t icon = 0;
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return (icon = m_panel->trayIcon()) != 0; }, 10000),
                 "no tray icon");
        const std::vector<int> g = m_desktop.probe().geometry(icon);
        QCOMPARE(g.size(), std::size_t(4));
        // trayer sits at the bottom edge of the screen, 24 pixels high.
        QVERIFY2(g[1] >= kScreenHeight - 30 && g[1] + g[3] <= kScreenHeight,
                 qPrintable(QString::number(g[1])));
        QVERIFY(g[2] > 0 && g[2] <= 32);
    }

    void profileKeysChangeTheCaption() {
        QVERIFY(start());
        QVERIFY(m_panel->focus());
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F6")});
        QVERIFY2(m_panel->shows(QStringLiteral("Second")), qPrintable(caption()));
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F5")});
        QVERIFY2(m_panel->shows(kCaption), qPrintable(caption()));
        // A digit key with a modifier: Shift+2 types "@" on this layout and still selects profile 2.
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("shift+2")});
        QVERIFY2(m_panel->shows(QStringLiteral("Second")), qPrintable(caption()));
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("1")});
        QVERIFY2(m_panel->shows(kCaption), qPrintable(caption()));
    }

    void hideThenADoubleClickOnTheIconBringsItBack() {
        QVERIFY(start());
        const QPoint place = panelPlace();
        QVERIFY(m_panel->focus());
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F7")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_panel->bordered() == 0; }));
        QVERIFY(
            m_panel->clickTrayIcon({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                    QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")}));
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return m_panel->bordered() != 0; }),
                 "the panel did not come back");
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return panelPlace() == place; }),
                 qPrintable(QStringLiteral("%1,%2").arg(panelPlace().x()).arg(panelPlace().y())));
    }

    void borderOffAndOnKeepThePlace() {
        QVERIFY(start());
        const QPoint place = panelPlace();
        // Button 0 plays {/ME.BORDER.SWITCH}.
        QVERIFY(m_panel->clickButton(0));
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return m_panel->borderless() != 0; }),
                 "no borderless panel");
        QVERIFY2(e2e::VirtualDesktop::waitUntil(
                     [&] { return m_panel->framePlace(m_panel->borderless()) == place; }),
                 qPrintable(QStringLiteral("%1,%2")
                                .arg(m_panel->framePlace(m_panel->borderless()).x())
                                .arg(m_panel->framePlace(m_panel->borderless()).y())));
        // The bordered window waits out of sight: not even its title bar stays on the screen.
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return m_panel->bordered() == 0; }),
                 "the bordered panel is in sight");

        // The same button on the borderless panel: the border comes back at that place.
        QVERIFY(m_panel->clickButton(0));
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return m_panel->borderless() == 0; }),
                 "the borderless panel stayed");
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return panelPlace() == place; }),
                 qPrintable(QStringLiteral("%1,%2").arg(panelPlace().x()).arg(panelPlace().y())));
    }

    void touchingTheTopEdgeHidesAndShowsThePanel() {
        QVERIFY(start());
        const QPoint place = panelPlace();
        // A click on the panel first: the edge hide reads where the pointer is now, not where the
        // program last saw a mouse event.
        QVERIFY(m_panel->clickButton(1));
        m_desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("0")});
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return m_panel->bordered() == 0; }),
                 "the panel stayed");
        // The pointer resting at the edge: one toggle per touch, not one every second.
        QVERIFY2(e2e::VirtualDesktop::holdsFor([&] { return m_panel->bordered() == 0; }, 2000),
                 "resting at the edge the panel came back");
        m_desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("400")});
        QVERIFY2(e2e::VirtualDesktop::holdsFor([&] { return m_panel->bordered() == 0; }, 1500),
                 "away from the edge the panel came back");
        m_desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("1")});
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return m_panel->bordered() != 0; }),
                 "the panel did not come back");
        m_desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("400")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return panelPlace() == place; }));
        QVERIFY2(e2e::VirtualDesktop::holdsFor([&] { return m_panel->bordered() != 0; }, 500),
                 "away from the edge the panel went again");
    }

    void theMenuOfTheIconQuitsAfterTheQuestion() {
        QVERIFY(start());
        const std::vector<std::uint64_t> before = m_desktop.probe().windowsOfClass("plinkerpad");
        QVERIFY(m_panel->clickTrayIcon({QStringLiteral("click"), QStringLiteral("3")}));
        std::uint64_t menu = 0;
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] {
                     for (std::uint64_t w : m_desktop.probe().windowsOfClass("plinkerpad"))
                         if (std::find(before.begin(), before.end(), w) == before.end()) menu = w;
                     return menu != 0;
                 }),
                 "no menu");
        // "Quit" is the last entry: a click at the bottom of the menu.
        const std::vector<int> g = m_desktop.probe().geometry(menu);
        QCOMPARE(g.size(), std::size_t(4));
        m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(g[0] + g[2] / 2),
                           QString::number(g[1] + g[3] - 8)});
        m_desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        std::uint64_t box = 0;
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] {
                     return (box = m_panel->windowStartingWith(QStringLiteral("Quit Plinkerpad"))) != 0;
                 }),
                 "no question");
        m_desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(box)});
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Return")}); // Yes
        QVERIFY2(m_panel->ended(), "the program did not end");
        QCOMPARE(m_panel->process()->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_panel->process()->exitCode(), 0);
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_panel->trayIcon() == 0; }));
    }

    // A profile chosen from the icon's menu while the user works in another window: that window has
    // the focus again, so what the user types next goes there and switches no profile.
    void aChoiceFromTheIconsMenuGivesTheFocusBack() {
        QVERIFY(start());
        e2e::Target target(m_desktop, QStringLiteral("Menu target"), false, QStringLiteral("400x300+600+60"));
        QVERIFY(target.ready());
        m_desktop.xdotool(
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(target.windowId())});
        QVERIFY(target.waitInFront());
        const std::vector<std::uint64_t> before = m_desktop.probe().windowsOfClass("plinkerpad");
        QVERIFY(m_panel->clickTrayIcon({QStringLiteral("click"), QStringLiteral("3")}));
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] {
                     for (std::uint64_t w : m_desktop.probe().windowsOfClass("plinkerpad"))
                         if (std::find(before.begin(), before.end(), w) == before.end()) return true;
                     return false;
                 }),
                 "no menu");
        // The second entry: profile 2.
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"),
                           QStringLiteral("Return")});
        QVERIFY2(m_panel->shows(QStringLiteral("Second")), qPrintable(caption()));
        QVERIFY2(target.waitInFront(), "the target did not get the focus back");
        m_desktop.xdotool({QStringLiteral("type"), QStringLiteral("31")});
        QVERIFY2(target.waitForText(QStringLiteral("31")), qPrintable(target.text()));
        QCOMPARE(caption(), QStringLiteral("Second"));
    }

    // Auto Hide on a desktop where no window of another program is in front at the start: the panel
    // stays (only the window manager's own windows and the panel itself are there), and so it does
    // while the program's own Preferences window is in front; a window whose title no profile names
    // hides it, and one named by a profile brings it back.
    void autoHideAtTheStartWithNoWindowInFront() {
        store::AppState state = fixtureState();
        state.store.mouseHide.mouseHideEnabled = 0;
        state.store.preferences.autoSwitch = 1;
        state.store.preferences.autoHide = 1;
        state.store.profile(1).autoSwitchTitles[0] = QStringLiteral("Named");
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, state);
        QVERIFY(m_panel->shows(kCaption));
        QVERIFY2(e2e::VirtualDesktop::holdsFor([&] { return m_panel->bordered() != 0; }, 1500),
                 "the panel hid at the start");
        QVERIFY(m_panel->focus());
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F12")});
        std::uint64_t prefs = 0;
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return (prefs = m_panel->windowStartingWith(QStringLiteral("Preferences"))) != 0; }));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return e2e::activeWindow(m_desktop) == prefs; }));
        QVERIFY2(e2e::VirtualDesktop::holdsFor([&] { return m_panel->bordered() != 0; }, 1000),
                 "the Preferences window hid the panel");
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return m_panel->windowStartingWith(QStringLiteral("Preferences")) == 0; }));
        e2e::Target other(m_desktop, QStringLiteral("Other window"), false, QStringLiteral("400x300+600+60"));
        QVERIFY(other.ready());
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return m_panel->bordered() == 0; }),
                 "the panel stayed");
        e2e::Target named(m_desktop, QStringLiteral("Named window"), false, QStringLiteral("400x300+600+60"));
        QVERIFY(named.ready());
        QVERIFY2(m_panel->shows(QStringLiteral("Second")), "the panel did not come back");
    }

    // A damaged Profiles.dat, or a named pipe in its place (which would block the start for good),
    // shows the error and ends the program.
    void aDamagedProfilesDatShowsTheErrorAndEnds_data() {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("damaged") << false;
        QTest::newRow("a named pipe") << true;
    }
    void aDamagedProfilesDatShowsTheErrorAndEnds() {
        QFETCH(bool, pipe);
        const QString home = m_desktop.workDir() + QStringLiteral("/damaged");
        QVERIFY(QDir(home).removeRecursively());
        QVERIFY(QDir().mkpath(home + QStringLiteral("/Profiles")));
        if (pipe) {
            QVERIFY(testing::makeFifo(home + QStringLiteral("/Profiles/Profiles.dat")));
        } else {
            QFile file(home + QStringLiteral("/Profiles/Profiles.dat"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Plinkerpad Confdat V3.3.70\r\nMS Sans Serif\r\n8\r\n");
        }
        qputenv("PLINKERPAD_HOME", home.toUtf8());
        QProcess* program =
            m_desktop.startProgram(e2e::VirtualDesktop::binDir() + QStringLiteral("/plinkerpad"), {});
        e2e::X11Probe& probe = m_desktop.probe();
        std::uint64_t box = 0;
        QVERIFY2(e2e::VirtualDesktop::waitUntil(
                     [&] {
                         for (std::uint64_t w : probe.windowsOfClass("plinkerpad"))
                             if (windowName(w).startsWith(QStringLiteral("Error message"))) box = w;
                         return box != 0;
                     },
                     10000),
                 "no error message");
        // No other window (no panel) and no tray icon exist.
        QCOMPARE(probe.windowsOfClass("plinkerpad"), std::vector<std::uint64_t>{box});
        QVERIFY(probe.trayIcons().empty());
        m_desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(box)});
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return program->state() == QProcess::NotRunning; }),
                 "the program did not end");
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        QVERIFY(program->exitCode() != 0);
        m_desktop.stopProgram(program);
    }

private:
    /// Starts the program on the fixture and waits until its panel shows the first profile.
    [[nodiscard]] bool start() {
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixtureState());
        return m_panel->shows(kCaption);
    }
    QString caption() { return m_panel->caption(m_panel->bordered()); }
    QString windowName(std::uint64_t window) {
        return QString::fromUtf8(
                   m_desktop.xdotool({QStringLiteral("getwindowname"), QString::number(window)}).output)
            .trimmed();
    }
    /// Frame top-left of the bordered panel, (-1, -1) when it is not mapped.
    QPoint panelPlace() { return m_panel->framePlace(m_panel->bordered()); }
    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<e2e::RunningPanel> m_panel;
};

PLINKERPAD_E2E_MAIN(tst_PanelModesE2e)
#include "tst_panel_modes.moc"
