// The real program's window modes on the virtual display (openbox, trayer): its tray icon embeds in
// the tray host; F7 hides the panel and a double click on the icon brings it back where it was; a
// button with {/ME.BORDER.SWITCH} takes the border off and on again with the place kept; F6, F5 and
// the digit keys (Shift held too) change the profile and so the caption; touching the top edge of the
// screen hides and shows the panel; a right click on the icon opens the
// pop-up menu, whose "Quit" asks and ends the program. Last, a damaged Profiles.dat: the error message, and
// the program ends without a panel or a tray icon.

#include "e2emain.h"
#include "panelhome.h"
#include "x11probe.h"

#include "store/appstate.h"
#include "store/profilesdat.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int kScreenHeight = 800; // the virtual display is 1280 x 800
const QString kBorderlessCaption = QStringLiteral("Plinkerpad NoBorderStyle");

/// Profile 1 "Modes Test" (5 x 2, shown first) with the border switch on button 0; profile 2
/// "Second".
store::AppState fixtureState() {
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).name = QStringLiteral("Modes Test");
    state.store.profile(0).isDefault = QStringLiteral("1");
    state.store.profile(1).name = QStringLiteral("Second");
    state.store.button(0, 0).caption = QStringLiteral("bd");
    state.store.button(0, 0).leftAssign = QStringLiteral("{/ME.BORDER.SWITCH}");
    // The edge hide at the top edge of the screen.
    state.store.mouseHide.mouseHideEnabled = 1;
    state.store.mouseHide.hideEdges[0] = 1;
    return state;
}

QPoint topLeft(const std::vector<int>& g) {
    return g.size() == 4 ? QPoint(g[0], g[1]) : QPoint(-1, -1);
}

} // namespace

class tst_PanelModesE2e : public QObject {
    Q_OBJECT
public:
    explicit tst_PanelModesE2e(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase() {
        m_probe = std::make_unique<e2e::X11Probe>(m_desktop.display().toStdString());
        m_program = e2e::startPlinkerpad(m_desktop, fixtureState());
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return panel() != 0; }, 10000));
        QVERIFY(
            e2e::VirtualDesktop::waitUntil([&] { return caption(panel()) == QStringLiteral("Modes Test"); }));
        // The place is settled once the window manager has framed the window.
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return panelPlace().y() > 0; }));
        QTest::qWait(200);
    }

    void cleanupTestCase() {
        if (m_program) m_desktop.stopProgram(m_program);
    }

    void trayIconEmbedsInTheTrayHost() {
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return trayIcon() != 0; }, 10000), "no tray icon");
        const std::vector<int> g = m_probe->geometry(trayIcon());
        QCOMPARE(g.size(), std::size_t(4));
        // trayer sits at the bottom edge of the screen, 24 pixels high.
        QVERIFY2(g[1] >= kScreenHeight - 30 && g[1] + g[3] <= kScreenHeight,
                 qPrintable(QString::number(g[1])));
        QVERIFY(g[2] > 0 && g[2] <= 32);
    }

    void profileKeysChangeTheCaption() {
        focusPanel();
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F6")});
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return caption(panel()) == QStringLiteral("Second"); }),
                 qPrintable(caption(panel())));
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F5")});
        QVERIFY2(
            e2e::VirtualDesktop::waitUntil([&] { return caption(panel()) == QStringLiteral("Modes Test"); }),
            qPrintable(caption(panel())));
        // A digit key with a modifier: Shift+2 types "@" on this layout and still selects profile 2.
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("shift+2")});
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return caption(panel()) == QStringLiteral("Second"); }),
                 qPrintable(caption(panel())));
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("1")});
        QVERIFY2(
            e2e::VirtualDesktop::waitUntil([&] { return caption(panel()) == QStringLiteral("Modes Test"); }),
            qPrintable(caption(panel())));
    }

    void hideThenADoubleClickOnTheIconBringsItBack() {
        const QPoint place = panelPlace();
        focusPanel();
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F7")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return panel() == 0; }));
        QTest::qWait(100);
        clickTrayIcon({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                       QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return panel() != 0; }), "the panel did not come back");
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return panelPlace() == place; }),
                 qPrintable(QStringLiteral("%1,%2").arg(panelPlace().x()).arg(panelPlace().y())));
    }

    void borderOffAndOnKeepThePlace() {
        const QPoint place = panelPlace();
        const std::vector<int> client = m_probe->geometry(panel());
        // Button 0 plays {/ME.BORDER.SWITCH}.
        clickAt(client[0] + 12, client[1] + 8);
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return borderless() != 0; }), "no borderless panel");
        QVERIFY2(e2e::VirtualDesktop::waitUntil(
                     [&] { return topLeft(m_probe->frameGeometry(borderless())) == place; }),
                 qPrintable(QStringLiteral("%1,%2")
                                .arg(topLeft(m_probe->frameGeometry(borderless())).x())
                                .arg(topLeft(m_probe->frameGeometry(borderless())).y())));
        // The bordered window waits out of sight: not even its title bar stays on the screen.
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return panel() == 0; }),
                 "the bordered panel is in sight");

        // The same button on the borderless panel: the border comes back at that place.
        const std::vector<int> g = m_probe->geometry(borderless());
        clickAt(g[0] + 12, g[1] + 8);
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return borderless() == 0; }),
                 "the borderless panel stayed");
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return panelPlace() == place; }),
                 qPrintable(QStringLiteral("%1,%2").arg(panelPlace().x()).arg(panelPlace().y())));
    }

    void touchingTheTopEdgeHidesAndShowsThePanel() {
        // After the clicks on the panel above: the edge hide reads where the pointer is now, not
        // where the program last saw a mouse event.
        const QPoint place = panelPlace();
        m_desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("0")});
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return panel() == 0; }), "the panel stayed");
        m_desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("400")});
        QTest::qWait(1500); // away from the edge the panel stays hidden
        QCOMPARE(panel(), std::uint64_t(0));
        m_desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("1")});
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return panel() != 0; }), "the panel did not come back");
        m_desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("400")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return panelPlace() == place; }));
        QTest::qWait(500);
        QVERIFY(panel() != 0);
    }

    void theMenuOfTheIconQuitsAfterTheQuestion() {
        const std::vector<std::uint64_t> before = m_probe->windowsOfClass("plinkerpad");
        clickTrayIcon({QStringLiteral("click"), QStringLiteral("3")});
        std::uint64_t menu = 0;
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] {
                     for (std::uint64_t w : m_probe->windowsOfClass("plinkerpad"))
                         if (std::find(before.begin(), before.end(), w) == before.end()) menu = w;
                     return menu != 0;
                 }),
                 "no menu");
        QTest::qWait(150);
        // "Quit" is the last entry: Up selects it from the bottom.
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return")});
        QString box;
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] {
                     box = findWindow(QStringLiteral("Quit Plinkerpad"));
                     return !box.isEmpty();
                 }),
                 "no question");
        m_desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Return")}); // Yes
        QVERIFY2(ended(m_program), "the program did not end");
        QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program->exitCode(), 0);
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return trayIcon() == 0; }));
        m_desktop.stopProgram(m_program);
        m_program = nullptr;
    }

    void aDamagedProfilesDatShowsTheErrorAndEnds() {
        if (m_program) m_desktop.stopProgram(m_program);
        m_program = nullptr;
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return panel() == 0 && trayIcon() == 0; }));
        const QString home = m_desktop.workDir() + QStringLiteral("/damaged");
        QVERIFY(QDir().mkpath(home + QStringLiteral("/Profiles")));
        QFile file(home + QStringLiteral("/Profiles/Profiles.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Plinkerpad Confdat V3.3.70\r\nMS Sans Serif\r\n8\r\n");
        file.close();
        qputenv("PLINKERPAD_HOME", home.toUtf8());
        QProcess* program =
            m_desktop.startProgram(e2e::VirtualDesktop::binDir() + QStringLiteral("/plinkerpad"), {});
        QString box;
        QVERIFY2(e2e::VirtualDesktop::waitUntil(
                     [&] {
                         box = findWindow(QStringLiteral("Error message"));
                         return !box.isEmpty();
                     },
                     10000),
                 "no error message");
        // No panel window and no tray icon exist.
        QCOMPARE(panel(), std::uint64_t(0));
        QCOMPARE(trayIcon(), std::uint64_t(0));
        m_desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QVERIFY2(ended(program), "the program did not end");
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        QVERIFY(program->exitCode() != 0);
        m_desktop.stopProgram(program);
    }

