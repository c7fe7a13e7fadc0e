// The panel as users meet it, on the virtual display with a window manager: another program's window
// moved over the panel and activated at once stays below it, after the start and after every way the
// panel comes back (the tray icon, the automatic hide, border off and on, a profile switch, a
// minimise); a click with Control held in the target waits for Control's release; the tool tips show
// while another window is active; two profiles with the same place fields sit at the same place.
// Every slot starts the program afresh.

#include "e2emain.h"
#include "runningpanel.h"
#include "target.h"

#include <QTest>

#include <memory>

namespace {

/// Profile 1 "Life Test" (5 x 2): button 0 types "abc", button 1 switches the border, button 2
/// types a line, button 3 carries a tool tip. Profile 2 "Second" of the same size and place
/// fields, button 0 also types "abc". The automatic switch chooses profile 1 for titles with
/// "Target" in them.
store::AppState fixture() {
    store::AppState state = e2e::smallProfiles();
    state.store.preferences.autoSwitch = 1;
    for (int p : {0, 1}) {
        state.store.button(p, 0).caption = QStringLiteral("abc");
        state.store.button(p, 0).leftAssign = QStringLiteral("abc");
        state.store.button(p, 1).caption = QStringLiteral("bd");
        state.store.button(p, 1).leftAssign = QStringLiteral("{/ME.BORDER.SWITCH}");
    }
    state.store.profile(0).name = QStringLiteral("Life Test");
    state.store.profile(0).isDefault = QStringLiteral("1");
    state.store.profile(0).autoSwitchTitles[0] = QStringLiteral("Target");
    state.store.profile(1).name = QStringLiteral("Second");
    state.store.button(0, 2).caption = QStringLiteral("hi");
    state.store.button(0, 2).leftAssign = QStringLiteral("hello{KEY.ENTER}");
    state.store.button(0, 3).caption = QStringLiteral("tip");
    state.store.button(0, 3).toolTip = QStringLiteral("A tip");
    state.store.button(0, 3).leftAssign = QStringLiteral("t");
    state.store.button(0, 4).caption = QStringLiteral("code");
    state.store.button(0, 4).leftAssign = QStringLiteral("{/SEND.ASC.ASK}");
    state.store.preferences.showToolTips = 1;
    return state;
}

} // namespace

class tst_PanelLife : public QObject {
    Q_OBJECT
public:
    explicit tst_PanelLife(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void cleanup() {
        m_desktop.xdotool(
            {QStringLiteral("keyup"), QStringLiteral("ctrl")}); // should a slot have left it down
        m_target.reset();
        m_panel.reset();
    }

    // ---------------------------------------------------------------- above other windows

    void staysAboveAWindowActivatedAtOnce_data() {
        QTest::addColumn<QString>("after");
        QTest::newRow("the start") << "start";
        QTest::newRow("the tray icon's re-show") << "tray";
        QTest::newRow("the automatic hide's re-show") << "auto hide";
        QTest::newRow("border off") << "border off";
        QTest::newRow("border off and on") << "border off and on";
        QTest::newRow("a profile switch") << "profile switch";
        QTest::newRow("a minimise and restore") << "minimise";
    }
    void staysAboveAWindowActivatedAtOnce() {
        QFETCH(QString, after);
        store::AppState state = fixture();
        if (after == QLatin1String("auto hide")) state.store.preferences.autoHide = 1;
        m_target = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Overlap Target"), false,
                                                 QStringLiteral("500x300+700+80"));
        QVERIFY(m_target->ready());
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, state);
        QVERIFY(m_panel->shows(QStringLiteral("Life Test")));
        QString expected = QStringLiteral("abc");

