// The real program on the virtual display: plinkerpad starts with a profile file of the test's own
// (PLINKERPAD_HOME), the test focuses plinkerpad-target, clicks panel buttons with the real mouse
// (xdotool) and reads what the target received; a window whose title names a profile switches the
// panel to it; a tool tip that holds markup is shown as it is. Every slot starts the program and the
// target afresh.

#include "e2emain.h"
#include "runningpanel.h"
#include "target.h"

#include "store/appstate.h"

#include <QImage>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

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
    void init() {
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixtureState());
        QVERIFY(m_panel->shows(QStringLiteral("Panel Test")));
        m_target = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Panel target"), false,
                                                 QStringLiteral("500x300+60+60"));
        QVERIFY(m_target->ready());
    }
    void cleanup() {
        m_target.reset();
        m_panel.reset();
    }

    void leftClickTypesIntoTheTarget() {
        QVERIFY(focusTarget());
        QVERIFY(m_panel->clickButton(26));
        QVERIFY2(m_target->waitForText(QStringLiteral("six")), qPrintable(m_target->text()));
        QVERIFY(m_panel->clickButton(0));
        QVERIFY2(m_target->waitForText(QStringLiteral("sixhello\n")), qPrintable(m_target->text()));
        // The target keeps the focus after the click.
        QVERIFY(m_target->log().active());
    }

    void rightClickPlaysTheRightAssign() {
        QVERIFY(focusTarget());
        QVERIFY(m_panel->clickButton(0, 3));
        QVERIFY2(m_target->waitForText(QStringLiteral("right side")), qPrintable(m_target->text()));
    }

    void titleFragmentSwitchesTheProfile() {
        e2e::Target other(m_desktop, QStringLiteral("A SwitchMe window"), false,
                          QStringLiteral("300x200+400+80"));
        QVERIFY(other.ready());
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(other.windowId())});
        QVERIFY(other.waitActive());
        QVERIFY2(m_panel->shows(QStringLiteral("Second")), qPrintable(m_panel->caption(m_panel->bordered())));
    }

    // A button's tool tip that names a picture in markup: the pointer rests on the button, and the
    // tip shows the text in one line instead of the picture (which the toolkit would read, and
    // which could as well be a device that never ends).
    void aToolTipsMarkupIsShownAsItIs() {
        const QString picture = m_desktop.workDir() + QStringLiteral("/big.png");
        QImage big(400, 400, QImage::Format_RGB32);
        big.fill(Qt::red);
        QVERIFY(big.save(picture));
        m_panel.reset();
        store::AppState state = fixtureState();
        state.store.preferences.showToolTips = 1;
        state.store.button(0, 1).toolTip = QStringLiteral("<img src=\"%1\">").arg(picture);
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, state);
        QVERIFY(m_panel->shows(QStringLiteral("Panel Test")));

        const QPoint at = m_panel->buttonCentre(m_panel->bordered(), 1);
        m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        std::uint64_t tip = 0;
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] {
                     for (std::uint64_t w : m_desktop.probe().windowsOfClass("plinkerpad")) {
                         const std::vector<std::string> types = m_desktop.probe().windowTypes(w);
                         if (std::find(types.begin(), types.end(), "_NET_WM_WINDOW_TYPE_TOOLTIP") !=
                             types.end())
                             tip = w;
                     }
                     return tip != 0 || m_panel->process()->state() == QProcess::NotRunning;
                 }),
                 "no tool tip");
        QVERIFY2(tip != 0, "the program ended");
        const std::vector<int> size = m_panel->client(tip);
        QVERIFY2(size.size() == 4 && size[3] > 0 && size[3] < 100, "the tip shows the picture");
        m_desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("700"), QStringLiteral("20")});
    }

private:
    /// Brings the target to the front; true once the window manager announces it there, which the
    /// program hears of at once.
    [[nodiscard]] bool focusTarget() {
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(m_target->windowId())});
        return m_target->waitInFront();
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<e2e::RunningPanel> m_panel;
    std::unique_ptr<e2e::Target> m_target;
};

PLINKERPAD_E2E_MAIN(tst_Panel)
#include "tst_panel.moc"
