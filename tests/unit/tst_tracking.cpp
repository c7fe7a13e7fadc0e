// The tracking tick against an in-memory desktop and a small panel host: the foreground history, the
// title test with its filters, the automatic switch and hide, position memory and the suspensions.

#include "desktop/fake/fakedesktop.h"
#include "panel/tracking.h"

#include <QTest>

#include <map>

namespace {

class HostStub : public panel::TrackingHost {
public:
    explicit HostStub(store::AppState& state) : m_state(state) {}

    bool visible = true;
    bool minimised = false;
    QString caption = QStringLiteral("Main");
    QPointF topLeft{1500, 9000};
    bool hideFails = false;
    int layOuts = 0;
    int hides = 0;
    int shows = 0;
    int clipSteps = 0;

    bool panelVisible() override { return visible; }
    bool panelMinimised() override { return minimised; }
    QString panelCaption() override { return caption; }
    desktop::WindowId panelId = 0;
    bool isOwnWindow(desktop::WindowId w) override { return w == panelId; }
    void showBorderedPanel() override {
        ++shows;
        visible = true;
    }
    void layOut() override {
        ++layOuts;
        caption = m_state.store.profile(m_state.currentProfile).name;
    }
    void autoHidePanel() override {
        if (hideFails) throw desktop::Failure(QStringLiteral("cannot hide"));
        ++hides;
        visible = false;
    }
    QPointF panelTopLeftTwips() override { return topLeft; }
    void clipHistoryStep() override { ++clipSteps; }

private:
    store::AppState& m_state;
};

/// The fake desktop with a title serial that, when asked to, changes only when a title or the
/// foreground changes (as the X11 back end's does), a count of title reads, and a failing foreground.
class TrackingDesktop : public desktop::FakeDesktop {
public:
    bool eventDrivenTitles = false;
    bool throwOnForeground = false;
    int titleReads = 0;

    void changeTitle(desktop::WindowId w, const QString& title) {
        setTitle(w, title);
        ++m_serial;
    }
    void bringToFront(desktop::WindowId w) {
        setForeground(w);
        ++m_serial;
    }
    desktop::WindowId foregroundWindow() override {
        if (throwOnForeground) throw desktop::Failure(QStringLiteral("no display"));
        return FakeDesktop::foregroundWindow();
    }
    QString windowTitle(desktop::WindowId w) override {
        ++titleReads;
        return FakeDesktop::windowTitle(w);
    }
    std::uint64_t titleSerial() override { return eventDrivenTitles ? m_serial : ++m_serial; }

private:
    std::uint64_t m_serial = 1;
};

struct Rig {
    store::AppState state;
    TrackingDesktop desktop;
    std::map<int, desktop::WindowId> ids;
    HostStub host{state};
    panel::PanelState panel;
    panel::Tracker tracker{state, panel, desktop, desktop, host};

    Rig() {
        for (int p = 0; p < store::kProfileCount; ++p)
            state.store.profile(p).name = QStringLiteral("Profile %1").arg(p + 1);
        host.caption = state.store.profile(0).name;
        state.store.preferences.autoSwitch = 1;
    }
    /// The fake's window for the test's window number `n` (made on first use).
    desktop::WindowId id(int n) {
        auto it = ids.find(n);
        if (it == ids.end()) it = ids.emplace(n, desktop.addWindow(QString())).first;
        return it->second;
    }
    /// Brings window `n` with `title` to the front and runs one tick.
    void front(int n, const QString& title) {
        desktop.changeTitle(id(n), title);
        desktop.bringToFront(id(n));
        tracker.tick();
    }
};

} // namespace

class tst_tracking : public QObject {
    Q_OBJECT
private slots:
    void historyKeepsTenDistinctWindowsNewestFirst() {
        Rig rig;
        rig.state.store.preferences.autoSwitch = 0;
        for (int w = 1; w <= 12; ++w) {
            rig.front(w, QStringLiteral("w%1").arg(w));
            rig.tracker.tick(); // the same window again does not enter twice
        }
        for (std::size_t i = 0; i < 10; ++i)
            QCOMPARE(rig.state.windowHistory[i], rig.id(12 - static_cast<int>(i)));
        QCOMPARE(rig.host.clipSteps, 24); // the clip-history step runs first in every tick
    }

    void historyTakesTheNoWindowStateToo() {
        Rig rig;
        rig.front(7, QStringLiteral("x"));
        rig.desktop.bringToFront(0);
        rig.tracker.tick();
        QCOMPARE(rig.state.windowHistory[0], 0u);
        QCOMPARE(rig.state.windowHistory[1], rig.id(7));
    }

