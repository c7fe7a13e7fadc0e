// The pop-up menu mnuSystray (offscreen): its entries in order with their captions, the entries each
// ShowTrayMenu mode shows, SetMenuGroups' ticks and enabling, the profile entries, Quit with its
// question, and the entries that open the program's windows through the registry.

#include "panelrig.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "panel/frmMouseHide.h"

using guitest::PanelRig;

namespace {

QStringList profileEntries() {
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names << QStringLiteral("mnuProSelct(%1)").arg(i);
    return names;
}

const QStringList kTools{"mnuAbout",     "mnuReadme",      "mnuSurvey",   "mnuPrefs",    "mnuFormActiv",
                         "mnuMouseHide", "mnuClipHistory", "mnuImageMem", "mnuKeysEdit", "mnuProfileSelect"};
const QStringList kWindow{"mnuFreezeScreen", "mnuFreezeSystray", "mnuBorderOff", "mnuHideAfterClick",
                          "mnuHide",         "mnuMinimize",      "mnuOpen",      "mnuQuit"};

QAction* entry(PanelRig& rig, const char* name) {
    return rig.c().systray().menu().findChild<QAction*>(QLatin1String(name));
}

} // namespace

class tst_PanelMenu : public QObject {
    Q_OBJECT
private slots:
    void entriesInOrderWithTheirCaptions() {
        PanelRig rig;
        QMenu* menu = &rig.c().systray().menu();
        QCOMPARE(menu->objectName(), QStringLiteral("mnuSystray"));
        QCOMPARE(menu->title(), QStringLiteral("Systray"));
        // Before the load step the profile entries carry their design captions.
        QCOMPARE(entry(rig, "mnuProSelct(9)")->text(), QStringLiteral("p10"));
        QVERIFY(rig.start());

        QStringList names;
        QStringList captions;
        const QList<QAction*> actions = menu->actions();
        for (const QAction* a : actions) {
            names << a->objectName();
            captions << a->text();
        }
        QCOMPARE(names,
                 profileEntries() + QStringList{"mnuLine2"} + kTools + QStringList{"mnuLine"} + kWindow);
        QStringList expected;
        for (int i = 1; i <= 10; ++i)
            expected << QStringLiteral("Profile %1").arg(i);
        expected << ""
                 << "About..."
                 << "Readme"
                 << "Button Survey"
                 << "Preferences"
                 << "Form Activator"
                 << "Hide at Mouse Position"
                 << "Clip History"
                 << "Image Memory"
                 << "Edit Keys"
                 << "Edit Profile"
                 << ""
                 << "Freeze on Screen"
                 << "Freeze in Systray"
                 << "Border off"
                 << "Hide after a Button-Click"
                 << "Hide"
                 << "Minimize"
                 << "Open"
                 << "Quit";
        QCOMPARE(captions, expected);
        QVERIFY(entry(rig, "mnuLine2")->isSeparator());
        QVERIFY(entry(rig, "mnuLine")->isSeparator());
    }

