// The window modes of the panel (offscreen): border off and on with the places kept, hide, minimise
// and open of the active panel window, the tray icon and its messages, the panel without a tray, the
// freeze entries, "Hide after a Button-Click", the borderless panel's timCheckState, the edge hide on
// the real windows, the close button and the unload step.

#include "panelrig.h"

#include "dialogs/frmstop.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>

using guitest::PanelRig;

namespace {

QPoint place(QWidget& window) {
    return window.pos();
}

} // namespace

class tst_PanelModes : public QObject {
    Q_OBJECT
private slots:
    void borderOffAndOnKeepThePlace() {
        PanelRig rig;
        QVERIFY(rig.start());
        const QPoint at = place(rig.w());
        QCOMPARE(at, QPoint(100, 585));

        rig.chooseFromMenu(assign::MenuMode(0), QStringLiteral("mnuBorderOff"));
        QCOMPARE(rig.state.borderState, 1);
        QVERIFY(rig.state.borderlessShown);
        QVERIFY(rig.borderless().isVisible());
        QCOMPARE(place(rig.borderless()), at);
        QCOMPARE(rig.w().y(), 768); // the bordered window waits below the screen, unmapped
        QVERIFY(rig.w().parked());
        QVERIFY(!rig.w().isVisible());
        QVERIFY(rig.c().modes().panelVisible());

        // The borderless panel is moved; "Border off" again brings the bordered one to that place.
        rig.borderless().move(at + QPoint(40, -25));
        rig.chooseFromMenu(assign::MenuMode(3), QStringLiteral("mnuBorderOff"));
        QCOMPARE(rig.state.borderState, 0);
        QVERIFY(!rig.state.borderlessShown);
        QVERIFY(!rig.borderless().isVisible());
        QCOMPARE(place(rig.w()), at + QPoint(40, -25));

        // And once more round: the place stays.
        rig.chooseFromMenu(assign::MenuMode(0), QStringLiteral("mnuBorderOff"));
        rig.chooseFromMenu(assign::MenuMode(0), QStringLiteral("mnuBorderOff"));
        QCOMPARE(place(rig.w()), at + QPoint(40, -25));
    }

    // Closing the borderless window itself (the task switcher's close) must not lose the panel: the
    // bordered one comes back at its place.
    void closingTheBorderlessWindowBringsTheBorderBack() {
        PanelRig rig;
        QVERIFY(rig.start());
        rig.chooseFromMenu(assign::MenuMode(0), QStringLiteral("mnuBorderOff"));
        rig.borderless().move(220, 300);
        QVERIFY(guitest::userClose(rig.borderless()));
        QVERIFY(!rig.state.borderlessShown);
        QCOMPARE(rig.state.borderState, 0);
        QVERIFY(rig.w().isVisible());
        QVERIFY(!rig.w().parked());
        QCOMPARE(place(rig.w()), QPoint(220, 300));
    }

    void borderlessHiddenComesBackWhereItWas() {
        PanelRig rig;
        QVERIFY(rig.start());
        rig.state.borderState = 1;
        rig.c().modes().SwitchBorder();
        rig.borderless().move(300, 200);
        rig.chooseFromMenu(assign::MenuMode(3), QStringLiteral("mnuHide"));
        QVERIFY(!rig.borderless().isVisible());
        QVERIFY(rig.c().modes().panelVisible()); // below the screen: the tracking goes on
        rig.desktop.trayMessage(desktop::TrayEvent::LeftDoubleClick);
        QVERIFY(rig.borderless().isVisible());
        QCOMPARE(place(rig.borderless()), QPoint(300, 200));
        QVERIFY(rig.state.borderlessShown);
    }

