// The real program on the virtual display: plinkerpad starts with a profile file of the test's own
// (PLINKERPAD_HOME), the test focuses plinkerpad-target, clicks panel buttons with the real mouse
// (xdotool) and reads what the target received; a window whose title names a profile switches the
// panel to it.

#include "e2emain.h"
#include "panelhome.h"
#include "target.h"
#include "x11probe.h"

#include "store/appstate.h"
#include "store/profilesdat.h"

#include <QTest>

#include <memory>

namespace {

constexpr int kPixelsPerColumn = 24; // 360 twips at 15 twips per pixel
constexpr int kPixelsPerRow = 16;    // 240 twips

/// The profiles of the test: profile 1 "Panel Test" (5 x 2) with assigns on buttons 0 and 26;
/// profile 2 "Second" chosen by titles containing "SwitchMe".
store::AppState fixtureState() {
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).name = QStringLiteral("Panel Test");
    state.store.profile(0).isDefault = QStringLiteral("1");
    state.store.profile(1).name = QStringLiteral("Second");
    state.store.profile(1).autoSwitchTitles[1] = QStringLiteral("SwitchMe");
    store::ButtonRecord& hello = state.store.button(0, 0);
    hello.caption = QStringLiteral("hi");
    hello.leftAssign = QStringLiteral("hello{KEY.ENTER}");
    hello.rightAssign = QStringLiteral("right side");
    state.store.button(0, 26).leftAssign = QStringLiteral("six");
    state.store.preferences.autoSwitch = 1;
    return state;
}

} // namespace

class tst_Panel : public QObject {
    Q_OBJECT
public:
    explicit tst_Panel(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase() {
        m_probe = std::make_unique<e2e::X11Probe>(m_desktop.display().toStdString());
        m_program = e2e::startPlinkerpad(m_desktop, fixtureState());
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return panelWindow() != 0; }, 10000));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return caption() == QStringLiteral("Panel Test"); }));
        m_target = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Panel target"), false,
                                                 QStringLiteral("500x300+60+60"));
        QVERIFY(m_target->ready());
    }

    void cleanupTestCase() {
        m_target.reset();
        if (m_program) m_desktop.stopProgram(m_program);
    }

    void leftClickTypesIntoTheTarget() {
        focusTarget();
        clickButton(26, 1);
        QVERIFY2(m_target->waitForText(QStringLiteral("six")), qPrintable(m_target->text()));
        clickButton(0, 1);
        QVERIFY2(m_target->waitForText(QStringLiteral("sixhello\n")), qPrintable(m_target->text()));
        // The target keeps the focus after the click.
        QVERIFY(m_target->log().active());
    }

    void rightClickPlaysTheRightAssign() {
        focusTarget();
        clickButton(0, 3);
        QVERIFY2(m_target->waitForText(QStringLiteral("sixhello\nright side")), qPrintable(m_target->text()));
    }

    void titleFragmentSwitchesTheProfile() {
        e2e::Target other(m_desktop, QStringLiteral("A SwitchMe window"), false,
                          QStringLiteral("300x200+400+80"));
        QVERIFY(other.ready());
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(other.windowId())});
        QVERIFY(other.waitActive());
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return caption() == QStringLiteral("Second"); }),
                 qPrintable(caption()));
    }

private:
    std::uint64_t panelWindow() {
        for (std::uint64_t w : m_probe->windowsOfClass("plinkerpad")) {
            const std::vector<int> g = m_probe->geometry(w);
            if (g.size() == 4 && g[2] > 50 && g[3] > 20) return w;
        }
        return 0;
    }
    QString caption() {
        const std::uint64_t w = panelWindow();
        if (!w) return {};
        return QString::fromUtf8(
                   m_desktop.xdotool({QStringLiteral("getwindowname"), QString::number(w)}).output)
            .trimmed();
    }
    void focusTarget() {
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(m_target->windowId())});
        QVERIFY(m_target->waitActive());
        QTest::qWait(150); // a few tracking ticks see it in front
    }
    /// Clicks panel button `index` with mouse button `xButton` (1 left, 3 right) at its centre.
    void clickButton(int index, int xButton) {
        const std::vector<int> g = m_probe->geometry(panelWindow());
        QCOMPARE(g.size(), std::size_t(4));
        const int x = g[0] + (index % 25) * kPixelsPerColumn + kPixelsPerColumn / 2;
        const int y = g[1] + (index / 25) * kPixelsPerRow + kPixelsPerRow / 2;
        m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
        m_desktop.xdotool({QStringLiteral("click"), QString::number(xButton)});
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<e2e::X11Probe> m_probe;
    std::unique_ptr<e2e::Target> m_target;
    QProcess* m_program = nullptr;
};

PLINKERPAD_E2E_MAIN(tst_Panel)
#include "tst_panel.moc"
