// The Keys editor on the real panel (offscreen, fake desktop): opening it, selecting buttons on the
// panel, editing the six fields with the panel following at once, the tools and their enabling, the
// colour steppers and the colour picker, OK, Cancel and the close box, the remembered place, the key
// converter, the command list, the description, rich paste, Help and the assign check.

#include "panelrig.h"

#include "desktop/widgets/form.h"
#include "editor/commandlist.h"
#include "editor/editorwindows.h"
#include "editor/frmColor.h"
#include "editor/frmOptKeys.h"
#include "store/profilesdat.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "dialogs/frmviewimg.h"

namespace {

using editor::frmOptKeys;

/// The panel rig with the editor's windows registered, over a program folder of its own that holds
/// the shipped manual and a Profiles.dat of the rig's store (written by save()).
struct KeysRig : guitest::PanelRig {
    QTemporaryDir home;

    KeysRig() {
        qputenv("PLINKERPAD_HOME", home.path().toUtf8());
        QDir().mkpath(home.filePath(QStringLiteral("manual")));
        QDir().mkpath(home.filePath(QStringLiteral("Profiles")));
        for (const char* name : {"command list.txt", "edit keys.txt"})
            QFile::copy(QStringLiteral(PLINKERPAD_SOURCE_DIR "/data/manual/") + QLatin1String(name),
                        home.filePath(QStringLiteral("manual/") + QLatin1String(name)));
        for (int b = 0; b < store::kButtonCount; ++b) {
            button(b).backColorIndex = QStringLiteral("0");
            button(b).fontColorIndex = QStringLiteral("15");
        }
        button(0).caption = QStringLiteral("Zero");
        button(0).leftAssign = QStringLiteral("left 0");
        button(7).caption = QStringLiteral("Seven");
        button(7).toolTip = QStringLiteral("tip 7");
        button(7).leftAssign = QStringLiteral("left 7");
        button(7).rightAssign = QStringLiteral("right 7");
        editor::registerWindows(c().windows(), c().windowContext());
    }
    ~KeysRig() {
        c().windows().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("PLINKERPAD_HOME");
    }
    void writeProfiles() {
        store::saveStoreTo(state, home.filePath(QStringLiteral("Profiles/Profiles.dat")));
    }

    frmOptKeys* keys() { return c().windows().find<frmOptKeys>(assign::AppWindow::KeysEditor); }
    /// F3 on the panel; the editor, or null.
    frmOptKeys* openWithF3() {
        key(Qt::Key_F3);
        return keys();
    }
    /// A click on panel button `b` with a mouse button, as the user selects it.
    void select(int b, Qt::MouseButton mb = Qt::LeftButton) {
        QTest::mousePress(w().key(b), mb);
        QTest::mouseRelease(w().key(b), mb);
    }
};

template <class W> W* child(QWidget* window, const char* name) {
    return window->findChild<W*>(QLatin1String(name));
}

QPushButton* tool(frmOptKeys* k, int i) {
    return k->cmdTool.at(static_cast<std::size_t>(i));
}

/// Delete, Copy, Paste, Cut, Undo enabled, as "DCPTU" with "-" for disabled.
QString toolState(frmOptKeys* k) {
    QString s;
    const char letters[] = "DCPTU";
    for (int i = 0; i < 5; ++i)
        s += tool(k, i)->isEnabled() ? QLatin1Char(letters[i]) : QLatin1Char('-');
    return s;
}

/// Runs `action` on the modal window that opens next (once the event loop runs).
template <class W> void onModal(std::function<void(W&)> action) {
    QTimer::singleShot(0, [action] {
        if (auto* window = qobject_cast<W*>(QApplication::activeModalWidget())) action(*window);
    });
}

} // namespace