    void minimiseAndOpen() {
        PanelRig rig;
        QVERIFY(rig.start());
        rig.chooseFromMenu(assign::MenuMode(3), QStringLiteral("mnuMinimize"));
        QVERIFY(rig.w().isMinimized());
        rig.chooseFromMenu(assign::MenuMode(3), QStringLiteral("mnuOpen"));
        QVERIFY(!rig.w().isMinimized());
        QVERIFY(rig.w().isVisible());

        // The borderless panel minimised (as through the task switcher): timCheckState carries the
        // state over to the bordered window, which the tracking and the menu look at.
        rig.state.borderState = 1;
        rig.c().modes().SwitchBorder();
        QCOMPARE(rig.borderless().findChild<QTimer*>("timCheckState")->interval(), 500);
        QVERIFY(rig.borderless().findChild<QTimer*>("timCheckState")->isActive());
        rig.borderless().showMinimized();
        QTRY_VERIFY(rig.w().isMinimized());
        rig.borderless().showNormal();
        QTRY_VERIFY(!rig.w().isMinimized());
        QVERIFY(rig.c().modes().panelVisible());
        QVERIFY(!rig.w().isVisible());
        rig.state.borderState = 0;
        rig.c().modes().SwitchBorder();
        QVERIFY(!rig.borderless().findChild<QTimer*>("timCheckState")->isActive());
    }

    void trayIcon() {
        PanelRig rig;
        QVERIFY(rig.start());
        QVERIFY(rig.desktop.trayShown());
        QCOMPARE(rig.desktop.trayTip(), QStringLiteral("Plinkerpad"));
        QCOMPARE(rig.journalCount(QStringLiteral("tray add \"Plinkerpad\"")), 1);

        // Right button while the panel is visible: the whole menu.
        rig.desktop.trayMessage(desktop::TrayEvent::RightButtonDown);
        QCOMPARE(rig.menus, 1);
        QCOMPARE(rig.shown.size(), 30);

        // Hidden: a double click shows it; the right button shows it too, and no menu opens.
        rig.c().modes().hidePanel();
        QVERIFY(!rig.w().isVisible());
        rig.desktop.trayMessage(desktop::TrayEvent::LeftDoubleClick);
        QVERIFY(rig.w().isVisible());
        rig.c().modes().hidePanel();
        rig.desktop.trayMessage(desktop::TrayEvent::RightButtonDown);
        QVERIFY(rig.w().isVisible());
        QCOMPARE(rig.menus, 1);

        // While hideLock is set the icon does not react.
        rig.state.hideLock = true;
        rig.c().modes().hidePanel();
        rig.desktop.trayMessage(desktop::TrayEvent::LeftDoubleClick);
        rig.desktop.trayMessage(desktop::TrayEvent::RightButtonDown);
        QVERIFY(!rig.w().isVisible());
        QCOMPARE(rig.menus, 1);
        rig.state.hideLock = false;
        rig.desktop.trayMessage(desktop::TrayEvent::LeftDoubleClick);
        QVERIFY(rig.w().isVisible());
        QVERIFY(!rig.w().isMinimized());
    }

    void startHiddenWithoutBorder() {
        PanelRig rig;
        rig.state.store.preferences.startMode = 2;
        rig.state.store.preferences.startBorderless = 1;
        QVERIFY(rig.start());
        QVERIFY(rig.state.borderlessShown);
        QVERIFY(!rig.borderless().isVisible());
        rig.desktop.trayMessage(desktop::TrayEvent::LeftDoubleClick);
        QVERIFY(rig.borderless().isVisible());
        QCOMPARE(place(rig.borderless()), QPoint(100, 585));
        QCOMPARE(rig.w().y(), 768);
    }

    void withoutATrayTheHideMinimises() {
        PanelRig rig;
        rig.desktop.setTrayAvailable(false);
        rig.state.store.preferences.startMode = 2;
        rig.state.store.preferences.autoSwitch = 1;
        rig.state.store.preferences.autoHide = 1;
        QVERIFY(rig.start());
        QVERIFY(rig.w().isVisible());
        QVERIFY(rig.w().isMinimized());
        rig.c().modes().openPanel();
        rig.key(Qt::Key_F7);
        QVERIFY(rig.w().isVisible());
        QVERIFY(rig.w().isMinimized());
        rig.c().modes().openPanel();
        rig.chooseFromMenu(assign::MenuMode(3), QStringLiteral("mnuFreezeSystray"));
        QVERIFY(rig.c().panelState().freezeInTray);
        QVERIFY(rig.w().isVisible() && rig.w().isMinimized());
        rig.c().modes().openPanel();
        rig.state.store.preferences.closeHides = 1;
        QVERIFY(!guitest::userClose(rig.w()));
        QVERIFY(rig.w().isVisible() && rig.w().isMinimized());
        QCOMPARE(rig.unloads, 0);
    }

