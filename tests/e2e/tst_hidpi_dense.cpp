// The real panel on a screen of 192 dots per inch (Xvfb -dpi 192: the screen's size in millimetres
// says so, and no desktop setting tells Qt): the program follows the density, its panel twice the
// screen pixels of its twips at 96 and painted as there with every pixel doubled. A scale the user
// chose (QT_SCALE_FACTOR) wins, and a density the desktop sets (Xft.dpi), which Qt follows itself,
// is not followed twice. A click on the dense panel types into the window in front.

#include "e2emain.h"
#include "panellook.h"
#include "target.h"

#include <QTest>

class tst_HiDpiDense : public QObject {
    Q_OBJECT
public:
    explicit tst_HiDpiDense(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void thePanelFollowsTheScreensDensity() {
        const store::AppState state = e2e::densePanelProfiles();
        e2e::PanelLook chosen;
        e2e::PanelLook dense;
        // The user's own scale of 1: the panel at 15 twips to the screen pixel, as at 96.
        QVERIFY(
            e2e::lookAtPanel(m_desktop, state, QStringLiteral("Dense"), {{"QT_SCALE_FACTOR", "1"}}, chosen));
        QCOMPARE(chosen.client, e2e::clientPixels(state, 15));
        QVERIFY(
            e2e::lookAtPanel(m_desktop, state, QStringLiteral("Dense"), {{"QT_SCALE_FACTOR", ""}}, dense));
        QCOMPARE(dense.client, e2e::clientPixels(state, 7.5));
        QVERIFY(dense.picture == e2e::scaledUp(chosen.picture, 2));
    }

    void aDensityTheDesktopSetsIsFollowedOnce() {
        const store::AppState state = e2e::densePanelProfiles();
        QVERIFY(setResources("Xft.dpi:\t192\n"));
        e2e::PanelLook look;
        const bool looked =
            e2e::lookAtPanel(m_desktop, state, QStringLiteral("Dense"), {{"QT_SCALE_FACTOR", ""}}, look);
        QVERIFY(setResources({}));
        QVERIFY(looked);
        QCOMPARE(look.client, e2e::clientPixels(state, 7.5));
    }

    void aClickOnTheDensePanelTypesIntoTheWindowInFront() {
        // Profile 2 comes up in front of the target: then the tracking has seen the target in front.
        store::AppState state = e2e::densePanelProfiles();
        state.store.preferences.autoSwitch = 1;
        state.store.profile(1).name = QStringLiteral("Second");
        state.store.profile(1).autoSwitchTitles[0] = QStringLiteral("SharpTarget");
        state.store.button(1, 27).leftAssign = QStringLiteral("sharp");
        e2e::RunningPanel panel(m_desktop, state);
        QVERIFY(panel.shows(QStringLiteral("Dense")));
        e2e::Target target(m_desktop, QStringLiteral("SharpTarget"), false, QStringLiteral("500x300+60+60"));
        QVERIFY(target.ready());
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(target.windowId())});
        QVERIFY(target.waitActive());
        QVERIFY(panel.shows(QStringLiteral("Second")));
        QVERIFY(panel.clickButton(27));
        QVERIFY2(target.waitForText(QStringLiteral("sharp")), qPrintable(target.text()));
    }

private:
    /// The root window's resources (as xrdb leaves them); none for an empty text.
    bool setResources(const QByteArray& resources) {
        const QStringList arguments = resources.isEmpty()
                                          ? QStringList{QStringLiteral("-root"), QStringLiteral("-remove"),
                                                        QStringLiteral("RESOURCE_MANAGER")}
                                          : QStringList{QStringLiteral("-root"),
                                                        QStringLiteral("-f"),
                                                        QStringLiteral("RESOURCE_MANAGER"),
                                                        QStringLiteral("8s"),
                                                        QStringLiteral("-set"),
                                                        QStringLiteral("RESOURCE_MANAGER"),
                                                        QString::fromLatin1(resources)};
        const e2e::VirtualDesktop::Result r = m_desktop.run(QStringLiteral("xprop"), arguments);
        return r.finished && r.exitCode == 0 &&
               m_desktop.probe().rootHasProperty("RESOURCE_MANAGER") == !resources.isEmpty();
    }

    e2e::VirtualDesktop& m_desktop;
};

PLINKERPAD_E2E_MAIN_WITH(tst_HiDpiDense, {.dpi = 192})
#include "tst_hidpi_dense.moc"