class tst_KeysEditor : public QObject {
    Q_OBJECT
private slots:
    void openingAndClosingGiveThePanelBack() {
        KeysRig rig;
        QVERIFY(rig.start());
        rig.state.borderState = 1;
        rig.c().modes().SwitchBorder();
        QVERIFY(rig.state.borderlessShown);

        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        QCOMPARE(k->windowTitle(), QStringLiteral("Keys Edit [F3]"));
        QVERIFY(rig.state.keysEditActive);
        QVERIFY(rig.state.hideLock);
        QCOMPARE(rig.state.borderState, 0); // the editor works with the bordered panel
        QCOMPARE(rig.state.savedBorderState, 1);
        QCOMPARE(rig.state.currentButton, 0);
        QCOMPARE(rig.state.currentSide, 1);
        QCOMPARE(k->txtButtText->text(), QStringLiteral("Zero"));
        QCOMPARE(k->txtStore->toPlainText(), QStringLiteral("left 0"));
        QCOMPARE(k->lblLeftRight->text(), QStringLiteral("Left"));
        QVERIFY(rig.timer("timFlash").isActive());
        QVERIFY(rig.w().key(0)->hasSelectionPointer());

        // F3 again while it is open: the same window, and the border state it found is kept.
        rig.state.currentButton = 7;
        QCOMPARE(rig.openWithF3(), k);
        QCOMPARE(rig.state.savedBorderState, 1);
        QCOMPARE(k->txtButtText->text(), QStringLiteral("Zero"));

        k->cmdMain[0]->click(); // OK
        QCOMPARE(rig.saves, 1);
        QTRY_VERIFY(!rig.keys());
        QVERIFY(!rig.state.keysEditActive);
        QVERIFY(!rig.state.hideLock);
        QCOMPARE(rig.state.borderState, 1);
        QVERIFY(rig.state.borderlessShown);
        QVERIFY(!rig.timer("timFlash").isActive());
        QVERIFY(!rig.w().key(0)->hasSelectionPointer());
        QVERIFY(!rig.w().key(0)->isDraggable());
    }

    void otherWaysOfOpening() {
        KeysRig rig;
        QVERIFY(rig.start());
        // The menu entry "Edit Keys" opens on button 0.
        rig.state.currentButton = 7;
        rig.chooseFromMenu(assign::MenuMode::All, QStringLiteral("mnuKeysEdit"));
        QVERIFY(rig.keys());
        QCOMPARE(rig.keys()->txtButtText->text(), QStringLiteral("Zero"));
        rig.keys()->cmdMain[1]->click();
        QTRY_VERIFY(!rig.keys());

        // A click on a button with an empty assign opens on that button.
        rig.select(3);
        QVERIFY(rig.keys());
        QCOMPARE(rig.state.currentButton, 3);
        QCOMPARE(rig.keys()->txtStore->toPlainText(), QString());
        rig.keys()->cmdMain[1]->click();
        QTRY_VERIFY(!rig.keys());

        // /ME.KEYS.EDIT keeps the button it was played from.
        rig.button(9).leftAssign = QStringLiteral("{/ME.KEYS.EDIT}");
        rig.select(9);
        QVERIFY(rig.keys());
        QCOMPARE(rig.state.currentButton, 9);
        QCOMPARE(rig.keys()->txtStore->toPlainText(), QStringLiteral("{/ME.KEYS.EDIT}"));
    }

    void panelClicksSelectButtonAndSide() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.select(7, Qt::RightButton);
        QCOMPARE(rig.state.currentButton, 7);
        QCOMPARE(rig.state.currentSide, 2);
        QCOMPARE(k->txtButtText->text(), QStringLiteral("Seven"));
        QCOMPARE(k->txtTTT->text(), QStringLiteral("tip 7"));
        QCOMPARE(k->txtStore->toPlainText(), QStringLiteral("right 7"));
        QCOMPARE(k->lblLeftRight->text(), QStringLiteral("Right"));
        QVERIFY(rig.timer("timFlash").isActive());
        // Nothing was played.
        QCOMPARE(rig.journalCount(QStringLiteral("keys")), 0);