    void freezeEntries() {
        PanelRig rig;
        rig.state.store.preferences.autoSwitch = 1;
        rig.state.store.preferences.autoHide = 1;
        rig.profile(4).autoSwitchTitles[0] = QStringLiteral("Invoice");
        QVERIFY(rig.start());

        rig.chooseFromMenu(assign::MenuMode(3), QStringLiteral("mnuFreezeSystray"));
        QVERIFY(rig.c().panelState().freezeInTray);
        QVERIFY(!rig.w().isVisible());
        // Frozen: a matching title neither switches nor shows the panel.
        const auto invoice = rig.desktop.addWindow(QStringLiteral("Invoice.txt - Editor"), true);
        rig.c().tracker().tick();
        QCOMPARE(rig.state.currentProfile, 0);
        QVERIFY(!rig.w().isVisible());
        // The menu shows the tick; a double click on the icon shows the panel and clears it.
        rig.c().menu().ShowTrayMenu(assign::MenuMode(0));
        QVERIFY(rig.c().systray().mnuFreezeSystray->isChecked());
        rig.desktop.trayMessage(desktop::TrayEvent::LeftDoubleClick);
        QVERIFY(rig.w().isVisible());
        QVERIFY(!rig.c().panelState().freezeInTray);
        rig.c().menu().ShowTrayMenu(assign::MenuMode(0));
        QVERIFY(!rig.c().systray().mnuFreezeSystray->isChecked());

        // Freeze on Screen: shown, the tray freeze cleared; un-freezing leaves the panel as it is.
        rig.chooseFromMenu(assign::MenuMode(3), QStringLiteral("mnuFreezeSystray"));
        rig.chooseFromMenu(assign::MenuMode(3), QStringLiteral("mnuFreezeScreen"));
        QVERIFY(rig.c().panelState().freezeOnScreen);
        QVERIFY(!rig.c().panelState().freezeInTray);
        QVERIFY(rig.w().isVisible());
        rig.desktop.setTitle(invoice, QStringLiteral("Invoice 2"));
        rig.c().tracker().tick();
        QCOMPARE(rig.state.currentProfile, 0);
        rig.chooseFromMenu(assign::MenuMode(3), QStringLiteral("mnuFreezeScreen"));
        QVERIFY(!rig.c().panelState().freezeOnScreen);
        QVERIFY(rig.w().isVisible());
        rig.c().tracker().tick();
        QCOMPARE(rig.state.currentProfile, 4);
        // Un-freezing the tray freeze shows the panel.
        rig.chooseFromMenu(assign::MenuMode(3), QStringLiteral("mnuFreezeSystray"));
        rig.chooseFromMenu(assign::MenuMode(3), QStringLiteral("mnuFreezeSystray"));
        QVERIFY(!rig.c().panelState().freezeInTray);
        QVERIFY(rig.w().isVisible());
    }

    void hideAfterAButtonClick() {
        PanelRig rig;
        rig.state.store.button(0, 3).leftAssign = QStringLiteral("abc");
        QVERIFY(rig.start());
        const auto target = rig.desktop.addWindow(QStringLiteral("Editor"), true);
        rig.c().tracker().tick();
        QCOMPARE(rig.state.windowHistory[0], target);
        rig.chooseFromMenu(assign::MenuMode(3), QStringLiteral("mnuHideAfterClick"));
        QVERIFY(rig.state.hideAfterClick);
        rig.c().clicks().keyMouseDown(3, 1);
        rig.c().clicks().keyMouseUp(3, 1, 0);
        QVERIFY(rig.desktop.journal().contains(QStringLiteral("keys \"abc\" wait")));
        QVERIFY(!rig.w().isVisible());
        rig.c().modes().ShowPanel();
        rig.c().menu().ShowTrayMenu(assign::MenuMode(3));
        QVERIFY(rig.c().systray().mnuHideAfterClick->isChecked());
        rig.chooseFromMenu(assign::MenuMode(3), QStringLiteral("mnuHideAfterClick"));
        QVERIFY(!rig.state.hideAfterClick);
        rig.c().clicks().keyMouseDown(3, 1);
        rig.c().clicks().keyMouseUp(3, 1, 0);
        QVERIFY(rig.w().isVisible());
    }

