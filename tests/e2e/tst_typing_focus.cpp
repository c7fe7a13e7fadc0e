// Typing goes only into the window it was meant for: a long text of characters on no key is typed,
// and the user moves the focus to another window midway (with xdotool from outside). Typing stops at
// once: the other window gets nothing, the target has exactly the part that the interruption
// reports, a panel click's run ends there, and no key stays down. The program's own windows are
// never typed into, and a click on the panel while it types takes no focus from the target.

#include "apps.h"
#include "e2emain.h"
#include "runningpanel.h"
#include "target.h"
#include "x11probe.h"

#include "desktop/qt/qtdesktop.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

/// 4,000 characters, mostly ideographs, with a digit now and then (a panel's hot key, were it typed
/// into the panel): long enough to be typed for a second.
QString longText() {
    QString text = e2e::cjkText() + e2e::cjkText();
    for (qsizetype i = 37; i < text.size(); i += 97)
        text[i] = u'5';
    return text;
}

const QString kFocusCaption = QStringLiteral("Focus Test");

/// The panel's store: button 1 of profile 1 (the one shown) plays `assign`.
store::AppState panelState(const QString& assign) {
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).name = kFocusCaption;
    state.store.profile(0).isDefault = QStringLiteral("1");
    state.store.button(0, 0).leftAssign = assign;
    return state;
}

/// Starts xdotool with `arguments` after `seconds`, without waiting for it.
QProcess* xdotoolLater(e2e::VirtualDesktop& desktop, double seconds, const QStringList& arguments) {
    QStringList shell{QStringLiteral("-c"), QStringLiteral("sleep %1; exec xdotool \"$@\"").arg(seconds),
                      QStringLiteral("xdotool")};
    return desktop.startProgram(QStringLiteral("sh"), shell + arguments);
}

} // namespace

