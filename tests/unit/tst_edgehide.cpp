// The edge hide's tick (timMousePos) against the fake desktop and a small host: the zones in twips on a
// 1024 x 768 screen, corner-only flags, click confirmation, the toggle pace on the virtual clock and
// after midnight, follow pointer with its clamping, and the guards.

#include "desktop/fake/fakedesktop.h"
#include "panel/edgehide.h"

#include <QTest>

#include <cmath>
#include <vector>

namespace {

class HostStub : public panel::EdgeHideHost {
public:
    explicit HostStub(panel::PanelState& panel) : m_panel(panel) {}

    bool freezeScreenEnabled = true;
    bool freezeTrayEnabled = true;
    bool visible = true;
    int hides = 0;
    int shows = 0;
    int toolMinimises = 0;
    int toolRestores = 0;
    QSizeF outer{3000, 1000};
    bool moved = false;
    double top = -1;
    double left = -1;

    bool freezeOnScreenEnabled() override { return freezeScreenEnabled; }
    bool freezeInTrayEnabled() override { return freezeTrayEnabled; }
    bool activePanelVisible() override { return visible; }
    void edgeHidePanel() override {
        ++hides;
        visible = false;
    }
    void ShowPanel() override {
        ++shows;
        visible = true;
        m_panel.freezeInTray = false;
        m_panel.edgeHidden = false;
    }
    QSizeF panelOuterSizeTwips() override { return outer; }
    void moveActivePanelTwips(double t, double l) override {
        moved = true;
        top = t;
        left = l;
    }
    void minimiseToolWindows() override { ++toolMinimises; }
    void restoreToolWindows() override { ++toolRestores; }

private:
    panel::PanelState& m_panel;
};

struct Rig {
    store::AppState state;
    desktop::FakeDesktop desktop;
    panel::PanelState panel;
    HostStub host{panel};
    panel::EdgeHide edge{state, panel, desktop, desktop, desktop, host};

    Rig() {
        desktop.setScreen({1024, 768}, 15.0);
        desktop.setClock(QDate(2024, 3, 15), 100.0);
        state.store.mouseHide.mouseHideEnabled = 1;
    }
    void pointer(int x, int y) { desktop.setLastMessagePos({x, y}); }
    int toggles() const { return host.hides + host.shows; }
};

const desktop::Size kScreen1024{15360, 11520};

/// The pixel columns (or rows) 0..count-1 whose zone `k` is touched, the other coordinate at `other`.
std::vector<int> touchedAlong(int k, bool columns, int count, int other, double tpp = 15.0,
                              desktop::Size screen = kScreen1024) {
    std::vector<int> touched;
    for (int i = 0; i < count; ++i) {
        const desktop::Point p =
            columns ? panel::pointerTwips(i, other, tpp) : panel::pointerTwips(other, i, tpp);
        if (panel::edgeZoneTouched(k, p.x, p.y, screen)) touched.push_back(i);
    }
    return touched;
}

std::vector<int> range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i)
        r.push_back(i);
    return r;
}

} // namespace

class tst_EdgeHide : public QObject {
    Q_OBJECT
private slots:
    void zonesOnA1024x768Screen() {
        QCOMPARE(touchedAlong(2, true, 1024, 300), range(0, 3));       // left
        QCOMPARE(touchedAlong(3, true, 1024, 300), range(1020, 1023)); // right
        QCOMPARE(touchedAlong(0, false, 768, 500), range(0, 3));       // top
        QCOMPARE(touchedAlong(1, false, 768, 500), range(764, 767));   // bottom
        // The fixed factors, to the nearest twip (a half goes to the even neighbour).
        QCOMPARE(panel::pointerTwips(500, 300), (desktop::Point{7506, 4505}));
    }

    void zonesOnADenseScreen() {
        // 2048 x 1536 pixels at 7.5 twips per pixel is the same 15360 x 11520 twips: the zones stay
        // four pixels of this screen wide instead of growing over half of it.
        QCOMPARE(touchedAlong(3, true, 2048, 600, 7.5), range(2040, 2047));
        QCOMPARE(touchedAlong(2, true, 2048, 600, 7.5), range(0, 6));
    }