private:
    /// Waits until the program has ended (it may have ended already while the test's events ran).
    static bool ended(QProcess* program) {
        return e2e::VirtualDesktop::waitUntil([&] { return program->state() == QProcess::NotRunning; });
    }
    QString caption(std::uint64_t window) {
        if (!window) return {};
        return QString::fromUtf8(
                   m_desktop.xdotool({QStringLiteral("getwindowname"), QString::number(window)}).output)
            .trimmed();
    }
    /// The first mapped window of the program whose title begins with `title`, as xdotool names it.
    QString findWindow(const QString& title) {
        for (std::uint64_t w : m_probe->windowsOfClass("plinkerpad"))
            if (caption(w).startsWith(title)) return QString::number(w);
        return {};
    }
    /// The bordered panel: the program's mapped window named after a profile.
    std::uint64_t panel() {
        for (std::uint64_t w : m_probe->windowsOfClass("plinkerpad")) {
            const QString name = caption(w);
            if (name == QStringLiteral("Modes Test") || name == QStringLiteral("Second")) return w;
        }
        return 0;
    }
    std::uint64_t borderless() {
        for (std::uint64_t w : m_probe->windowsOfClass("plinkerpad"))
            if (caption(w) == kBorderlessCaption) return w;
        return 0;
    }
    /// The program's icon embedded in the tray host.
    std::uint64_t trayIcon() {
        const std::vector<std::uint64_t> ours = m_probe->windowsOfClass("plinkerpad");
        for (std::uint64_t icon : m_probe->trayIcons())
            if (std::find(ours.begin(), ours.end(), icon) != ours.end()) return icon;
        return 0;
    }
    /// Frame top-left of the bordered panel, (-1, -1) when it is not mapped.
    QPoint panelPlace() {
        const std::uint64_t w = panel();
        return w ? topLeft(m_probe->frameGeometry(w)) : QPoint(-1, -1);
    }
    void focusPanel() {
        const std::uint64_t w = panel();
        QVERIFY(w != 0);
        m_desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(w)});
        QTest::qWait(100);
    }
    void clickAt(int x, int y) {
        m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
        m_desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }
    void clickTrayIcon(const QStringList& click) {
        const std::uint64_t icon = trayIcon();
        QVERIFY(icon != 0);
        const std::vector<int> g = m_probe->geometry(icon);
        m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(g[0] + g[2] / 2),
                           QString::number(g[1] + g[3] / 2)});
        QTest::qWait(50);
        m_desktop.xdotool(click);
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<e2e::X11Probe> m_probe;
    QProcess* m_program = nullptr;
};

PLINKERPAD_E2E_MAIN(tst_PanelModesE2e)
#include "tst_panel_modes.moc"