    void firstProfileInOrderWins() {
        Rig rig;
        rig.state.store.profile(2).autoSwitchTitles[1] = QStringLiteral("Editor");
        rig.state.store.profile(5).autoSwitchTitles[0] = QStringLiteral("Invoice");
        rig.front(10, QStringLiteral("Invoice.txt - Editor"));
        QCOMPARE(rig.state.currentProfile, 2);
        QCOMPARE(rig.host.layOuts, 1);
        QCOMPARE(rig.tracker.state().lastTitle, QStringLiteral("Invoice.txt - Editor"));
    }

    void fragmentsAreCaseSensitiveSubstrings_data() {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("switches");
        QTest::newRow("lower case fragment") << "editor"
                                             << "Invoice.txt - Editor" << false;
        QTest::newRow("inside the title") << "ice.t"
                                          << "Invoice.txt - Editor" << true;
        QTest::newRow("blank matches a blank") << " "
                                               << "Invoice.txt - Editor" << true;
        QTest::newRow("blank needs a blank") << " "
                                             << "Invoice.txt" << false;
        QTest::newRow("longer than the title") << "Invoice.txt - Editor!"
                                               << "Invoice.txt - Editor" << false;
    }
    void fragmentsAreCaseSensitiveSubstrings() {
        QFETCH(QString, fragment);
        QFETCH(QString, title);
        QFETCH(bool, switches);
        Rig rig;
        rig.state.store.profile(4).autoSwitchTitles[2] = fragment;
        rig.front(10, title);
        QCOMPARE(rig.state.currentProfile, switches ? 4 : 0);
        QCOMPARE(rig.host.layOuts, switches ? 1 : 0);
    }

    void switchLaysOutAgainOnTheSameProfile() {
        Rig rig;
        rig.state.store.profile(0).autoSwitchTitles[0] = QStringLiteral("Mail");
        rig.front(10, QStringLiteral("Mail - Inbox"));
        rig.front(11, QStringLiteral("Mail - Outbox"));
        QCOMPARE(rig.state.currentProfile, 0);
        QCOMPARE(rig.host.layOuts, 2);
    }

    void sameTitleTwiceIsTestedOnce() {
        Rig rig;
        rig.state.store.profile(3).autoSwitchTitles[0] = QStringLiteral("Terminal");
        rig.front(10, QStringLiteral("Terminal"));
        rig.front(11, QStringLiteral("Terminal"));
        rig.front(10, QStringLiteral("Terminal"));
        QCOMPARE(rig.host.layOuts, 1);
        QCOMPARE(rig.state.windowHistory[0], rig.id(10));
        QCOMPARE(rig.state.windowHistory[1], rig.id(11));
    }

    void emptyProfileNamePassesNoTitle() {
        Rig rig;
        rig.state.store.profile(0).name.clear();
        rig.host.caption.clear();
        rig.state.store.profile(1).autoSwitchTitles[0] = QStringLiteral("Editor");
        rig.tracker.state().lastTitle = QStringLiteral("before");
        rig.front(10, QStringLiteral("Editor"));
        QCOMPARE(rig.state.currentProfile, 0);
        QCOMPARE(rig.host.layOuts, 0);
        QCOMPARE(rig.tracker.state().lastTitle, QStringLiteral("before"));
    }

