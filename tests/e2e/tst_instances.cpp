// The program among other starts and at its end, on the virtual display: a second start on the same
// program folder brings the running panel to the front and ends, and Keyprobe starts no second one;
// a program killed while it types with Shift held leaves Shift down only until the next start, which
// releases it ("hello" then arrives as "hello"); one ended by SIGTERM releases it itself and types no
// more. Every slot starts the program afresh.

#include "e2emain.h"
#include "runningpanel.h"
#include "target.h"

#include <QTest>

#include <algorithm>
#include <memory>

namespace {

const QString kCaption = QStringLiteral("Life");
constexpr std::uint32_t kShiftL = 0xFFE1; // XK_Shift_L

/// Profile "Life": button 0 types a long row of "x" with Shift held (about five seconds), button 1
/// types "hello".
store::AppState fixture() {
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).name = kCaption;
    state.store.profile(0).isDefault = QStringLiteral("1");
    QString longTyping = QStringLiteral("{/SEND.KEYDWN 16}");
    for (int i = 0; i < 100; ++i)
        longTyping += QStringLiteral("x{/ME.DELAY 0.05}");
    longTyping += QStringLiteral("{/SEND.KEYUP 16}");
    state.store.button(0, 0).caption = QStringLiteral("long");
    state.store.button(0, 0).leftAssign = longTyping;
    state.store.button(0, 1).caption = QStringLiteral("hi");
    state.store.button(0, 1).leftAssign = QStringLiteral("hello");
    return state;
}

} // namespace

class tst_Instances : public QObject {
    Q_OBJECT
public:
    explicit tst_Instances(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void cleanup() {
        m_desktop.xdotool({QStringLiteral("keyup"), QStringLiteral("shift")}); // should a slot have left it
        m_target.reset();
        m_panel.reset();
    }

    void aSecondStartBringsTheRunningPanelToTheFront() {
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixture());
        QVERIFY(m_panel->shows(kCaption));
        const std::uint64_t panel = m_panel->bordered();
        m_desktop.xdotool({QStringLiteral("windowminimize"), QString::number(panel)});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_desktop.probe().isIconic(panel); }));

        // The second start on the same folder (PLINKERPAD_HOME) ends at once.
        const e2e::VirtualDesktop::Result second =
            m_desktop.run(e2e::VirtualDesktop::binDir() + QStringLiteral("/plinkerpad"), {});
        QVERIFY(second.finished);
        QCOMPARE(second.exitCode, 0);
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return !m_desktop.probe().isIconic(panel) && e2e::activeWindow(m_desktop) == panel; }));
        QCOMPARE(panels(), 1);
        QVERIFY(m_panel->process()->state() == QProcess::Running);

        // Keyprobe starts none beside it.
        QProcessEnvironment env = m_desktop.environment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("plinkerpad.keyprobe.debug=true"));
        QProcess keyprobe;
        keyprobe.setProcessEnvironment(env);
        keyprobe.start(e2e::VirtualDesktop::binDir() + QStringLiteral("/keyprobe"), {});
        QVERIFY(keyprobe.waitForStarted(10000));
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return keyprobe.readAllStandardError().contains("start plinkerpad: skipped: it runs"); }));
        QVERIFY(e2e::VirtualDesktop::holdsFor([&] { return panels() == 1; }, 1000));
        keyprobe.terminate();
        QVERIFY(keyprobe.waitForFinished(5000));
    }

    void keysHeldByAKilledProgramAreReleasedAtTheNextStart() {
        QVERIFY(startTyping());
        m_panel->process()->kill();
        QVERIFY(m_panel->ended());
        QVERIFY(shiftDown());

        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixture());
        QVERIFY(m_panel->shows(kCaption));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !shiftDown(); }));
        const QString before = m_target->text();
        QVERIFY(focusTarget());
        QVERIFY(m_panel->clickButton(1));
        QVERIFY2(m_target->waitForText(before + QStringLiteral("hello")), qPrintable(m_target->text()));
    }

    void aProgramAskedToEndReleasesTheKeysItHolds() {
        QVERIFY(startTyping());
        m_panel->process()->terminate(); // SIGTERM
        QVERIFY(m_panel->ended());
        QCOMPARE(m_panel->process()->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_panel->process()->exitCode(), 128 + 15);
        QVERIFY(!shiftDown());
        const QString typed = m_target->text();
        QVERIFY(e2e::VirtualDesktop::holdsFor([&] { return m_target->text() == typed; }, 500));
    }

private:
    /// Starts the program and the target, and the long typing with Shift held into the target; true
    /// once a few letters have come with Shift down.
    [[nodiscard]] bool startTyping() {
        m_target = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Held keys target"), false,
                                                 QStringLiteral("500x300+40+40"));
        if (!m_target->ready()) return false;
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixture());
        if (!m_panel->shows(kCaption) || !focusTarget() || !m_panel->clickButton(0)) return false;
        if (!e2e::VirtualDesktop::waitUntil([&] { return m_target->text().count(u'X') >= 3; })) {
            qWarning("typed: %s", qPrintable(m_target->text()));
            return false;
        }
        return shiftDown();
    }
    [[nodiscard]] bool focusTarget() {
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(m_target->windowId())});
        return m_target->waitInFront();
    }
    bool shiftDown() {
        const std::vector<int> down = m_desktop.probe().keysDown();
        return std::find(down.begin(), down.end(), m_desktop.probe().keycodeOf(kShiftL)) != down.end();
    }
    /// The bordered panels of the profile shown, of any program.
    int panels() {
        int count = 0;
        for (std::uint64_t w : m_desktop.probe().windowsOfClass("plinkerpad"))
            if (m_panel->caption(w) == kCaption) ++count;
        return count;
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<e2e::RunningPanel> m_panel;
    std::unique_ptr<e2e::Target> m_target;
};

PLINKERPAD_E2E_MAIN(tst_Instances)
#include "tst_instances.moc"