    void eachModeShowsItsEntries_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("0 all") << 0
                               << profileEntries() + QStringList{"mnuLine2"} + kTools +
                                      QStringList{"mnuLine"} + kWindow;
        QTest::newRow("1 profiles") << 1 << profileEntries();
        QTest::newRow("2 tools") << 2 << kTools;
        QTest::newRow("3 window") << 3 << kWindow;
        QTest::newRow("4 option") << 4
                                  << profileEntries() +
                                         QStringList{"mnuLine2", "mnuKeysEdit", "mnuProfileSelect"};
    }
    void eachModeShowsItsEntries() {
        QFETCH(int, mode);
        QFETCH(QStringList, entries);
        PanelRig rig;
        QVERIFY(rig.start());
        // Another mode first: every showing starts from all entries visible.
        rig.c().menu().ShowTrayMenu(mode == 3 ? assign::MenuMode::Profiles : assign::MenuMode::WindowGroup);
        rig.c().menu().ShowTrayMenu(assign::MenuMode(mode));
        QCOMPARE(rig.shown, entries);
    }

    void profileEntries_() {
        PanelRig rig;
        rig.state.currentProfile = 2;
        rig.profile(6).name = QStringLiteral("Office");
        QVERIFY(rig.start());
        QCOMPARE(entry(rig, "mnuProSelct(6)")->text(), QStringLiteral("Office"));
        rig.c().menu().ShowTrayMenu(assign::MenuMode(1));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(rig.c().systray().mnuProSelct(i)->isChecked(), i == 2);

        // The current profile's own entry changes nothing (the panel is not laid out again).
        rig.w().move(300, 100);
        rig.chooseFromMenu(assign::MenuMode(1), QStringLiteral("mnuProSelct(2)"));
        QCOMPARE(rig.w().pos(), QPoint(300, 100));
        QCOMPARE(rig.state.currentProfile, 2);

        // Another entry: the bordered window back to normal, that profile shown.
        rig.w().showMinimized();
        rig.chooseFromMenu(assign::MenuMode(1), QStringLiteral("mnuProSelct(6)"));
        QCOMPARE(rig.state.currentProfile, 6);
        QCOMPARE(rig.w().windowTitle(), QStringLiteral("Office"));
        QVERIFY(!rig.w().isMinimized());
        rig.c().menu().ShowTrayMenu(assign::MenuMode(1));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(rig.c().systray().mnuProSelct(i)->isChecked(), i == 6);
    }

    // The menu takes the focus for the panel; once it has closed, the window the user was in has it
    // again, whether an entry was chosen or not, unless that window was the panel itself.
    void theFocusGoesBackToTheWindowTheUserWasIn_data() {
        QTest::addColumn<QString>("choose");
        QTest::addColumn<bool>("fromPanel");
        QTest::addColumn<bool>("back");
        QTest::newRow("a profile") << QStringLiteral("mnuProSelct(3)") << false << true;
        QTest::newRow("none") << QString() << false << true;
        QTest::newRow("Hide") << QStringLiteral("mnuHide") << false << true;
        QTest::newRow("the panel was in front") << QStringLiteral("mnuProSelct(3)") << true << false;
    }
    void theFocusGoesBackToTheWindowTheUserWasIn() {
        QFETCH(QString, choose);
        QFETCH(bool, fromPanel);
        QFETCH(bool, back);
        PanelRig rig;
        QVERIFY(rig.start());
        const desktop::WindowId editor = rig.desktop.addWindow(QStringLiteral("notes - Editor"), true);
        if (fromPanel) rig.desktop.setForeground(rig.c().modes().panelWindow());
        rig.desktop.clearJournal();
        rig.chooseFromMenu(assign::MenuMode::All, choose);
        QCOMPARE(rig.journalCount(QStringLiteral("activate \"notes - Editor\"")), back ? 1 : 0);
        if (back) QCOMPARE(rig.desktop.foregroundWindow(), editor);
    }

    void freezeEnabling_data() {
        QTest::addColumn<int>("autoSwitch");
        QTest::addColumn<int>("autoHide");
        QTest::addColumn<bool>("onScreen");
        QTest::addColumn<bool>("inTray");
        QTest::newRow("neither") << 0 << 0 << false << false;
        QTest::newRow("auto switch") << 1 << 0 << true << false;
        QTest::newRow("auto hide") << 0 << 1 << false << false;
        QTest::newRow("both") << 1 << 1 << true << true;
    }
    void freezeEnabling() {
        QFETCH(int, autoSwitch);
        QFETCH(int, autoHide);
        QFETCH(bool, onScreen);
        QFETCH(bool, inTray);
        PanelRig rig;
        rig.state.store.preferences.autoSwitch = autoSwitch;
        rig.state.store.preferences.autoHide = autoHide;
        QVERIFY(rig.start());
        // Before the menu has ever opened both entries are enabled, so a freeze stops the edge hide.
        QVERIFY(rig.c().modes().freezeOnScreenEnabled() && rig.c().modes().freezeInTrayEnabled());
        rig.c().menu().ShowTrayMenu(assign::MenuMode(0));
        QCOMPARE(entry(rig, "mnuFreezeScreen")->isEnabled(), onScreen);
        QCOMPARE(entry(rig, "mnuFreezeSystray")->isEnabled(), inTray);
        QCOMPARE(rig.c().modes().freezeOnScreenEnabled(), onScreen);
        QCOMPARE(rig.c().modes().freezeInTrayEnabled(), inTray);
    }

    void ticksAndEnabling() {
        PanelRig rig;
        QVERIFY(rig.start());
        rig.c().menu().ShowTrayMenu(assign::MenuMode(0));
        for (const char* name :
             {"mnuBorderOff", "mnuMouseHide", "mnuImageMem", "mnuClipHistory", "mnuFormActiv"})
            QVERIFY2(!entry(rig, name)->isChecked(), name);
        QVERIFY(!entry(rig, "mnuClipHistory")->isEnabled()); // no clip recording
        QVERIFY(entry(rig, "mnuBorderOff")->isEnabled());
        QVERIFY(!entry(rig, "mnuOpen")->isEnabled());
        QVERIFY(entry(rig, "mnuMinimize")->isEnabled());

        rig.state.store.mouseHide.mouseHideEnabled = 1;
        rig.state.imageMemoryOpen = true;
        rig.state.clipHistoryOpen = true;
        rig.state.store.preferences.clipHistoryRecording = 1;
        rig.state.dualMode = 1;
        rig.state.borderState = 1;
        rig.c().modes().SwitchBorder();
        rig.c().menu().ShowTrayMenu(assign::MenuMode(0));
        for (const char* name :
             {"mnuBorderOff", "mnuMouseHide", "mnuImageMem", "mnuClipHistory", "mnuFormActiv"})
            QVERIFY2(entry(rig, name)->isChecked(), name);
        QVERIFY(entry(rig, "mnuClipHistory")->isEnabled());
        rig.state.dualMode = 0;
        rig.state.activatorMode = store::ActivatorMode::ExplorerActivator;
        rig.c().menu().ShowTrayMenu(assign::MenuMode(0));
        QVERIFY(entry(rig, "mnuFormActiv")->isChecked());

        // The borderless panel minimised (and the bordered one with it): Border off is disabled,
        // Open enabled and Minimize disabled.
        rig.borderless().showMinimized();
        rig.c().menu().ShowTrayMenu(assign::MenuMode(0));
        QVERIFY(!entry(rig, "mnuBorderOff")->isEnabled());
        rig.borderless().timCheckStateTick();
        QVERIFY(rig.w().isMinimized());
        rig.c().menu().ShowTrayMenu(assign::MenuMode(0));
        QVERIFY(entry(rig, "mnuOpen")->isEnabled());
        QVERIFY(!entry(rig, "mnuMinimize")->isEnabled());
        QVERIFY(!entry(rig, "mnuBorderOff")->isEnabled());
    }

    void quitAsksFirst() {
        PanelRig rig;
        QVERIFY(rig.start());
        rig.desktop.queueAnswer(desktop::MessageResult::No);
        rig.chooseFromMenu(assign::MenuMode(0), QStringLiteral("mnuQuit"));
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        const auto& asked = rig.desktop.messages().front();
        QCOMPARE(asked.text, QStringLiteral("Are you sure?"));
        QCOMPARE(asked.title, QStringLiteral("Quit Plinkerpad"));
        QCOMPARE(asked.icon, desktop::MessageIcon::Exclamation);
        QCOMPARE(asked.buttons, desktop::MessageButtons::YesNo);
        QCOMPARE(rig.unloads, 0);
        QVERIFY(rig.desktop.trayShown());
        rig.desktop.queueAnswer(desktop::MessageResult::Yes);
        rig.chooseFromMenu(assign::MenuMode(3), QStringLiteral("mnuQuit"));
        QCOMPARE(rig.unloads, 1);
        QVERIFY(!rig.desktop.trayShown());
    }

    void entriesOpenTheirWindows_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("About") << "mnuAbout" << QStringList{"Info"};
        QTest::newRow("Button Survey") << "mnuSurvey" << QStringList{"Survey"};
        QTest::newRow("Preferences") << "mnuPrefs" << QStringList{"Preferences"};
        QTest::newRow("Form Activator") << "mnuFormActiv" << QStringList{"FormActivator"};
        QTest::newRow("Clip History") << "mnuClipHistory" << QStringList{"ClipHistory"};
        QTest::newRow("Image Memory") << "mnuImageMem" << QStringList{"ImageMemory"};
        QTest::newRow("Edit Keys") << "mnuKeysEdit" << QStringList{"KeysEditor"};
        QTest::newRow("Edit Profile") << "mnuProfileSelect" << QStringList{"ProfileEdit"};
    }
    void entriesOpenTheirWindows() {
        QFETCH(QString, entry);
        QFETCH(QStringList, opened);
        PanelRig rig;
        rig.state.store.preferences.clipHistoryRecording = 1;
        rig.hookAll();
        QVERIFY(rig.start());
        rig.w().showMinimized();
        rig.state.currentButton = 7;
        rig.chooseFromMenu(assign::MenuMode(0), entry);
        QCOMPARE(rig.opened, opened);
        if (entry == QLatin1String("mnuKeysEdit")) {
            QCOMPARE(rig.state.currentButton, 0);
            QVERIFY(rig.timer("timFlash").isActive());
            QVERIFY(rig.w().key(0)->hasSelectionPointer());
            QVERIFY(rig.w().key(249)->hasSelectionPointer());
        }
        if (entry == QLatin1String("mnuAbout") || entry.startsWith(QLatin1String("mnuKeysEdit")) ||
            entry == QLatin1String("mnuProfileSelect"))
            QVERIFY(!rig.w().isMinimized());
    }

    void openToolWindowsClose() {
        PanelRig rig;
        rig.state.store.preferences.clipHistoryRecording = 1;
        QStringList calls;
        // Stand-ins that record how they close: the Image Memory window is brought back to the
        // normal state before it closes.
        class ToolWindow : public QWidget {
        public:
            ToolWindow(QStringList& calls, QString name) : m_calls(calls), m_name(std::move(name)) {}

        protected:
            void closeEvent(QCloseEvent* event) override {
                m_calls << m_name + (isMinimized() ? " close minimised" : " close");
                QWidget::closeEvent(event);
            }

        private:
            QStringList& m_calls;
            QString m_name;
        };
        for (auto window : {assign::AppWindow::ClipHistory, assign::AppWindow::ImageMemory}) {
            const QString name = window == assign::AppWindow::ClipHistory ? "clip" : "images";
            rig.c().windows().add(window, dialogs::WindowRegistry::Modality::Modeless, [&calls, name] {
                calls << name + " open";
                return std::make_unique<ToolWindow>(calls, name);
            });
        }
        QVERIFY(rig.start());
        rig.chooseFromMenu(assign::MenuMode::Tools, QStringLiteral("mnuClipHistory"));
        rig.chooseFromMenu(assign::MenuMode::Tools, QStringLiteral("mnuImageMem"));
        QCOMPARE(calls, (QStringList{"clip open", "images open"}));
        rig.c().windows().minimise(assign::AppWindow::ClipHistory);
        rig.c().windows().minimise(assign::AppWindow::ImageMemory);
        rig.state.clipHistoryOpen = true;
        rig.state.imageMemoryOpen = true;
        rig.chooseFromMenu(assign::MenuMode::Tools, QStringLiteral("mnuClipHistory"));
        rig.chooseFromMenu(assign::MenuMode::Tools, QStringLiteral("mnuImageMem"));
        QCOMPARE(calls, (QStringList{"clip open", "images open", "clip close minimised", "images close"}));
        QTRY_VERIFY(!rig.c().windows().isOpen(assign::AppWindow::ImageMemory));
    }

    void missingWindowsBeep() {
        PanelRig rig;
        QVERIFY(rig.start());
        rig.desktop.clearJournal();
        for (const char* name : {"mnuAbout", "mnuSurvey", "mnuPrefs", "mnuFormActiv", "mnuImageMem"})
            rig.chooseFromMenu(assign::MenuMode(0), QLatin1String(name));
        QCOMPARE(rig.journalCount(QStringLiteral("beep")), 5);
        QVERIFY(rig.w().isVisible());
    }

    void hideAtMousePositionOpensItsWindow() {
        PanelRig rig;
        QVERIFY(rig.start());
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<panel::frmMouseHide*>(QApplication::activeModalWidget());
            seen = window != nullptr;
            if (window) window->cmdMain[1]->click();
        });
        rig.chooseFromMenu(assign::MenuMode(2), QStringLiteral("mnuMouseHide"));
        QVERIFY(seen);
        QVERIFY(!rig.state.dialogOpen);
    }
};

QTEST_MAIN(tst_PanelMenu)
#include "tst_panel_menu.moc"