    void ownWindowsAreIgnored_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("borderlessShown");
        QTest::addColumn<bool>("tested");
        QTest::newRow("bordered panel") << "Profile 1 and more" << false << false;
        QTest::newRow("borderless panel shown") << "Plinkerpad NoBorderStyle" << true << false;
        QTest::newRow("borderless caption, panel not shown") << "Plinkerpad NoBorderStyle" << false << true;
        QTest::newRow("image memory") << "Image Memory [F9]" << false << false;
        QTest::newRow("clip history") << "Clip History [SH+F9] - 3 entries" << false << false;
        QTest::newRow("empty title") << "" << false << false;
    }
    void ownWindowsAreIgnored() {
        QFETCH(QString, title);
        QFETCH(bool, borderlessShown);
        QFETCH(bool, tested);
        Rig rig;
        rig.state.borderlessShown = borderlessShown;
        rig.state.store.preferences.autoHide = 1;
        rig.front(10, title);
        QCOMPARE(rig.tracker.state().lastTitle, tested ? title : QString());
        QCOMPARE(rig.host.hides, tested ? 1 : 0);
    }

    void panelWindowItselfIsNeverTested() {
        Rig rig;
        rig.state.store.preferences.autoHide = 1;
        rig.host.panelId = rig.id(1);
        // The desktop still reports an older caption of the panel (hover text), which names nothing.
        rig.front(1, QStringLiteral("Copy the line"));
        QCOMPARE(rig.host.hides, 0);
        QCOMPARE(rig.tracker.state().lastTitle, QString());
        QCOMPARE(rig.state.windowHistory[0], rig.id(1));
    }

    void autoHideThenShowOnAMatch() {
        Rig rig;
        rig.state.store.preferences.autoHide = 1;
        rig.state.store.profile(6).autoSwitchTitles[0] = QStringLiteral("Calc");
        rig.front(10, QStringLiteral("Browser"));
        QCOMPARE(rig.host.hides, 1);
        QVERIFY(rig.tracker.state().autoHidden);
        QVERIFY(!rig.host.visible);

        // Hidden by auto hide, the tick keeps going.
        rig.front(11, QStringLiteral("Calc - 1+1"));
        QCOMPARE(rig.host.shows, 1);
        QVERIFY(rig.host.visible);
        QVERIFY(!rig.tracker.state().autoHidden);
        QCOMPARE(rig.state.currentProfile, 6);
        QCOMPARE(rig.host.layOuts, 1);
    }

    void autoHideNeedsAutoSwitch() {
        Rig rig;
        rig.state.store.preferences.autoSwitch = 0;
        rig.state.store.preferences.autoHide = 1;
        rig.front(10, QStringLiteral("Browser"));
        QCOMPARE(rig.host.hides, 0);
        QVERIFY(!rig.tracker.state().autoHidden);
        QCOMPARE(rig.state.windowHistory[0], rig.id(10));
    }

    void failedHideClearsAutoHidden() {
        Rig rig;
        rig.state.store.preferences.autoHide = 1;
        rig.host.hideFails = true;
        rig.front(10, QStringLiteral("Browser"));
        QVERIFY(!rig.tracker.state().autoHidden);
        QCOMPARE(rig.tracker.state().lastTitle, QStringLiteral("Browser"));
    }

    void suspendedTitleTestKeepsHistory_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("freeze on screen") << 0;
        QTest::newRow("freeze in tray") << 1;
        QTest::newRow("edge hidden") << 2;
        QTest::newRow("keys editor open") << 3;
    }
    void suspendedTitleTestKeepsHistory() {
        QFETCH(int, which);
        Rig rig;
        rig.state.store.preferences.autoHide = 1;
        rig.state.store.profile(1).autoSwitchTitles[0] = QStringLiteral("Editor");
        bool* flags[] = {&rig.panel.freezeOnScreen, &rig.panel.freezeInTray, &rig.panel.edgeHidden,
                         &rig.state.keysEditActive};
        *flags[which] = true;
        rig.front(10, QStringLiteral("Editor"));
        rig.front(11, QStringLiteral("Browser"));
        QCOMPARE(rig.state.currentProfile, 0);
        QCOMPARE(rig.host.layOuts + rig.host.hides, 0);
        QCOMPARE(rig.state.windowHistory[0], rig.id(11));
        QCOMPARE(rig.state.windowHistory[1], rig.id(10));

        // Once nothing suspends it, the title seen now is tested.
        *flags[which] = false;
        rig.front(10, QStringLiteral("Editor"));
        QCOMPARE(rig.state.currentProfile, 1);
    }

    void pausedWhileHiddenOrMinimised_data() {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<int>("autoHide");
        QTest::addColumn<bool>("tracks");
        QTest::newRow("hidden") << false << false << 0 << false;
        QTest::newRow("hidden, auto hide on") << false << false << 1 << true;
        QTest::newRow("minimised") << true << true << 0 << false;
        QTest::newRow("minimised, auto hide on") << true << true << 1 << false;
        QTest::newRow("shown") << true << false << 0 << true;
    }
    void pausedWhileHiddenOrMinimised() {
        QFETCH(bool, visible);
        QFETCH(bool, minimised);
        QFETCH(int, autoHide);
        QFETCH(bool, tracks);
        Rig rig;
        rig.state.store.preferences.autoHide = autoHide;
        rig.tracker.state().lastTitle = QStringLiteral("old");
        rig.tracker.state().autoHidden = true;
        rig.host.visible = visible;
        rig.host.minimised = minimised;
        rig.desktop.bringToFront(rig.id(10));
        rig.tracker.tick();
        QCOMPARE(rig.state.windowHistory[0], tracks ? rig.id(10) : 0u);
        if (!tracks) {
            QCOMPARE(rig.tracker.state().lastTitle, QString());
            QVERIFY(!rig.tracker.state().autoHidden);
        }
    }

    void titleSeenAgainAfterAPause() {
        Rig rig;
        rig.state.store.profile(2).autoSwitchTitles[0] = QStringLiteral("Editor");
        rig.front(10, QStringLiteral("Editor"));
        QCOMPARE(rig.host.layOuts, 1);
        rig.host.visible = false; // hidden by hand: lastTitle is forgotten
        rig.tracker.tick();
        rig.host.visible = true;
        rig.tracker.tick();
        QCOMPARE(rig.host.layOuts, 2);
    }

    void positionMemory_data() {
        QTest::addColumn<double>("top");
        QTest::addColumn<bool>("borderless");
        QTest::addColumn<int>("followPointer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("on screen") << 9000.4 << false << 0 << true;
        QTest::newRow("below the screen") << 11520.0 << false << 0 << false;
        QTest::newRow("borderless in use") << 9000.0 << true << 0 << false;
        QTest::newRow("follows the pointer") << 9000.0 << false << 1 << false;
    }
    void positionMemory() {
        QFETCH(double, top);
        QFETCH(bool, borderless);
        QFETCH(int, followPointer);
        QFETCH(bool, kept);
        Rig rig;
        rig.state.currentProfile = 3;
        rig.state.borderlessShown = borderless;
        rig.state.store.mouseHide.followPointer = followPointer;
        rig.host.topLeft = QPointF(-1499.6, top);
        rig.tracker.tick();
        const panel::RecentPosition place = rig.tracker.state().recentPosition[3];
        QCOMPARE(place.top, static_cast<std::int16_t>(kept ? 9000 : 0));
        QCOMPARE(place.left, static_cast<std::int16_t>(kept ? -1500 : 0));
    }

    void failingForegroundSkipsOnlyItsSteps() {
        Rig rig;
        rig.desktop.throwOnForeground = true;
        rig.tracker.tick();
        QCOMPARE(rig.state.windowHistory[0], 0u);
        QCOMPARE(rig.tracker.state().recentPosition[0].top, static_cast<std::int16_t>(9000));
    }

    void titleReadOnlyWhenItMayHaveChanged() {
        Rig rig;
        rig.desktop.eventDrivenTitles = true;
        rig.state.store.profile(8).autoSwitchTitles[0] = QStringLiteral("Mail");
        rig.front(10, QStringLiteral("Browser - News"));
        const int reads = rig.desktop.titleReads;
        for (int i = 0; i < 100; ++i)
            rig.tracker.tick();
        QCOMPARE(rig.desktop.titleReads, reads);

        // The same window changes its title (a browser switching tabs).
        rig.desktop.changeTitle(rig.id(10), QStringLiteral("Browser - Mail"));
        rig.tracker.tick();
        QCOMPARE(rig.state.currentProfile, 8);
        QCOMPARE(rig.desktop.titleReads, reads + 1);
    }

    void rememberedTitleGivesTheFocusBack() {
        Rig rig;
        rig.state.borderlessShown = true;
        rig.front(10, QStringLiteral("Editor"));
        QCOMPARE(rig.tracker.state().rememberedTitle, QStringLiteral("Editor"));
        rig.tracker.w95FocusTick();
        QCOMPARE(rig.desktop.foregroundWindow(), rig.id(10));
        QCOMPARE(rig.tracker.state().rememberedTitle, QString());
        rig.tracker.w95FocusTick(); // an empty title fails; the failure is ignored
        QCOMPARE(rig.desktop.takeJournal(), (QStringList{QStringLiteral("activate \"Editor\""),
                                                         QStringLiteral("activate \"\" failed")}));
    }

    void longTitlesAreSeenTo127Characters() {
        Rig rig;
        rig.state.store.profile(1).autoSwitchTitles[0] = QStringLiteral("END");
        rig.front(10, QString(127, QLatin1Char('a')) + QStringLiteral("END"));
        QCOMPARE(rig.state.currentProfile, 0);
        QCOMPARE(rig.tracker.state().lastTitle.size(), 127);
    }
};

QTEST_GUILESS_MAIN(tst_tracking)
#include "tst_tracking.moc"