    void edgesAndCorners_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("top edge, middle") << 0 << QPoint(500, 1) << true;
        QTest::newRow("top edge, in a corner") << 0 << QPoint(0, 0) << true;
        QTest::newRow("bottom edge") << 1 << QPoint(500, 767) << true;
        QTest::newRow("left edge") << 2 << QPoint(2, 400) << true;
        QTest::newRow("left edge, left of the screen") << 2 << QPoint(-5, 400) << true;
        QTest::newRow("right edge") << 3 << QPoint(1023, 400) << true;
        QTest::newRow("middle of the screen") << 0 << QPoint(500, 400) << false;
        QTest::newRow("top-left corner only: top edge away from it") << 4 << QPoint(500, 0) << false;
        QTest::newRow("top-left corner only: the corner") << 4 << QPoint(1, 2) << true;
        QTest::newRow("top-left corner only: left edge away from it") << 4 << QPoint(0, 400) << false;
        QTest::newRow("top-right corner") << 5 << QPoint(1022, 1) << true;
        QTest::newRow("bottom-left corner") << 6 << QPoint(0, 767) << true;
        QTest::newRow("bottom-right corner") << 7 << QPoint(1023, 767) << true;
        QTest::newRow("bottom-right corner only: bottom-left corner") << 7 << QPoint(0, 767) << false;
    }
    void edgesAndCorners() {
        QFETCH(int, flag);
        QFETCH(QPoint, at);
        QFETCH(bool, toggles);
        Rig rig;
        rig.state.store.mouseHide.hideEdges[static_cast<std::size_t>(flag)] = 1;
        rig.pointer(at.x(), at.y());
        rig.edge.tick();
        QCOMPARE(rig.host.hides, toggles ? 1 : 0);
        QCOMPARE(rig.panel.edgeHidden, toggles);
        QCOMPARE(rig.host.toolMinimises, toggles ? 1 : 0);
        if (toggles) QCOMPARE(rig.panel.lastEdgeToggle, 100);
    }

    void clickConfirmation() {
        Rig rig;
        rig.state.store.mouseHide.hideEdges[2] = 1;
        rig.state.store.mouseHide.clickConfirmation = 1;
        rig.pointer(0, 400);
        rig.edge.tick();
        QCOMPARE(rig.toggles(), 0); // resting in the zone does nothing
        rig.desktop.tapKey(desktop::kVkLeftButton);
        rig.edge.tick();
        QCOMPARE(rig.host.hides, 1); // a click in the zone toggles
        rig.desktop.advance(1.5);
        rig.desktop.tapKey(desktop::kVkLeftButton);
        rig.edge.tick();
        QCOMPARE(rig.host.shows, 1); // and so does the next, the pointer still resting there

        // Without click confirmation the mouse button is never asked, so a press stays visible to the
        // other readers of "pressed since the last query".
        Rig other;
        other.state.store.mouseHide.hideEdges[2] = 1;
        other.pointer(0, 400);
        other.desktop.tapKey(desktop::kVkLeftButton);
        other.edge.tick();
        QCOMPARE(other.host.hides, 1);
        QCOMPARE(other.desktop.isKeyDown(desktop::kVkLeftButton), 1);
    }

    // A pointer resting in a zone toggles the panel once; each new entry toggles it again, but not
    // before more than a second has passed since the last toggle.
    void eachEntryTogglesOnce() {
        Rig rig;
        rig.state.store.mouseHide.hideEdges[4] = 1; // the top-left corner
        rig.pointer(0, 0);
        rig.desktop.setClock(QDate(2024, 3, 15), 100.3);
        for (int n = 0; n < 40; ++n) { // 8 seconds of 200 ms ticks
            rig.edge.tick();
            rig.desktop.advance(0.2);
        }
        QCOMPARE(rig.host.hides, 1);
        QCOMPARE(rig.host.shows, 0);
        QVERIFY(rig.panel.edgeHidden);

        rig.desktop.setClock(QDate(2024, 3, 15), 110.0);
        rig.pointer(500, 400); // out, and in again: shown
        rig.edge.tick();
        rig.pointer(0, 0);
        rig.edge.tick();
        QCOMPARE(rig.host.shows, 1);
        QVERIFY(!rig.panel.edgeHidden);
        QCOMPARE(rig.host.toolRestores, 1);

        // Out and in again at once: the entry waits, in the zone, until more than a second has passed
        // since the last toggle (exactly one second is not yet more), then toggles once.
        rig.pointer(500, 400);
        rig.edge.tick();
        rig.pointer(0, 0);
        rig.desktop.advance(0.5);
        rig.edge.tick();
        QCOMPARE(rig.toggles(), 2);
        rig.desktop.advance(0.5); // lastEdgeToggle + 1 exactly
        rig.edge.tick();
        QCOMPARE(rig.toggles(), 2);
        rig.desktop.advance(0.01);
        rig.edge.tick();
        QCOMPARE(rig.toggles(), 3);
        rig.desktop.advance(3);
        rig.edge.tick();
        QCOMPARE(rig.toggles(), 3);
    }

    void afterMidnight() {
        Rig rig;
        rig.state.store.mouseHide.hideEdges[0] = 1;
        rig.pointer(500, 0);
        rig.desktop.setClock(QDate(2024, 3, 15), 86399.4);
        rig.edge.tick();
        QCOMPARE(rig.panel.lastEdgeToggle, 86399);
        rig.desktop.advance(0.8); // 00:00:00.2 of the next day
        rig.pointer(500, 400);    // away from the edge: the time is taken back all the same
        rig.edge.tick();
        QCOMPARE(rig.panel.lastEdgeToggle, 0);
        rig.pointer(500, 0);
        rig.desktop.advance(0.8); // 1.0: not more than 0 + 1 yet
        rig.edge.tick();
        QCOMPARE(rig.toggles(), 1);
        rig.desktop.advance(0.2);
        rig.edge.tick();
        QCOMPARE(rig.toggles(), 2);
    }

    void followPointer_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("left");
        QTest::newRow("bottom-right corner") << QPoint(1023, 767) << 11520.0 - 1000 << 15360.0 - 3000;
        QTest::newRow("top-left corner") << QPoint(0, 0) << 0.0 << 0.0;
        QTest::newRow("left edge, centred in height") << QPoint(2, 300) << 4505.0 - 500 << 0.0;
    }
    void followPointer() {
        QFETCH(QPoint, at);
        QFETCH(double, top);
        QFETCH(double, left);
        Rig rig;
        rig.state.store.mouseHide.hideEdges = {1, 1, 1, 1, 0, 0, 0, 0};
        rig.state.store.mouseHide.followPointer = 1;
        rig.host.visible = false; // hidden by the edge before
        rig.panel.edgeHidden = true;
        rig.pointer(at.x(), at.y());
        rig.edge.tick();
        QCOMPARE(rig.host.shows, 1);
        QVERIFY(!rig.panel.edgeHidden);
        QVERIFY(rig.host.moved);
        QCOMPARE(rig.host.top, top);
        QCOMPARE(rig.host.left, left);

        // Without followPointer the panel comes back where it was.
        Rig stay;
        stay.state.store.mouseHide.hideEdges[0] = 1;
        stay.host.visible = false;
        stay.pointer(500, 0);
        stay.edge.tick();
        QCOMPARE(stay.host.shows, 1);
        QVERIFY(!stay.host.moved);
    }

    void guards_data() {
        QTest::addColumn<int>("guard");
        QTest::addColumn<bool>("acts");
        QTest::newRow("freeze on screen, entry enabled") << 0 << false;
        QTest::newRow("freeze on screen, entry disabled") << 1 << true;
        QTest::newRow("freeze in systray, entry enabled") << 2 << false;
        QTest::newRow("freeze in systray, entry disabled") << 3 << true;
        QTest::newRow("hideLock") << 4 << false;
        QTest::newRow("dialogOpen (Preferences open)") << 5 << false;
    }
    void guards() {
        QFETCH(int, guard);
        QFETCH(bool, acts);
        Rig rig;
        rig.state.store.mouseHide.hideEdges[0] = 1;
        rig.pointer(500, 0);
        switch (guard) {
        case 0:
        case 1:
            rig.panel.freezeOnScreen = true;
            rig.host.freezeScreenEnabled = guard == 0;
            break;
        case 2:
        case 3:
            rig.panel.freezeInTray = true;
            rig.host.freezeTrayEnabled = guard == 2;
            break;
        case 4:
            rig.state.hideLock = true;
            break;
        case 5:
            rig.state.dialogOpen = true;
            break;
        }
        rig.edge.tick();
        QCOMPARE(rig.toggles(), acts ? 1 : 0);
        QCOMPARE(rig.panel.lastEdgeToggle, acts ? 100 : 0);
    }
};

QTEST_GUILESS_MAIN(tst_EdgeHide)
#include "tst_edgehide.moc"