        k->cmdLeftRight->click();
        QCOMPARE(rig.state.currentSide, 1);
        QCOMPARE(k->txtStore->toPlainText(), QStringLiteral("left 7"));
        QCOMPARE(k->lblLeftRight->text(), QStringLiteral("Left"));
    }

    void editsGoIntoTheStoreAndOntoThePanel() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.select(7);
        k->txtButtText->setText(QStringLiteral("Go"));
        QCOMPARE(rig.button(7).caption, QStringLiteral("Go"));
        QCOMPARE(rig.w().key(7)->lettering(), QStringLiteral("Go"));
        k->txtTTT->setText(QStringLiteral("a tip"));
        QCOMPARE(rig.button(7).toolTip, QStringLiteral("a tip"));
        QCOMPARE(rig.w().key(7)->toolTip(), QStringLiteral(" a tip "));

        // Line breaks of the assign box are stored as CR LF.
        k->txtStore->clear();
        k->txtStore->setFocus();
        QTest::keyClicks(k->txtStore, QStringLiteral("a"));
        QTest::keyClick(k->txtStore, Qt::Key_Return);
        QTest::keyClicks(k->txtStore, QStringLiteral("b"));
        QCOMPARE(rig.button(7).leftAssign, QStringLiteral("a\r\nb"));
        QCOMPARE(rig.button(7).rightAssign, QStringLiteral("right 7"));

        // A lone LF of a stored assign survives the loading of the button.
        rig.button(8).leftAssign = QStringLiteral("x\ny");
        rig.select(8);
        QCOMPARE(rig.button(8).leftAssign, QStringLiteral("x\ny"));

        // The font colour shows on the panel at once.
        rig.select(7);
        k->cmdColor[1]->click();
        QCOMPARE(rig.button(7).fontColorIndex, QStringLiteral("0"));
        QCOMPARE(rig.w().key(7)->letteringColour(), QColor(255, 255, 255));
    }

    void colourSteppingWrapsAround_data() {
        QTest::addColumn<int>("stepper");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("back up from 15") << 0 << "15"
                                         << "0"
                                         << "1";
        QTest::newRow("back down from 0") << 2 << "0"
                                          << "15"
                                          << "16";
        QTest::newRow("font up from 15") << 1 << "15"
                                         << "0"
                                         << "1";
        QTest::newRow("font down from 0") << 3 << "0"
                                          << "15"
                                          << "16";
        QTest::newRow("back up from 3") << 0 << "3"
                                        << "4"
                                        << "5";
    }
    void colourSteppingWrapsAround() {
        QFETCH(int, stepper);
        QFETCH(QString, start);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        KeysRig rig;
        QVERIFY(rig.start());
        const bool back = stepper % 2 == 0;
        (back ? rig.button(0).backColorIndex : rig.button(0).fontColorIndex) = start;
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        k->cmdColor.at(static_cast<std::size_t>(stepper))->click();
        QCOMPARE(back ? rig.button(0).backColorIndex : rig.button(0).fontColorIndex, stored);
        QCOMPARE(k->lblColorNo.at(back ? 0 : 1)->text(), shown);
    }

    void colourPicker() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        QColor labelWhileOpen;
        bool dialogOpenWhileOpen = false;
        QPoint pickerAt;
        QString pickerTitle;
        onModal<editor::frmColor>([&](editor::frmColor& picker) {
            pickerTitle = picker.windowTitle();
            labelWhileOpen = k->lbl[1]->palette().color(QPalette::WindowText);
            dialogOpenWhileOpen = rig.state.dialogOpen;
            pickerAt = picker.pos();
            QTest::mouseClick(picker.lblColor[5], Qt::LeftButton);
        });
        k->cmdColReq[1]->click();
        QCOMPARE(pickerTitle, QStringLiteral("Colors"));
        QCOMPARE(rig.button(0).fontColorIndex, QStringLiteral("5"));
        QCOMPARE(k->lblColorNo[1]->text(), QStringLiteral("6"));
        QCOMPARE(labelWhileOpen, QColor(255, 0, 0));
        QVERIFY(dialogOpenWhileOpen);
        QVERIFY(!rig.state.dialogOpen);
        // Beside Keys Edit: 5500 twips right of its left edge, 1940 below its top.
        QCOMPARE(pickerAt, QPoint(qRound((k->pos().x() * 15 + 5500) / 15.0),
                                  qRound((k->pos().y() * 15 + 1940) / 15.0)));

        onModal<editor::frmColor>([](editor::frmColor& picker) { picker.cmdCancel->click(); });
        k->cmdColReq[0]->click();
        QCOMPARE(rig.button(0).backColorIndex, QStringLiteral("0"));
    }

    void toolsOnAnUntouchedAndAPartlyFilledButton() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.select(3);
        QCOMPARE(toolState(k), QStringLiteral("-----"));
        // Only the left assign holds something, the right side is shown: Delete, Cut, Copy.
        rig.button(4).leftAssign = QStringLiteral("only left");
        rig.select(4, Qt::RightButton);
        QCOMPARE(toolState(k), QStringLiteral("DC-T-"));
        // Only a colour changed.
        rig.button(5).backColorIndex = QStringLiteral("3");
        rig.select(5);
        QCOMPARE(toolState(k), QStringLiteral("DC-T-"));
    }

    void cutPasteAndUndo() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.select(7, Qt::RightButton);
        const store::ButtonRecord seven = rig.button(7);

        tool(k, 3)->click(); // Cut
        QCOMPARE(rig.button(7).caption, QString());
        QCOMPARE(rig.button(7).leftAssign, QString());
        QCOMPARE(rig.button(7).backColorIndex, QStringLiteral("0"));
        QCOMPARE(rig.button(7).fontColorIndex, QStringLiteral("15"));
        QCOMPARE(rig.w().key(7)->lettering(), QString());
        QCOMPARE(k->txtStore->toPlainText(), QString());
        // Undo is possible, so Paste is not.
        QCOMPARE(toolState(k), QStringLiteral("----U"));

        // Another button empties the undo: there Paste is possible.
        rig.select(3);
        QCOMPARE(toolState(k), QStringLiteral("--P--"));
        tool(k, 2)->click(); // Paste fills both assigns and empties the internal clipboard
        QCOMPARE(rig.button(3), seven);
        QCOMPARE(k->txtButtText->text(), QStringLiteral("Seven"));
        QCOMPARE(k->txtStore->toPlainText(), QStringLiteral("left 7"));
        QCOMPARE(rig.w().key(3)->lettering(), QStringLiteral("Seven"));
        QCOMPARE(toolState(k), QStringLiteral("DC-TU"));

        tool(k, 4)->click(); // Undo gives back the untouched button
        store::ButtonRecord untouched;
        untouched.backColorIndex = QStringLiteral("0");
        untouched.fontColorIndex = QStringLiteral("15");
        QCOMPARE(rig.button(3), untouched);
        QCOMPARE(toolState(k), QStringLiteral("-----")); // the clipboard is empty after the paste
    }

    void copyTakesBothAssigns() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.select(7, Qt::RightButton);
        tool(k, 1)->click(); // Copy leaves the button as it is
        QCOMPARE(rig.button(7).leftAssign, QStringLiteral("left 7"));
        QCOMPARE(toolState(k), QStringLiteral("DC-T-")); // the clipboard equals this button
        rig.select(0);
        QCOMPARE(toolState(k), QStringLiteral("DCPT-"));
        tool(k, 2)->click();
        QCOMPARE(rig.button(0).leftAssign, QStringLiteral("left 7"));
        QCOMPARE(rig.button(0).rightAssign, QStringLiteral("right 7"));
        QCOMPARE(rig.button(0).toolTip, QStringLiteral("tip 7"));
    }

    void aButtonOnlySelectedKeepsEveryCharacter() {
        KeysRig rig;
        const QString odd = QStringLiteral("1") + QChar(0xA0) + QStringLiteral("000") + QChar(0x2028) +
                            QStringLiteral("x\ty\rz\r\nw") + QChar(0xFFFC);
        rig.button(3) = {odd, odd, odd, odd, QStringLiteral("2"), QStringLiteral("3")};
        const store::ButtonRecord before = rig.button(3);
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.select(3);
        rig.select(3, Qt::RightButton);
        rig.select(0);
        k->cmdMain[0]->click();
        QTRY_VERIFY(!rig.keys());
        QCOMPARE(rig.saves, 1);
        QCOMPARE(rig.button(3), before);
    }

    void cancelAndTheCloseBoxDiscardChanges_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("recording");
        QTest::newRow("Cancel") << false << false;
        QTest::newRow("close box") << true << false;
        QTest::newRow("close box while recording") << true << true;
    }
    void cancelAndTheCloseBoxDiscardChanges() {
        QFETCH(bool, closeBox);
        QFETCH(bool, recording);
        KeysRig rig;
        QVERIFY(rig.start());
        rig.writeProfiles();
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.select(3);
        k->txtButtText->setText(QStringLiteral("changed"));
        rig.c().clicks().keyDragDrop(3, 0); // the swap is discarded too
        QCOMPARE(rig.button(0).caption, QStringLiteral("changed"));
        const QRectF panelBefore = rig.c().modes().panelFrameTwips();
        if (recording) {
            rig.select(4);
            k->cmdRec->click();
            QVERIFY(k->recording());
            rig.desktop.advance(6);
            rig.desktop.tapKey(65);
            k->recordTick();
            QCOMPARE(rig.button(4).leftAssign, QStringLiteral("{/SEND.KEY 65}"));
        }
        if (closeBox) {
            QVERIFY(guitest::userClose(*k));
            k->close(); // what the toolkit does after an accepted close
        } else
            k->cmdMain[1]->click();
        QTRY_VERIFY(!rig.keys());
        QCOMPARE(rig.button(0).caption, QStringLiteral("Zero"));
        QCOMPARE(rig.button(3).caption, QString());
        QCOMPARE(rig.button(4).leftAssign, QString());
        QCOMPARE(rig.saves, 0);
        QVERIFY(!rig.state.keysEditActive);
        QVERIFY(!rig.timer("timFlash").isActive());
        QVERIFY(!rig.w().key(0)->hasSelectionPointer());
        // The recorder put the panel back where it was.
        QCOMPARE(rig.c().modes().panelFrameTwips().top(), panelBefore.top());
    }

    void cancelWithAFileThatCannotBeReadBackGivesTheOpeningStoreBack() {
        KeysRig rig;
        QVERIFY(rig.start());
        rig.writeProfiles();
        const store::ProfileStore before = rig.state.store;
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        k->txtButtText->setText(QStringLiteral("thrown away"));
        rig.c().clicks().keyDragDrop(7, 3);
        // Profiles.dat is damaged meanwhile.
        QFile file(rig.home.filePath(QStringLiteral("Profiles/Profiles.dat")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a store\r\n");
        file.close();
        k->cmdMain[1]->click();
        QTRY_VERIFY(!rig.keys());
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QCOMPARE(rig.desktop.messages().front().title, QStringLiteral("Error message"));
        QVERIFY2(rig.desktop.messages().front().text.contains(QStringLiteral("undone")),
                 qPrintable(rig.desktop.messages().front().text));
        // Nothing thrown away is left for a later OK to save.
        QCOMPARE(rig.button(0).caption, QStringLiteral("Zero"));
        QCOMPARE(rig.button(7).caption, QStringLiteral("Seven"));
        QVERIFY(rig.state.store == before);
        QCOMPARE(rig.saves, 0);
    }

    void theTabKeyFollowsTheScreen() {
        // The name and the tool tip, the colour rows from the left, the list, the tools from the top
        // down, the assign box and what stands under it, then the place and size buttons.
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.select(7); // a button that holds something: Delete, Cut and Copy can be used
        QApplication::setActiveWindow(k);
        k->txtButtText->setFocus();
        QStringList order;
        for (int i = 0; i < 30 && (order.size() < 2 || order.first() != order.last()); ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        order.removeLast();
        QCOMPARE(order,
                 (QStringList{"txtButtText", "txtTTT",      "cmdColor(2)",  "cmdColor(0)",  "cmdColReq(0)",
                              "cmdColor(3)", "cmdColor(1)", "cmdColReq(1)", "lstOverview",  "cmdPush(0)",
                              "cmdTool(0)",  "cmdTool(3)",  "cmdTool(1)",   "cmdLeftRight", "txtStore",
                              "chckConvert", "cmdMain(3)",  "cmdMain(0)",   "cmdMain(1)",   "cmdMain(2)",
                              "cmdPos(0)",   "cmdPos(1)",   "cmdSize(0)",   "cmdSize(1)"}));
    }

    void placeIsRememberedUnlessMaximised() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        // The first opening: centred, above the panel.
        const QRectF panel = rig.c().modes().panelFrameTwips();
        QCOMPARE(k->pos().x(), (1024 - (k->width() + 8)) / 2);
        QVERIFY(k->pos().y() * 15 < panel.top());
        k->move(40, 30);
        k->cmdMain[0]->click();
        QTRY_VERIFY(!rig.keys());

        k = rig.openWithF3();
        QCOMPARE(k->pos(), QPoint(40, 30));
        k->showMaximized();
        QTRY_VERIFY(k->isMaximized());
        QVERIFY(!k->cmdSize[0]->isEnabled());
        QVERIFY(!k->cmdPos[1]->isEnabled());
        k->cmdMain[0]->click();
        QTRY_VERIFY(!rig.keys());

        k = rig.openWithF3();
        QCOMPARE(k->pos(), QPoint(40, 30));
    }

    void sizeAndPlaceButtons() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        const int before = k->width();
        k->cmdSize[0]->click();
        QCOMPARE(k->width(), before + 1000 / 15 + 1);
        QCOMPARE(rig.journalCount(QStringLiteral("beep")), 0);
        for (int i = 0; i < 10; ++i)
            k->cmdSize[0]->click();
        // Cut to leave 100 twips to the screen's edge, with a beep.
        QVERIFY(rig.journalCount(QStringLiteral("beep")) > 0);
        QVERIFY(std::abs((k->pos().x() + k->width() + 8) * 15 - (1024 * 15 - 100)) <= 15);
        k->cmdPos[0]->click();
        QCOMPARE(k->pos().x(), 0);
        k->cmdPos[1]->click();
        QCOMPARE(k->pos().y(), 0);
    }

    void keyConverter_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QList<int>>("keys"); // Qt key codes, pressed in turn; Shift holds Shift for the next
        QTest::addColumn<QString>("assign");
        QTest::addColumn<bool>("beep");
        QTest::newRow("Enter, no line break") << "" << QList<int>{Qt::Key_Return} << "{KEY.ENTER}" << false;
        QTest::newRow("a types a") << "" << QList<int>{Qt::Key_A} << "a" << false;
        QTest::newRow("Shift then a")
            << "" << QList<int>{Qt::Key_Shift, Qt::Key_A} << "{HOLD.SHIFT}A" << false;
        QTest::newRow("Backspace does not delete")
            << "x" << QList<int>{Qt::Key_Backspace} << "x{KEY.BACKSPACE}" << false;
        QTest::newRow("Left does not move")
            << "x" << QList<int>{Qt::Key_Left, Qt::Key_A} << "x{KEY.LEFT}a" << false;
        QTest::newRow("Space") << "" << QList<int>{Qt::Key_Space} << "{KEY.SPACE}" << false;
        QTest::newRow("Escape") << "" << QList<int>{Qt::Key_Escape} << "{KEY.ESC}" << false;
        QTest::newRow("F12") << "" << QList<int>{Qt::Key_F12} << "{KEY.F12}" << false;
        QTest::newRow("Pause beeps") << "" << QList<int>{Qt::Key_Pause} << "{KEY.BREAK}" << true;
        // Code 220 gives Tab: the backslash key of a US keyboard; Shift+6, which types "^", does not.
        QTest::newRow("code 220 gives Tab") << "" << QList<int>{Qt::Key_Backslash} << "{KEY.TAB}" << false;
        QTest::newRow("Shift+6 is no Tab")
            << "" << QList<int>{Qt::Key_Shift, Qt::Key_AsciiCircum} << "{HOLD.SHIFT}^" << false;
        QTest::newRow("F13 acts as usual") << "" << QList<int>{Qt::Key_F13} << "" << false;
        QTest::newRow("Print acts as usual") << "" << QList<int>{Qt::Key_Print, Qt::Key_B} << "b" << false;
    }
    void keyConverter() {
        QFETCH(QString, before);
        QFETCH(QList<int>, keys);
        QFETCH(QString, assign);
        QFETCH(bool, beep);
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.select(3);
        k->txtStore->setPlainText(before);
        k->txtStore->moveCursor(QTextCursor::End);
        k->chckConvert->click();
        QVERIFY(k->chckConvert->isChecked());
        QVERIFY(k->txtStore->hasFocus() || QApplication::focusWidget() == nullptr);
        bool shift = false;
        for (int key : keys) {
            if (key == Qt::Key_Shift) {
                shift = true; // the next letter is typed with Shift, whose own press comes first
                continue;
            }
            if (shift)
                QTest::keyClick(k->txtStore, static_cast<char>(key), Qt::ShiftModifier);
            else
                QTest::keyClick(k->txtStore, static_cast<Qt::Key>(key));
            shift = false;
        }
        QCOMPARE(rig.button(3).leftAssign, assign);
        QCOMPARE(rig.journalCount(QStringLiteral("beep")) > 0, beep);
    }

    void tabLeavesTheAssignBox() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        k->activateWindow();
        k->chckConvert->setChecked(true);
        k->txtStore->setFocus();
        QTest::keyClick(k->txtStore, Qt::Key_Tab);
        QCOMPARE(rig.button(0).leftAssign, QStringLiteral("left 0"));
    }

    void theDelayButtonIsOutOfTheTabOrderWhileNothingRecords() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.select(3);
        k->activateWindow();
        k->txtButtText->setFocus();
        // Tab goes round the controls once, never to the hidden "Delay +1 sec" (where Space would
        // insert its delay into the assign).
        QList<QWidget*> visited;
        for (int i = 0; i < 60 && !visited.contains(QApplication::focusWidget()); ++i) {
            visited << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), k->txtButtText);
        QVERIFY(visited.contains(k->cmdLeftRight));
        QVERIFY(!visited.contains(k->cmdDelay));
    }

    void commandListInsertion_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("inserted");
        const QList<QPair<const char*, const char*>> rows{
            {"/MACRO.APPCLOSE", "{HOLD.ALT}{KEY.SPACE}{KEY.UP}{KEY.ENTER}"},
            {"/MACRO.COPPAST.LO", "{HOLD.CONTROL}c{/CLIP.TXT.LOWCASE}{HOLD.CONTROL}v"},
            {"/MACRO.COPPAST.UP", "{HOLD.CONTROL}c{/CLIP.TXT.UPCASE}{HOLD.CONTROL}v"},
            {"/MACRO.COPY", "{HOLD.CONTROL}c"},
            {"/MACRO.CUT", "{HOLD.CONTROL}x"},
            {"/MACRO.DELETELINE",
             "{KEY.SPACE}{KEY.HOME}{HOLD.SHIFT}{KEY.END}{KEY.BACKSPACE}{KEY.BACKSPACE}{KEY.HOME}{KEY.DOWN}"},
            {"/MACRO.INC.IEXPLORER",
             "{KEY.TAB}{KEY.HOME}{HOLD.SHIFT}{KEY.END}{HOLD.CONTROL}c{/INC.CLIP}{HOLD.CONTROL}v{KEY.ENTER}"},
            {"/MACRO.INC.NETSCAPE",
             "{KEY.TAB}{KEY.HOME}{HOLD.SHIFT}{KEY.END}{HOLD.CONTROL}c{/INC.CLIP}{KEY.TAB}"
             "{HOLD.CONTROL}v{KEY.ENTER}"},
            {"/MACRO.INSERTLINE", "{KEY.HOME}{KEY.ENTER}{KEY.UP}"},
            {"/MACRO.MINIMIZE", "{HOLD.ALT}{KEY.SPACE}{KEY.UP}{KEY.UP}{KEY.UP}{KEY.ENTER}"},
            {"/MACRO.PASTE", "{HOLD.CONTROL}v"},
            {"/MACRO.SHUTDOWN",
             "{/SEND.KEYDWN 17}{/SEND.KEY 27}{/SEND.KEYUP 17}{/SEND.KEY 38}{/SEND.KEY 13}"},
            {"/APP.OPEN file[,par]", "{/APP.OPEN file[,par]}"},
            {"KEY.ENTER", "{KEY.ENTER}"},
            {"HOLD.SHIFT", "{HOLD.SHIFT}"},
        };
        for (const auto& [entry, inserted] : rows)
            QTest::newRow(entry) << QString::fromLatin1(entry) << QString::fromLatin1(inserted);
    }
    void commandListInsertion() {
        QFETCH(QString, entry);
        QFETCH(QString, inserted);
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.select(3);
        QCOMPARE(k->lstOverview->count(), 150);
        // With the converter on, the inserted text does not pass through it; the selection is replaced.
        k->chckConvert->setChecked(true);
        k->txtStore->setPlainText(QStringLiteral("[old]"));
        k->txtStore->selectAll();
        const QList<QListWidgetItem*> found = k->lstOverview->findItems(entry, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        k->lstOverview->setCurrentItem(found.front());
        k->cmdPush[0]->click();
        QCOMPARE(rig.button(3).leftAssign, inserted);
        QVERIFY(k->txtStore->hasFocus() || QApplication::focusWidget() == nullptr);
    }

    void commandListOrderAndDoubleClick() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.select(3);
        const QStringList& entries = editor::commandEntries();
        QCOMPARE(entries.size(), 150);
        for (int i = 0; i < entries.size(); ++i)
            QCOMPARE(k->lstOverview->item(i)->text(), entries.at(i));
        QCOMPARE(entries.indexOf(QStringLiteral("KEY.F10")), entries.indexOf(QStringLiteral("KEY.F1")) + 1);
        QListWidgetItem* item =
            k->lstOverview->findItems(QStringLiteral("/ME.DELAY sec"), Qt::MatchExactly).front();
        k->lstOverview->setCurrentItem(item);
        k->lstOverview->scrollToItem(item);
        const QPoint at = k->lstOverview->visualItemRect(item).center();
        QTest::mouseClick(k->lstOverview->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(k->lstOverview->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(rig.button(3).leftAssign, QStringLiteral("{/ME.DELAY sec}"));
    }

    void descriptionOfTheSelectedEntry() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        k->descriptionTick();
        QCOMPARE(k->lblCmdDesc->text(), QString()); // nothing selected
        k->lstOverview->setCurrentRow(editor::commandEntries().indexOf(QStringLiteral("/DAT.DAY")));
        k->descriptionTick();
        QVERIFY(k->lblCmdDesc->text().startsWith(QStringLiteral("Types the day of the month")));

        // Without the file the window says so and works on.
        QFile::remove(rig.home.filePath(QStringLiteral("manual/command list.txt")));
        k->lstOverview->setCurrentRow(0);
        k->descriptionTick();
        QCOMPARE(k->lblCmdDesc->text(), QStringLiteral("Help file not available (Manual\\Command list.txt)"));
    }

    void richPaste() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.select(3);
        k->richTick();
        QVERIFY(!k->cmdPasteRick->isEnabled());
        QCOMPARE(k->cmdPasteRick->text(), QStringLiteral("R&ich"));
        const QString rtf = QStringLiteral("{\\rtf1\\ansi {\\b bold}\\par\r\n}");
        rig.desktop.clipboard().richText = rtf;
        k->richTick();
        QVERIFY(k->cmdPasteRick->isEnabled());
        k->chckConvert->setChecked(true);
        k->cmdPasteRick->click();
        QCOMPARE(rig.button(3).leftAssign,
                 QStringLiteral("{/RICH.BEGIN}") + rtf + QStringLiteral("{/RICH.END}"));
    }

    void pointerPosition() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.desktop.movePointer({-20, 480});
        k->richTick();
        QCOMPARE(k->lblMxy[0]->text(), QStringLiteral("-20"));
        QCOMPARE(k->lblMxy[1]->text(), QStringLiteral("480"));
    }

    void help() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        QString shown;
        onModal<dialogs::frmViewImg>([&](dialogs::frmViewImg& viewer) {
            shown = viewer.Text->toPlainText();
            viewer.close();
        });
        k->cmdMain[2]->click();
        QVERIFY(shown.startsWith(QStringLiteral("KEYS EDIT")));
        QCOMPARE(rig.state.viewText, QString());

        QFile::remove(rig.home.filePath(QStringLiteral("manual/edit keys.txt")));
        k->cmdMain[2]->click();
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QCOMPARE(rig.desktop.messages().front().title, QStringLiteral("Error message"));
        QVERIFY(rig.keys()); // the window stays
    }

    void assignCheckInTheToolTip() {
        KeysRig rig;
        QVERIFY(rig.start());
        rig.profile(0).name = QStringLiteral("Main");
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        rig.select(3);
        k->activateWindow();
        k->txtStore->setFocus();
        QTRY_VERIFY(k->txtStore->hasFocus());
        QTest::keyClicks(k->txtStore, QStringLiteral("{/CLIP.TXT.UPCASE }"));
        QVERIFY2(k->txtStore->toolTip().contains(QStringLiteral("is no command")),
                 qPrintable(k->txtStore->toolTip()));
        k->txtStore->setPlainText(QStringLiteral("{/ME.BUTTON main,zero}"));
        QCOMPARE(k->txtStore->toolTip(), QString());
        k->txtStore->setPlainText(QStringLiteral("{/ME.BUTTON main,nine}"));
        QVERIFY(k->txtStore->toolTip().contains(QStringLiteral("names no existing button")));
        // The assign box shows nothing of it once it loses the focus.
        k->txtButtText->setFocus();
        QCOMPARE(k->txtStore->toolTip(), QString());
    }

    void recorderStripAndStop() {
        KeysRig rig;
        QVERIFY(rig.start());
        frmOptKeys* k = rig.openWithF3();
        QVERIFY(k);
        // Recording only into an empty assign.
        QVERIFY(!k->cmdRec->isEnabled());
        QCOMPARE(k->lblRecAction->text(), QStringLiteral("Full"));
        rig.select(3);
        QVERIFY(k->cmdRec->isEnabled());
        QCOMPARE(k->lblRecAction->text(), QStringLiteral("Free"));

        const QRect place = k->geometry();
        const QRectF panel = rig.c().modes().panelFrameTwips();
        k->cmdRec->click();
        QVERIFY(k->recording());
        QVERIFY(k->timRec.isActive());
        QCOMPARE(k->cmdRec->text(), QStringLiteral("STOP"));
        // The strip: the window is the recorder's container, which now shows "Delay +1 sec"; 2310
        // twips wide, or as wide as the Delay button and the window's title need.
        QCOMPARE(k->height(), 345 / 15);
        QCOMPARE(k->width(),
                 std::max({2310 / 15, k->cmdDelay->geometry().right() + 1, desktop::titleRoom(*k)}));
        QCOMPARE(k->Container[0]->width(), k->width());
        QCOMPARE(k->Container[0]->geometry().topLeft(), QPoint(0, 0));
        QVERIFY(k->cmdDelay->geometry().right() < k->Container[0]->width());
        QCOMPARE(rig.c().modes().panelFrameTwips().top(), 768.0 * 15);

        // The count-down, then a key and a click in another window.
        const desktop::WindowId target = rig.desktop.addWindow(QStringLiteral("Target"), true);
        k->recordTick();
        QCOMPARE(k->lblRecAction->text(), QStringLiteral("5"));
        rig.desktop.advance(5.5);
        rig.desktop.tapKey(65);
        k->recordTick();
        QCOMPARE(k->lblRecAction->text(), QStringLiteral("REC"));
        rig.desktop.setLastMessagePos({640, 480});
        rig.desktop.tapKey(1);
        k->recordTick();
        k->recordTick();
        k->cmdDelay->click();
        QCOMPARE(rig.desktop.journal().last(), QStringLiteral("activate \"Target\""));
        QCOMPARE(rig.desktop.foregroundWindow(), target);

        k->cmdRec->click(); // STOP
        QVERIFY(!k->recording());
        QVERIFY(!k->timRec.isActive());
        QCOMPARE(k->cmdRec->text(), QStringLiteral("&REC"));
        QCOMPARE(
            rig.button(3).leftAssign,
            QStringLiteral("{/SEND.KEY 65}{/APP.ACTIVATION.OFF}{/MOUSE.CLICK.LEFT 640,480}{/ME.DELAY 1}"));
        QCOMPARE(k->geometry(), place);
        QCOMPARE(rig.c().modes().panelFrameTwips().top(), panel.top());
        QVERIFY(!k->cmdRec->isEnabled());
        QCOMPARE(k->lblRecAction->text(), QStringLiteral("Full"));
    }
};

QTEST_MAIN(tst_KeysEditor)
#include "tst_keyseditor.moc"