    void edgeHideOnThePanel() {
        PanelRig rig;
        rig.state.store.mouseHide.mouseHideEnabled = 1;
        rig.state.store.mouseHide.hideEdges[7] = 1;
        rig.state.store.mouseHide.followPointer = 1;
        QVERIFY(rig.start());
        QVERIFY(rig.timer("timMousePos").isActive());
        QCOMPARE(rig.timer("timMousePos").interval(), 200);
        rig.desktop.setLastMessagePos({1023, 767});
        rig.c().edgeHide().tick();
        QVERIFY(!rig.w().isVisible());
        QVERIFY(rig.c().panelState().edgeHidden);
        rig.desktop.advance(1.6);
        rig.c().edgeHide().tick(); // still resting in the corner: nothing more
        QVERIFY(!rig.w().isVisible());
        rig.desktop.setLastMessagePos({500, 400}); // out of the corner and in again
        rig.c().edgeHide().tick();
        rig.desktop.setLastMessagePos({1023, 767});
        rig.c().edgeHide().tick();
        QVERIFY(rig.w().isVisible());
        QVERIFY(!rig.c().panelState().edgeHidden);
        // Reopened at the pointer: its bottom-right corner at the screen's bottom-right corner.
        QCOMPARE(rig.w().frameGeometry().bottomRight(), QPoint(1023, 767));

        // Without the edge hide switched on, the timer does not run.
        PanelRig off;
        QVERIFY(off.start());
        QVERIFY(!off.timer("timMousePos").isActive());
    }

    void closeButton() {
        PanelRig rig;
        QVERIFY(rig.start());
        // While the Keys editor is open: a beep, the window stays.
        rig.state.keysEditActive = true;
        QVERIFY(!guitest::userClose(rig.w()));
        QCOMPARE(rig.journalCount(QStringLiteral("beep")), 1);
        QVERIFY(rig.w().isVisible());
        rig.state.keysEditActive = false;
        // closeHides: hidden, still loaded, the icon stays; Quit still ends the program.
        rig.state.store.preferences.closeHides = 1;
        QVERIFY(!guitest::userClose(rig.w()));
        QVERIFY(!rig.w().isVisible());
        QCOMPARE(rig.unloads, 0);
        QVERIFY(rig.desktop.trayShown());
        rig.desktop.queueAnswer(desktop::MessageResult::Yes);
        rig.desktop.trayMessage(desktop::TrayEvent::LeftDoubleClick);
        rig.chooseFromMenu(assign::MenuMode(0), QStringLiteral("mnuQuit"));
        QCOMPARE(rig.unloads, 1);
        QVERIFY(!rig.desktop.trayShown());
    }

    void unloadClosesEveryWindow() {
        PanelRig rig;
        QVERIFY(rig.start());
        rig.state.borderState = 1;
        rig.c().modes().SwitchBorder();
        rig.c().runnerWindows().showStopWindow();
        QPointer<QWidget> stop;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows)
            if (window->objectName() == QLatin1String("frmStop")) stop = window;
        QVERIFY(stop && stop->isVisible());
        QWidget stray; // any other window of the program
        stray.show();
        rig.desktop.clearJournal();

        QVERIFY(guitest::userClose(rig.w())); // closeHides 0: the window closes
        QCOMPARE(rig.unloads, 1);
        QVERIFY(!rig.desktop.trayShown());
        QCOMPARE(rig.desktop.journal().first(), QStringLiteral("tray remove"));
        QVERIFY(!rig.borderless().isVisible());
        QVERIFY(!rig.state.borderlessShown);
        QVERIFY(!stray.isVisible());
        QVERIFY(!stop || !stop->isVisible());
        QVERIFY(!rig.timer("timChckActiveWin").isActive());
        QCOMPARE(rig.saves, 0); // nothing is saved at the end
    }
};

QTEST_MAIN(tst_PanelModes)
#include "tst_panel_modes.moc"