        if (after == QLatin1String("tray")) {
            QVERIFY(m_panel->focus());
            m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F7")});
            QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_panel->bordered() == 0; }));
            QVERIFY(m_panel->clickTrayIcon({QStringLiteral("click"), QStringLiteral("--repeat"),
                                            QStringLiteral("2"), QStringLiteral("--delay"),
                                            QStringLiteral("60"), QStringLiteral("1")}));
            QVERIFY(m_panel->shows(QStringLiteral("Life Test")));
        } else if (after == QLatin1String("auto hide")) {
            e2e::Target other(m_desktop, QStringLiteral("Unnamed window"), false,
                              QStringLiteral("300x200+60+500"));
            QVERIFY(other.ready());
            QVERIFY(activate(other.windowId()));
            QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_panel->bordered() == 0; }));
            // The target in front brings the panel back, and keeps the focus.
            QVERIFY(activate(m_target->windowId()));
            QVERIFY(m_panel->shows(QStringLiteral("Life Test")));
            QVERIFY(e2e::VirtualDesktop::holdsFor(
                [&] { return e2e::activeWindow(m_desktop) == m_target->windowId(); }, 500));
        } else if (after == QLatin1String("border off") || after == QLatin1String("border off and on")) {
            QVERIFY(activate(m_target->windowId()));
            QVERIFY(m_panel->clickButton(1));
            QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_panel->borderless() != 0; }));
            if (after == QLatin1String("border off and on")) {
                QVERIFY(m_panel->clickButton(1));
                QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_panel->borderless() == 0; }));
                QVERIFY(m_panel->shows(QStringLiteral("Life Test")));
            }
        } else if (after == QLatin1String("profile switch")) {
            QVERIFY(m_panel->focus());
            m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F6")});
            QVERIFY(m_panel->shows(QStringLiteral("Second")));
        } else if (after == QLatin1String("minimise")) {
            QVERIFY(m_panel->focus());
            m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("shift+F7")});
            QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_panel->bordered() == 0; }));
            const std::uint64_t window = m_panel->windowStartingWith(QStringLiteral("Life Test"));
            Q_UNUSED(window);
            m_desktop.xdotool({QStringLiteral("search"), QStringLiteral("--name"),
                               QStringLiteral("^Life Test$"), QStringLiteral("windowactivate")});
            QVERIFY(m_panel->shows(QStringLiteral("Life Test")));
        }

        // At once: the target moves over the panel's first buttons and comes to the front; then a
        // click on the panel's first button must reach the panel.
        const std::uint64_t panel = m_panel->active();
        QVERIFY(panel != 0);
        const QPoint button = m_panel->buttonCentre(panel, 0);
        m_desktop.xdotool({QStringLiteral("windowmove"), QString::number(m_target->windowId()),
                           QString::number(button.x() - 40), QString::number(button.y() - 40)});
        QVERIFY(activate(m_target->windowId()));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] {
            const std::vector<int> g = m_panel->client(m_target->windowId());
            return g.size() == 4 && QRect(g[0], g[1], g[2], g[3]).contains(button);
        }));
        m_desktop.xdotool(
            {QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y())});
        const std::vector<int> frameAtClick = m_desktop.probe().frameGeometry(m_panel->active());
        m_desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        if (!m_target->waitForText(expected) && qEnvironmentVariableIsSet("SHOT"))
            m_desktop.run(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), qEnvironmentVariable("SHOT")});
        QVERIFY2(m_target->waitForText(expected),
                 qPrintable(QStringLiteral(
                                "text \"%1\", %2 clicks in the target; button at %3,%4, panel %5 at %6,%7")
                                .arg(m_target->text())
                                .arg(m_target->log().mouse().size())
                                .arg(button.x())
                                .arg(button.y())
                                .arg(m_panel->active())
                                .arg(frameAtClick.size() == 4 ? frameAtClick[0] : -1)
                                .arg(frameAtClick.size() == 4 ? frameAtClick[1] : -1)));
        QVERIFY(m_target->log().mouse().empty()); // the click went to the panel, not to the target
    }

    // ---------------------------------------------------------------- Control held in the target

    void controlHeldInTheTargetWaitsForItsRelease() {
        m_target = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Control Target"), false,
                                                 QStringLiteral("400x300+60+60"));
        QVERIFY(m_target->ready());
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixture());
        QVERIFY(m_panel->shows(QStringLiteral("Life Test")));
        QVERIFY(activate(m_target->windowId()));
        m_desktop.xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")});
        QVERIFY(m_panel->clickButton(2));
        // Nothing arrives while Control is down.
        QVERIFY(e2e::VirtualDesktop::holdsFor([&] { return m_target->text().isEmpty(); }, 700));
        for (const e2e::TargetKeyEvent& key : m_target->log().keys())
            QVERIFY2(key.qtKey == Qt::Key_Control, qPrintable(key.text));
        m_desktop.xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")});
        QVERIFY2(m_target->waitForText(QStringLiteral("hello\n")), qPrintable(m_target->text()));
        for (const e2e::TargetKeyEvent& key : m_target->log().keys())
            if (key.qtKey != Qt::Key_Control)
                QVERIFY2(key.modifiers == QLatin1String("-"), qPrintable(key.modifiers));
    }

    // ---------------------------------------------------------------- tool tips

    void toolTipsShowWhileAnotherWindowIsActive() {
        m_target = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Tip Target"), false,
                                                 QStringLiteral("400x300+700+60"));
        QVERIFY(m_target->ready());
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixture());
        QVERIFY(m_panel->shows(QStringLiteral("Life Test")));
        QVERIFY(activate(m_target->windowId()));
        const std::vector<std::uint64_t> before = m_desktop.probe().windowsOfClass("plinkerpad");
        const QPoint tip = m_panel->buttonCentre(m_panel->bordered(), 3);
        m_desktop.xdotool(
            {QStringLiteral("mousemove"), QString::number(tip.x() - 2), QString::number(tip.y())});
        m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(tip.x()), QString::number(tip.y())});
        QVERIFY2(
            e2e::VirtualDesktop::waitUntil(
                [&] { return m_desktop.probe().windowsOfClass("plinkerpad").size() > before.size(); }, 5000),
            "no tool tip");
        QCOMPARE(e2e::activeWindow(m_desktop), m_target->windowId());
    }

    // ---------------------------------------------------------------- places

    void theSamePlaceFieldsGiveTheSamePlace() {
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixture());
        QVERIFY(m_panel->shows(QStringLiteral("Life Test")));
        const QPoint first = m_panel->framePlace(m_panel->bordered());
        QVERIFY(m_panel->focus());
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F6")});
        QVERIFY(m_panel->shows(QStringLiteral("Second")));
        QVERIFY2(
            e2e::VirtualDesktop::waitUntil([&] { return m_panel->framePlace(m_panel->bordered()) == first; }),
            qPrintable(QStringLiteral("%1,%2 then %3,%4")
                           .arg(first.x())
                           .arg(first.y())
                           .arg(m_panel->framePlace(m_panel->bordered()).x())
                           .arg(m_panel->framePlace(m_panel->bordered()).y())));
    }

    void theCodePromptStandsBesideThePanelByItsFrame() {
        m_target = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Code Target"), false,
                                                 QStringLiteral("400x300+700+60"));
        QVERIFY(m_target->ready());
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixture());
        QVERIFY(m_panel->shows(QStringLiteral("Life Test")));
        const QPoint panel = m_panel->framePlace(m_panel->bordered());
        QVERIFY(activate(m_target->windowId()));
        QVERIFY(m_panel->clickButton(4));
        std::uint64_t prompt = 0;
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return (prompt = m_panel->windowStartingWith(QStringLiteral("Code"))) != 0; }));
        // 200 twips (13 pixels) right of and below the panel's frame: the prompt's frame, not its client.
        const QPoint expected = panel + QPoint(13, 13);
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return m_panel->framePlace(prompt) == expected; }),
                 qPrintable(QStringLiteral("%1,%2, not %3,%4")
                                .arg(m_panel->framePlace(prompt).x())
                                .arg(m_panel->framePlace(prompt).y())
                                .arg(expected.x())
                                .arg(expected.y())));
        m_desktop.xdotool({QStringLiteral("type"), QStringLiteral("65")});
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QVERIFY2(m_target->waitForText(QStringLiteral("A")), qPrintable(m_target->text()));
    }

    void theAutomaticHideBringsThePanelBackInPlace() {
        store::AppState state = fixture();
        state.store.preferences.autoHide = 1;
        m_target = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Place Target"), false,
                                                 QStringLiteral("400x300+700+60"));
        QVERIFY(m_target->ready());
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, state);
        QVERIFY(m_panel->shows(QStringLiteral("Life Test")));
        const QPoint place = m_panel->framePlace(m_panel->bordered());
        for (int round = 0; round < 3; ++round) {
            e2e::Target other(m_desktop, QStringLiteral("Unnamed window"), false,
                              QStringLiteral("300x200+60+60"));
            QVERIFY(other.ready());
            QVERIFY(activate(other.windowId()));
            QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_panel->bordered() == 0; }));
            // The target in front brings the panel back, and keeps the focus.
            QVERIFY(activate(m_target->windowId()));
            QVERIFY(m_panel->shows(QStringLiteral("Life Test")));
            QVERIFY2(e2e::VirtualDesktop::waitUntil(
                         [&] { return m_panel->framePlace(m_panel->bordered()) == place; }),
                     qPrintable(QStringLiteral("round %1: %2,%3, not %4,%5")
                                    .arg(round)
                                    .arg(m_panel->framePlace(m_panel->bordered()).x())
                                    .arg(m_panel->framePlace(m_panel->bordered()).y())
                                    .arg(place.x())
                                    .arg(place.y())));
        }
    }

    void theBorderlessWidthStaysAfterAProfileSwitch() {
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixture());
        QVERIFY(m_panel->shows(QStringLiteral("Life Test")));
        QVERIFY(m_panel->clickButton(1));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_panel->borderless() != 0; }));
        const int width = m_panel->client(m_panel->borderless())[2];
        // F6 on the borderless panel: the same 5-column profile, laid out again.
        m_desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                           QString::number(m_panel->borderless())});
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F6")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] {
            const std::uint64_t b = m_panel->borderless();
            return b != 0 && m_panel->client(b).size() == 4 && m_panel->bordered() == 0 &&
                   m_panel->caption(b).startsWith(QStringLiteral("Plinkerpad"));
        }));
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return m_panel->client(m_panel->borderless())[2] == width; }));
    }

private:
    /// Activates `window`; true once the window manager announces it as the active window.
    [[nodiscard]] bool activate(std::uint64_t window) {
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(window)});
        return e2e::VirtualDesktop::waitUntil([&] { return e2e::activeWindow(m_desktop) == window; });
    }
    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<e2e::Target> m_target;
    std::unique_ptr<e2e::RunningPanel> m_panel;
};

PLINKERPAD_E2E_MAIN(tst_PanelLife)
#include "tst_panel_life.moc"
