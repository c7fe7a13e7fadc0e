// The hot keys of the panel (offscreen), pressed on txtHistory, on the borderless panel and through
// PanelController::panelKeyDown: profile keys with their wrap, the editors with OpenEditor's border handling,
// the program's windows, hide and minimise, the font keys with AskFontSave, the survey's replay,
// panelShiftState, and the read-me.

#include "panelrig.h"

#include "desktop/keys/virtualkeys.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "dialogs/frmviewimg.h"
#include "panel/frmMouseHide.h"

using guitest::PanelRig;

class tst_PanelHotkeys : public QObject {
    Q_OBJECT
private slots:
    void profileKeys_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        QTest::newRow("1") << 4 << int(Qt::Key_1) << 0 << 0;
        QTest::newRow("9") << 0 << int(Qt::Key_9) << 0 << 8;
        QTest::newRow("0 is profile 9") << 0 << int(Qt::Key_0) << 0 << 9;
        QTest::newRow("Ctrl+3") << 0 << int(Qt::Key_3) << int(Qt::ControlModifier) << 2;
        QTest::newRow("Shift+0") << 0 << int(Qt::Key_0) << int(Qt::ShiftModifier) << 9;
        QTest::newRow("F5 on 0 gives 9") << 0 << int(Qt::Key_F5) << 0 << 9;
        QTest::newRow("F5 on 5 gives 4") << 5 << int(Qt::Key_F5) << 0 << 4;
        QTest::newRow("Alt+F5 on 0 gives 9") << 0 << int(Qt::Key_F5) << int(Qt::AltModifier) << 9;
        QTest::newRow("F6 on 9 gives 0") << 9 << int(Qt::Key_F6) << 0 << 0;
        QTest::newRow("F6 on 3 gives 4") << 3 << int(Qt::Key_F6) << 0 << 4;
        QTest::newRow("keypad 2 is no profile key") << 0 << int(Qt::Key_2) << int(Qt::KeypadModifier) << 0;
        QTest::newRow("a letter does nothing") << 3 << int(Qt::Key_A) << 0 << 3;
    }
    void profileKeys() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        PanelRig rig;
        rig.state.currentProfile = from;
        QVERIFY(rig.start());
        rig.key(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(rig.state.currentProfile, to);
        QCOMPARE(rig.w().windowTitle(), QStringLiteral("Profile %1").arg(to + 1));
    }

    void oneHandlerForEveryPanelWindow() {
        PanelRig rig;
        QVERIFY(rig.start());
        // The bordered window itself.
        QTest::keyClick(&rig.w(), Qt::Key_F6);
        QCOMPARE(rig.state.currentProfile, 1);
        // The borderless panel.
        rig.state.borderState = 1;
        rig.c().modes().SwitchBorder();
        QTest::keyClick(&rig.borderless(), Qt::Key_F6);
        QCOMPARE(rig.state.currentProfile, 2);
        QVERIFY(rig.state.borderlessShown); // laid out again, the borderless panel is rebuilt
        // The /ME commands: the same handling, no shift key.
        rig.c().hotKeys().panelKeyDown(desktop::keys::VK_F1 + 4, 0);
        QCOMPARE(rig.state.currentProfile, 1);
    }

    void everyKeyRestoresThePanel() {
        PanelRig rig;
        QVERIFY(rig.start());
        rig.w().showMinimized();
        rig.c().hotKeys().panelKeyDown(desktop::keys::VK_A, 0); // a key without an action
        QVERIFY(!rig.w().isMinimized());
        rig.state.borderState = 1;
        rig.c().modes().SwitchBorder();
        rig.borderless().showMinimized();
        rig.c().hotKeys().panelKeyDown(desktop::keys::VK_A, 0);
        QVERIFY(!rig.borderless().isMinimized());
        QVERIFY(rig.borderless().isVisible());
        // A hidden panel stays hidden.
        rig.c().modes().hidePanel();
        rig.c().hotKeys().panelKeyDown(desktop::keys::VK_A, 0);
        QVERIFY(!rig.borderless().isVisible());
    }

    void shiftStateAfterEveryKey() {
        PanelRig rig;
        QVERIFY(rig.start());
        QWidget* box = rig.w().txtHistory();
        auto send = [box](QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QKeyEvent event(type, key, modifiers);
            QApplication::sendEvent(box, &event);
        };
        send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(rig.c().runner().runState().panelShiftState, 2);
        send(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(rig.c().runner().runState().panelShiftState, 3);
        send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(rig.c().runner().runState().panelShiftState, 2);
        send(QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
        send(QEvent::KeyPress, Qt::Key_F6, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(rig.state.currentProfile, 1);
        QCOMPARE(rig.c().runner().runState().panelShiftState, 6);
        send(QEvent::KeyRelease, Qt::Key_F6, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(rig.c().runner().runState().panelShiftState, 6);
        send(QEvent::KeyRelease, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
        send(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(rig.c().runner().runState().panelShiftState, 0);
        rig.c().hotKeys().panelKeyDown(desktop::keys::VK_F1 + 5, 1);
        QCOMPARE(rig.c().runner().runState().panelShiftState, 1);
    }

    void editorKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("F2: Profile Select") << int(Qt::Key_F2) << 0 << QStringList{"ProfileSelect"};
        QTest::newRow("Shift+F2: Profile Edit")
            << int(Qt::Key_F2) << int(Qt::ShiftModifier) << QStringList{"ProfileEdit"};
        QTest::newRow("Ctrl+F2 as Shift+F2")
            << int(Qt::Key_F2) << int(Qt::ControlModifier) << QStringList{"ProfileEdit"};
        QTest::newRow("Alt+F2 as Shift+F2")
            << int(Qt::Key_F2) << int(Qt::AltModifier) << QStringList{"ProfileEdit"};
        QTest::newRow("F3: Keys editor") << int(Qt::Key_F3) << 0 << QStringList{"KeysEditor"};
        QTest::newRow("F4: Info") << int(Qt::Key_F4) << 0 << QStringList{"Info"};
        QTest::newRow("F9: Image Memory") << int(Qt::Key_F9) << 0 << QStringList{"ImageMemory"};
        QTest::newRow("F10: survey") << int(Qt::Key_F10) << 0 << QStringList{"Survey"};
        QTest::newRow("Shift+F10 the same")
            << int(Qt::Key_F10) << int(Qt::ShiftModifier) << QStringList{"Survey"};
        QTest::newRow("F11: Form Activator") << int(Qt::Key_F11) << 0 << QStringList{"FormActivator"};
        QTest::newRow("F12: Preferences") << int(Qt::Key_F12) << 0 << QStringList{"Preferences"};
    }
    void editorKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, opened);
        PanelRig rig;
        rig.hookAll();
        QVERIFY(rig.start());
        rig.state.currentButton = 12;
        rig.key(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(rig.opened, opened);
        QCOMPARE(rig.journalCount(QStringLiteral("beep")), 0);
        if (key == Qt::Key_F3) {
            QCOMPARE(rig.state.currentButton, 0);
            QCOMPARE(rig.state.currentSide, 1);
            QVERIFY(rig.timer("timFlash").isActive());
        }
    }

    void clipHistoryKey() {
        PanelRig rig;
        rig.hookAll();
        QVERIFY(rig.start());
        rig.key(Qt::Key_F9, Qt::ShiftModifier);
        QVERIFY(rig.opened.isEmpty()); // recording is off: a beep, no window
        QCOMPARE(rig.journalCount(QStringLiteral("beep")), 1);
        rig.state.store.preferences.clipHistoryRecording = 1;
        rig.key(Qt::Key_F9, Qt::ControlModifier);
        QCOMPARE(rig.opened, QStringList{"ClipHistory"});
    }

    void missingWindowsOnlyBeep() {
        PanelRig rig;
        QVERIFY(rig.start());
        rig.desktop.clearJournal();
        for (Qt::Key key : {Qt::Key_F4, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12})
            rig.key(key);
        QCOMPARE(rig.journalCount(QStringLiteral("beep")), 5);
        QVERIFY(rig.w().isVisible());
        QCOMPARE(rig.unloads, 0);
    }

    void hideAndMinimiseKeys() {
        PanelRig rig;
        QVERIFY(rig.start());
        rig.key(Qt::Key_F7, Qt::ShiftModifier);
        QVERIFY(rig.w().isMinimized());
        rig.c().modes().openPanel();
        rig.key(Qt::Key_F7);
        QVERIFY(!rig.w().isVisible());
    }

    void shiftF4EndsWithoutAQuestion() {
        PanelRig rig;
        QVERIFY(rig.start());
        rig.key(Qt::Key_F4, Qt::ShiftModifier);
        QCOMPARE(rig.unloads, 1);
        QVERIFY(rig.desktop.messages().empty());
        QVERIFY(!rig.desktop.trayShown());
    }

    void openEditorSwitchesTheBorderOn_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("Profile Edit") << 0;
        QTest::newRow("Profile Select") << 1;
    }
    void openEditorSwitchesTheBorderOn() {
        QFETCH(int, mode);
        PanelRig rig;
        QVERIFY(rig.start());
        rig.state.borderState = 1;
        rig.c().modes().SwitchBorder();
        bool borderedWhileOpen = false;
        bool trackingWhileOpen = true;
        auto seeWhileOpen = [&] {
            borderedWhileOpen = !rig.state.borderlessShown && rig.state.borderState == 0 && rig.w().y() < 768;
            trackingWhileOpen = rig.timer("timChckActiveWin").isActive();
        };
        rig.hook(assign::AppWindow::ProfileEdit, seeWhileOpen);
        rig.hook(assign::AppWindow::ProfileSelect, [&] {
            seeWhileOpen();
            rig.state.profileEditPending = true; // "&Edit": Profile Edit follows
        });
        rig.c().programWindows().OpenEditor(assign::EditorMode(mode));
        QVERIFY(borderedWhileOpen);
        QVERIFY(!trackingWhileOpen);
        const QStringList expected =
            mode == 0 ? QStringList{"ProfileEdit"} : QStringList{"ProfileSelect", "ProfileEdit"};
        QCOMPARE(rig.opened, expected);
        QCOMPARE(rig.state.savedBorderState, 1);
        QCOMPARE(rig.state.borderState, 1);
        QVERIFY(rig.state.borderlessShown);
        QVERIFY(rig.borderless().isVisible());
        QVERIFY(rig.timer("timChckActiveWin").isActive());
    }

    void keysEditorKeepsTheBorderOnUntilItCloses() {
        PanelRig rig;
        QVERIFY(rig.start());
        rig.state.borderState = 1;
        rig.c().modes().SwitchBorder();
        // Without a Keys editor nothing opens: a beep, and the border and tracking come back.
        rig.c().programWindows().OpenEditor(assign::EditorMode::KeysEdit);
        QCOMPARE(rig.journalCount(QStringLiteral("beep")), 1);
        QCOMPARE(rig.state.borderState, 1);
        QVERIFY(rig.state.borderlessShown);
        QVERIFY(rig.timer("timChckActiveWin").isActive());
        QVERIFY(!rig.w().key(0)->hasSelectionPointer());

        QStringList calls;
        rig.c().windows().add(
            assign::AppWindow::KeysEditor, dialogs::WindowRegistry::Modality::Modeless,
            [&] {
                calls << QStringLiteral("open");
                rig.state.keysEditActive = true;
                return std::make_unique<QWidget>();
            },
            {[&](QWidget&) { calls << QStringLiteral("fill %1").arg(rig.state.currentSide); }});
        rig.c().programWindows().OpenEditor(assign::EditorMode::KeysEdit);
        QCOMPARE(calls, (QStringList{"open", "fill 1"}));
        QCOMPARE(rig.state.savedBorderState, 1);
        QCOMPARE(rig.state.borderState, 0);
        QVERIFY(!rig.state.borderlessShown);
        QCOMPARE(rig.state.currentSide, 1);
        QVERIFY(rig.w().key(0)->hasSelectionPointer());
        QVERIFY(rig.w().key(249)->hasSelectionPointer());
        QVERIFY(!rig.timer("timChckActiveWin").isActive()); // the editor's MakeMatrix starts it again
        rig.c().clicks().setSelectionPointer(false);
        QVERIFY(!rig.w().key(100)->hasSelectionPointer());
    }

    void surveyReplaysTheChosenButton() {
        PanelRig rig;
        rig.state.store.button(0, 8).rightAssign = QStringLiteral("right");
        QVERIFY(rig.start());
        const auto target = rig.desktop.addWindow(QStringLiteral("Editor"), true);
        rig.c().tracker().tick();
        QCOMPARE(rig.state.windowHistory[0], target);
        rig.hook(assign::AppWindow::Survey, [&] {
            rig.state.currentButton = 8;
            rig.state.currentSide = 2;
            rig.state.surveyChosen = true; // closed with Send
        });
        rig.state.surveyChosen = true; // an old choice does not count
        rig.key(Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(rig.desktop.journal().contains(QStringLiteral("keys \"right\" wait")));

        PanelRig cancelled;
        cancelled.state.store.button(0, 8).rightAssign = QStringLiteral("right");
        cancelled.hook(assign::AppWindow::Survey);
        QVERIFY(cancelled.start());
        cancelled.state.surveyChosen = true;
        cancelled.key(Qt::Key_F10);
        QCOMPARE(cancelled.journalCount(QStringLiteral("keys")), 0);
    }

    void fontKeys() {
        PanelRig rig;
        QVERIFY(rig.start());
        // F8: the font chooser's choice becomes activeFont (10.5 points give 10, weight 600 is not
        // bold); the changed font is asked about, No keeps it for the run.
        rig.desktop.queueFontChoice(desktop::FontChoice{QStringLiteral("DejaVu Serif"), 105, 600, true});
        rig.desktop.queueAnswer(desktop::MessageResult::No);
        rig.key(Qt::Key_F8);
        QCOMPARE(rig.state.store.activeFont,
                 (store::FontRecord{QStringLiteral("DejaVu Serif"), 10, false, true}));
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        const auto& asked = rig.desktop.messages().back();
        QCOMPARE(asked.text, QStringLiteral("Save font selection?"));
        QCOMPARE(asked.title, QStringLiteral("Font has been changed"));
        QCOMPARE(asked.icon, desktop::MessageIcon::Question);
        QCOMPARE(asked.buttons, desktop::MessageButtons::YesNo);
        QCOMPARE(rig.state.store.savedFont, store::normalFont());
        QCOMPARE(rig.saves, 0);
        QCOMPARE(rig.w().key(0)->letteringFont().pointSize(), 10);

        // SH+F8 back to the normal font, which is the saved one: no question.
        rig.key(Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(rig.state.store.activeFont, store::normalFont());
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));

        // A cancelled chooser keeps activeFont; an empty face name keeps the name.
        rig.desktop.queueFontChoice(std::nullopt);
        rig.key(Qt::Key_F8);
        QCOMPARE(rig.state.store.activeFont, store::normalFont());
        rig.desktop.queueFontChoice(desktop::FontChoice{QString(), 120, 700, false});
        rig.desktop.queueAnswer(desktop::MessageResult::Yes);
        rig.key(Qt::Key_F8);
        const store::FontRecord bold{QStringLiteral("MS Sans Serif"), 12, true, false};
        QCOMPARE(rig.state.store.activeFont, bold);
        QCOMPARE(rig.state.store.savedFont, bold);
        QCOMPARE(rig.saves, 1);
    }

    void askFontSaveAsksOnlyForAChange_data() {
        QTest::addColumn<QString>("savedName");
        QTest::addColumn<int>("savedSize");
        QTest::addColumn<bool>("savedBold");
        QTest::addColumn<bool>("asks");
        QTest::newRow("same font") << "MS Sans Serif" << 8 << false << false;
        QTest::newRow("no saved name, same size") << "" << 8 << false << false;
        QTest::newRow("no saved name, other size") << "" << 9 << false << true;
        QTest::newRow("other name") << "Arial" << 8 << false << true;
        QTest::newRow("other size") << "MS Sans Serif" << 10 << false << true;
        QTest::newRow("bold") << "MS Sans Serif" << 8 << true << true;
        QTest::newRow("name in another case") << "ms sans serif" << 8 << false << true;
    }
    void askFontSaveAsksOnlyForAChange() {
        QFETCH(QString, savedName);
        QFETCH(int, savedSize);
        QFETCH(bool, savedBold);
        QFETCH(bool, asks);
        PanelRig rig;
        QVERIFY(rig.start());
        rig.state.store.savedFont =
            store::FontRecord{savedName, static_cast<std::int16_t>(savedSize), savedBold, false};
        rig.desktop.queueAnswer(desktop::MessageResult::Yes);
        rig.c().programWindows().AskFontSave();
        QCOMPARE(rig.desktop.messages().size(), std::size_t(asks ? 1 : 0));
        QCOMPARE(rig.saves, asks ? 1 : 0);
        if (asks) QCOMPARE(rig.state.store.savedFont, store::normalFont());
    }

    void mouseHideKey() {
        PanelRig rig;
        QVERIFY(rig.start());
        QString caption;
        QTimer::singleShot(0, [&] {
            if (auto* window = qobject_cast<panel::frmMouseHide*>(QApplication::activeModalWidget())) {
                caption = window->windowTitle();
                window->cmdMain[1]->click();
            }
        });
        rig.key(Qt::Key_F12, Qt::ShiftModifier);
        QCOMPARE(caption, QStringLiteral("Hide at Mouse Posiion [SH+F12]"));
    }

    void readmeFromTheProgramFolder() {
        QTemporaryDir home;
        QTemporaryDir elsewhere;
        auto write = [](const QString& path, const QByteArray& bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        QVERIFY(write(home.filePath(QStringLiteral("readme.txt")), "Plinkerpad\r\nsecond line\n"));
        QVERIFY(write(elsewhere.filePath(QStringLiteral("readme.txt")), "not this one"));
        const QString current = QDir::currentPath();
        QDir::setCurrent(elsewhere.path());
        qputenv("PLINKERPAD_HOME", home.path().toUtf8());
        PanelRig rig;
        QVERIFY(rig.start());
        QString shown;
        QTimer::singleShot(0, [&] {
            if (auto* viewer = qobject_cast<dialogs::frmViewImg*>(QApplication::activeModalWidget())) {
                shown = viewer->Text->toPlainText();
                viewer->close();
            }
        });
        rig.chooseFromMenu(assign::MenuMode(2), QStringLiteral("mnuReadme"));
        QDir::setCurrent(current);
        qunsetenv("PLINKERPAD_HOME");
        QCOMPARE(shown, QStringLiteral("Plinkerpad\nsecond line\n"));
        QVERIFY(rig.state.viewText.isEmpty()); // the viewer empties it when it closes
        QVERIFY(rig.desktop.messages().empty());
    }

    void readmeErrorIsReported() {
        QTemporaryDir home;
        qputenv("PLINKERPAD_HOME", home.path().toUtf8());
        PanelRig rig;
        QVERIFY(rig.start());
        rig.key(Qt::Key_F1);
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QCOMPARE(rig.desktop.messages().front().title, QStringLiteral("Error message"));
        QVERIFY(rig.desktop.messages().front().text.contains(QStringLiteral("readme.txt")));
        qunsetenv("PLINKERPAD_HOME");
    }
};

QTEST_MAIN(tst_PanelHotkeys)
#include "tst_panel_hotkeys.moc"
