// The real panel at device pixel ratio 2 on the virtual display (96 dots per inch): under
// QT_SCALE_FACTOR=2 it is twice the screen pixels of its size at ratio 1 (twips follow the logical
// resolution), painted as at ratio 1 with every pixel doubled (lines and borders sharp), and its
// tray icon is drawn for the size it has. Keys Edit, taller than the screen at that ratio, opens with
// a height that fits, wholly on the screen.

#include "e2emain.h"
#include "panellook.h"
#include "runningpanel.h"

#include <QTest>

#include <optional>

class tst_HiDpiE2e : public QObject {
    Q_OBJECT
public:
    explicit tst_HiDpiE2e(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void underScaleFactorTwoThePanelIsTwiceThePixels() {
        const store::AppState state = e2e::densePanelProfiles();
        e2e::PanelLook one;
        e2e::PanelLook two;
        QVERIFY(e2e::lookAtPanel(m_desktop, state, QStringLiteral("Dense"), {{"QT_SCALE_FACTOR", ""}}, one));
        QCOMPARE(one.client, e2e::clientPixels(state, 15));
        QVERIFY(e2e::lookAtPanel(m_desktop, state, QStringLiteral("Dense"), {{"QT_SCALE_FACTOR", "2"}}, two));
        QCOMPARE(two.client, e2e::clientPixels(state, 7.5));
        QVERIFY(two.picture == e2e::scaledUp(one.picture, 2));
        // The tray host gives the icon as many screen pixels in height (trayer keeps the width Qt
        // asks for, twice as wide); the icon fills its height with the picture drawn for that size,
        // the very picture of ratio 1, not a smaller one stretched.
        QCOMPARE(two.tray.height(), one.tray.height());
        bool same = false;
        for (int x = 0; x + one.tray.width() <= two.tray.width() && !same; ++x)
            same = two.tray.copy(x, 0, one.tray.width(), one.tray.height()) == one.tray;
        QVERIFY(same);
    }

    void underScaleFactorTwoKeysEditFitsTheScreen() {
        store::AppState state = e2e::densePanelProfiles();
        std::optional<e2e::RunningPanel> panel;
        qputenv("QT_SCALE_FACTOR", "2");
        panel.emplace(m_desktop, state);
        qunsetenv("QT_SCALE_FACTOR");
        QVERIFY(panel->shows(QStringLiteral("Dense")));
        QVERIFY(panel->focus());
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F3")});
        std::uint64_t editor = 0;
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return (editor = panel->windowStartingWith(QStringLiteral("Keys Edit [F3]"))) != 0; }));
        QString where;
        QVERIFY2(panel->staysFramedOnScreen(
                     editor, QSize(m_desktop.options().width, m_desktop.options().height), &where),
                 qPrintable(where));
    }

private:
    e2e::VirtualDesktop& m_desktop;
};

PLINKERPAD_E2E_MAIN(tst_HiDpiE2e)
#include "tst_hidpi.moc"