class tst_TypingFocus : public QObject {
    Q_OBJECT
public:
    explicit tst_TypingFocus(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void cleanup() { QCOMPARE(m_desktop.probe().keysDown(), std::vector<int>{}); }

    void aSwitchToAnotherWindowStopsTheTyping() {
        std::unique_ptr<desktop::QtDesktop> real = desktop::QtDesktop::create();
        QVERIFY(real->hasBackend());
        e2e::Target target(m_desktop, QStringLiteral("Typed into"), false, QStringLiteral("600x400+40+40"));
        e2e::Target other(m_desktop, QStringLiteral("Switched to"), false, QStringLiteral("400x300+700+40"));
        QVERIFY(target.ready() && other.ready());
        E2E_NO_THROW(real->activateApp(QStringLiteral("Typed into")));
        QVERIFY(target.waitInFront());

        const QString text = longText();
        const std::u32string characters = text.toStdU32String();
        // A moment after the typing began the focus moves to the other window, as the window manager
        // moves it on the user's click (which it may act on late while the keymap changes keep it
        // busy: it is left out here).
        QProcess* user =
            xdotoolLater(m_desktop, 0.15, {QStringLiteral("windowfocus"), QString::number(other.windowId())});
        qsizetype typed = -1, total = -1;
        try {
            real->sendKeyString(text, true);
        } catch (const desktop::TypingInterrupted& stop) {
            QCOMPARE(stop.reason(), desktop::TypingInterrupted::Reason::FocusMoved);
            typed = stop.typed();
            total = stop.total();
        }
        QVERIFY(user->waitForFinished(5000));
        m_desktop.stopProgram(user);
        QVERIFY2(typed >= 0, "the typing ended before the focus moved");
        QCOMPARE(total, qsizetype(characters.size()));
        QVERIFY(typed > 0 && typed < total);

        // Exactly what the interruption reports went in, and nothing into the other window.
        const QString expected = QString::fromStdU32String(characters.substr(0, std::size_t(typed)));
        QVERIFY2(target.waitForText(expected), qPrintable(QStringLiteral("%1 of %2 characters arrived")
                                                              .arg(target.text().toStdU32String().size())
                                                              .arg(typed)));
        QVERIFY(e2e::VirtualDesktop::holdsFor([&] { return other.text().isEmpty(); }, 300));
        QVERIFY(other.log().keys().empty());
    }

    void theProgramsOwnWindowsAreNotTypedInto() {
        std::unique_ptr<desktop::QtDesktop> real = desktop::QtDesktop::create();
        QVERIFY(real->hasBackend());
        QLineEdit own;
        own.setWindowTitle(QStringLiteral("An own window"));
        own.show();
        QVERIFY(QTest::qWaitForWindowExposed(&own));
        E2E_NO_THROW(real->activateApp(QStringLiteral("An own window")));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return own.hasFocus(); }));
        try {
            real->sendKeyString(QStringLiteral("abc"), true);
            QFAIL("typed into the program's own window");
        } catch (const desktop::TypingInterrupted& stop) {
            QCOMPARE(stop.reason(), desktop::TypingInterrupted::Reason::OwnWindow);
            QCOMPARE(stop.typed(), 0);
        }
        QVERIFY(e2e::VirtualDesktop::holdsFor([&] { return own.text().isEmpty(); }, 200));
    }

    // A click on the panel's title bar during a run leaves the focus with the target (the panel
    // takes none while a run types): the whole text goes into the target and none of it into the
    // panel, whose digits are its hot keys for the profiles.
    void aClickOnThePanelMidwayTakesNoFocus() {
        const QString text = longText();
        e2e::RunningPanel panel(m_desktop, panelState(e2e::assignOf(text)));
        QVERIFY(panel.shows(kFocusCaption));
        e2e::Target target(m_desktop, QStringLiteral("Panel's target"), false,
                           QStringLiteral("500x300+60+60"));
        QVERIFY(target.ready());
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(target.windowId())});
        QVERIFY(target.waitInFront());

        QVERIFY(panel.clickButton(0));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !target.text().isEmpty(); }, 10000));
        const QPoint frame = panel.framePlace(panel.bordered());
        m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(frame.x() + 30),
                           QString::number(frame.y() + 6), QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY2(
            target.waitForText(text, 20000),
            qPrintable(
                QStringLiteral("%1 of %2 characters arrived").arg(target.text().size()).arg(text.size())));
        QCOMPARE(e2e::activeWindow(m_desktop), target.windowId());
        QCOMPARE(panel.caption(panel.bordered()), kFocusCaption);
    }

    // The user switches to another window while a panel click types a long text: the run ends at
    // once. Nothing reaches the other window, and the rest of the run (the text after a command,
    // for which the runner would bring the target back to the front) is not typed anywhere.
    void aSwitchToAnotherWindowEndsTheRun() {
        // Long enough to be typed for seconds: the switch comes midway however fast the typing is.
        const QString text = longText().repeated(5);
        const QString tail = QStringLiteral("TAIL");
        e2e::RunningPanel panel(m_desktop,
                                panelState(e2e::assignOf(text) + QStringLiteral("{/ME.DELAY 0}") + tail));
        QVERIFY(panel.shows(kFocusCaption));
        e2e::Target target(m_desktop, QStringLiteral("Panel's target"), false,
                           QStringLiteral("500x300+60+60"));
        e2e::Target other(m_desktop, QStringLiteral("Switched to"), false, QStringLiteral("400x300+700+40"));
        QVERIFY(target.ready() && other.ready());
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(target.windowId())});
        QVERIFY(target.waitInFront());

        QVERIFY(panel.clickButton(0));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !target.text().isEmpty(); }, 10000));
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(other.windowId())});
        QVERIFY(other.waitInFront());

        QString got;
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] {
                got = target.text();
                return e2e::VirtualDesktop::holdsFor([&] { return target.text() == got; }, 500);
            },
            20000));
        QVERIFY2(got.size() < text.size(), "the switch came after the typing");
        QVERIFY2(
            text.startsWith(got),
            qPrintable(QStringLiteral("%1 characters arrived, not the text's beginning").arg(got.size())));
        QVERIFY(other.text().isEmpty());
        QVERIFY(other.log().keys().empty());
        QCOMPARE(e2e::activeWindow(m_desktop), other.windowId());
        QCOMPARE(panel.caption(panel.bordered()), kFocusCaption);
    }

private:
    e2e::VirtualDesktop& m_desktop;
};

PLINKERPAD_E2E_MAIN(tst_TypingFocus)
#include "tst_typing_focus.moc"
