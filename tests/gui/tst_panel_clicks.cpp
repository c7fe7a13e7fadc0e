// Clicks on the panel (offscreen): pressed colours, currentButton, the QuickFunc menu with its enabling
// and its entries, hover text in the title, flashing, and moving buttons by drag and drop while the
// Keys editor is open.

#include "common/tenprofiles.h"
#include "dialogs/savestore.h"
#include "panel/quickpaste.h"
#include "panelrig.h"
#include "store/profilesdat.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QColor kMagenta(255, 0, 255);
const QColor kLightBlue(128, 128, 255);
const QColor kPaletteGrey(192, 192, 192); // palette entry 1, the buttons' back colour here

/// The shared panel rig with profiles of 10 x 3 grey buttons, shown, and a QuickFunc menu that
/// records its enabling and can choose an entry.
struct Rig : guitest::PanelRig {
    panel::QuickFuncEnabling seen;
    QColor pressedWhileOpen;

    Rig() {
        for (int p = 0; p < store::kProfileCount; ++p) {
            store::ProfileRecord& r = state.store.profile(p);
            r.columns = QStringLiteral("10");
            r.rows = QStringLiteral("3");
            r.windowLeft.clear();
        }
        testing::makeButtonsGrey(state.store);
        whileOpen = [this](QMenu& menu) {
            auto enabled = [&](const char* name) {
                return menu.findChild<QAction*>(QLatin1String(name))->isEnabled();
            };
            seen = {enabled("mnuPaste(0)"), enabled("mnuPaste(1)"), enabled("mnuPaste(2)"),
                    enabled("mnuClear")};
            // While the menu is open the button shows the right-press colour.
            pressedWhileOpen = w().key(state.currentButton)->backColour();
        };
        c().Show();
        QCoreApplication::processEvents(); // the panel is made topmost once it is shown
    }
    /// Another program puts plain text (and rich text, when not empty) on the clipboard.
    void setClipboard(const QString& text, const QString& rich = QString()) {
        desktop.clipboard() = {};
        desktop.clipboard().plainText = text;
        if (!rich.isEmpty()) desktop.clipboard().richText = rich;
    }
    void press(int b, Qt::MouseButton mb) { QTest::mousePress(w().key(b), mb); }
    void release(int b, Qt::MouseButton mb) { QTest::mouseRelease(w().key(b), mb); }
};

} // namespace

class tst_panel_clicks : public QObject {
    Q_OBJECT
private slots:
    void pressColoursAndCurrentButton_data() {
        QTest::addColumn<int>("mouseButton");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("left") << int(Qt::LeftButton) << kMagenta;
        QTest::newRow("right") << int(Qt::RightButton) << kLightBlue;
        QTest::newRow("middle") << int(Qt::MiddleButton) << kPaletteGrey;
    }
    void pressColoursAndCurrentButton() {
        QFETCH(int, mouseButton);
        QFETCH(QColor, colour);
        Rig rig;
        rig.button(12).rightAssign = QStringLiteral("r"); // so no QuickFunc menu
        rig.profile().columns = QStringLiteral("13");
        rig.state.borderState = 1;
        rig.c().layout().MakeMatrix();
        rig.c().clicks().startFlash();
        rig.press(12, Qt::MouseButton(mouseButton));
        QCOMPARE(rig.state.currentButton, 12);
        QCOMPARE(rig.w().key(12)->backColour(), colour);
        QCOMPARE(rig.borderless().key(12)->backColour(), colour);
        QVERIFY(!rig.timer("timFlash").isActive());
        QCOMPARE(rig.menus, 0);
        rig.c().clicks().restoreButtonColor(12);
        QCOMPARE(rig.w().key(12)->backColour(), kPaletteGrey);
        QCOMPARE(rig.borderless().key(12)->backColour(), kPaletteGrey);
    }

    void clickPlaysIntoTheWindowInFrontBefore() {
        Rig rig;
        rig.desktop.addWindow(QStringLiteral("Editor"), true);
        rig.c().tracker().tick();
        rig.desktop.setForeground(0); // the panel took the focus
        rig.button(2).leftAssign = QStringLiteral("abc");
        rig.button(2).rightAssign = QStringLiteral("x{KEY.ENTER}y");
        rig.desktop.clearJournal();

        rig.press(2, Qt::LeftButton);
        rig.release(2, Qt::LeftButton);
        QCOMPARE(rig.desktop.takeJournal(),
                 (QStringList{QStringLiteral("activate \"Editor\""), QStringLiteral("keys \"abc\" wait")}));
        QCOMPARE(rig.w().key(2)->backColour(), kPaletteGrey);
        QCOMPARE(rig.state.currentSide, 1);

        rig.desktop.setForeground(0);
        rig.press(2, Qt::RightButton);
        rig.release(2, Qt::RightButton);
        QCOMPARE(rig.desktop.takeJournal(), (QStringList{QStringLiteral("activate \"Editor\""),
                                                         QStringLiteral("keys \"x{ENTER}y\" wait")}));
        QCOMPARE(rig.state.currentSide, 2);
        QCOMPARE(rig.menus, 0);
    }

    // A click whose assign types nothing because of an error in it: the sound, and the error's text
    // beside the tray icon, or for a while in the caption where there is no tray.
    void aFaultyAssignIsToldBesideTheTrayOrInTheCaption() {
        Rig rig;
        rig.desktop.addWindow(QStringLiteral("Editor"), true);
        rig.c().tracker().tick();
        rig.button(2).leftAssign = QStringLiteral("{approx}");
        rig.desktop.clearJournal();
        rig.press(2, Qt::LeftButton);
        rig.release(2, Qt::LeftButton);
        const QStringList journal = rig.desktop.takeJournal();
        QCOMPARE(journal.count(QStringLiteral("beep")), 1);
        QVERIFY2(
            journal.contains(QStringLiteral("tray message \"The assign was not played in full\" \"The key "
                                            "string names an unknown key: {approx}.\"")),
            qPrintable(journal.join(u'\n')));

        rig.desktop.setTrayAvailable(false);
        rig.press(2, Qt::LeftButton);
        rig.release(2, Qt::LeftButton);
        QVERIFY(rig.desktop.takeJournal().filter(QStringLiteral("tray message")).isEmpty());
        QCOMPARE(rig.w().windowTitle(),
                 QStringLiteral(
                     "The assign was not played in full: The key string names an unknown key: {approx}."));
        QVERIFY(rig.timer("timTitleOff").isActive());
        rig.c().clicks().timTitleOffTick();
        QCOMPARE(rig.w().windowTitle(), QStringLiteral("Profile 1"));
    }

    // Clicks on the panel while a button's text is typed: the panel windows take no focus meanwhile,
    // a second click (the same button, another one) waits and plays after the first, the pressed
    // colour showing until then; a right press that would open the QuickFunc menu is refused.
    void clicksWhileTypingWaitTheirTurn() {
        Rig rig;
        rig.desktop.addWindow(QStringLiteral("Editor"), true);
        rig.c().tracker().tick();
        rig.button(2).leftAssign = QStringLiteral("first");
        rig.button(3).leftAssign = QStringLiteral("second");
        bool clicked = false;
        bool focusWhileTyping = true;
        rig.desktop.onPump([&] {
            if (clicked || !rig.c().runner().isTyping()) return;
            clicked = true;
            focusWhileTyping =
                rig.desktop.focusOnClick(rig.w()) || rig.desktop.focusOnClick(rig.borderless());
            for (int b : {2, 3}) {
                rig.press(b, Qt::LeftButton);
                rig.release(b, Qt::LeftButton);
            }
            QCOMPARE(rig.w().key(3)->backColour(), kMagenta);
            rig.press(5, Qt::RightButton); // no right assign: the QuickFunc menu, refused
            rig.release(5, Qt::RightButton);
        });
        rig.desktop.clearJournal();
        rig.press(2, Qt::LeftButton);
        rig.release(2, Qt::LeftButton);
        QVERIFY(!focusWhileTyping);
        QVERIFY(rig.desktop.focusOnClick(rig.w()));
        QCOMPARE(rig.desktop.journal().filter(QStringLiteral("keys")),
                 (QStringList{QStringLiteral("keys \"first\" wait"), QStringLiteral("keys \"first\" wait"),
                              QStringLiteral("keys \"second\" wait")}));
        QCOMPARE(rig.journalCount(QStringLiteral("beep")), 1);
        QCOMPARE(rig.menus, 0);
        QCOMPARE(rig.w().key(3)->backColour(), kPaletteGrey);
    }

    void clickWhileTheKeysEditorIsOpenSelects() {
        Rig rig;
        rig.desktop.addWindow(QStringLiteral("Editor"), true);
        rig.c().tracker().tick();
        rig.button(4).leftAssign = QStringLiteral("abc");
        rig.state.keysEditActive = true;
        rig.desktop.clearJournal();
        rig.press(4, Qt::LeftButton);
        rig.release(4, Qt::LeftButton);
        QCOMPARE(rig.desktop.journal(), QStringList());
        QCOMPARE(rig.state.currentButton, 4);
        QVERIFY(rig.timer("timFlash").isActive());
    }

    void stopWindowThroughTheShell() {
        Rig rig;
        rig.c().runnerWindows().showStopWindow();
        auto* stop = rig.w().findChild<QWidget*>(QStringLiteral("frmStop"));
        QVERIFY(stop && stop->isVisible());
        rig.c().runnerWindows().closeStopWindow();
        QVERIFY(!stop->isVisible());
    }

    void borderlessPressesGoToTheSameHandler() {
        Rig rig;
        rig.state.borderState = 1;
        rig.c().layout().MakeMatrix();
        QTest::mousePress(rig.borderless().key(31), Qt::LeftButton);
        QCOMPARE(rig.state.currentButton, 31);
        QCOMPARE(rig.w().key(31)->backColour(), kMagenta);
        QCOMPARE(rig.borderless().key(31)->backColour(), kMagenta);
    }

    void quickFuncMenuOnlyForAnEmptyRightAssign() {
        Rig rig;
        rig.setClipboard(QStringLiteral("www.example.org"));
        rig.press(3, Qt::RightButton);
        QCOMPARE(rig.menus, 1);
        QCOMPARE(rig.pressedWhileOpen, kLightBlue);
        QCOMPARE(rig.w().key(3)->backColour(), kPaletteGrey); // given back when the menu closed
        QCOMPARE(rig.seen, (panel::QuickFuncEnabling{true, true, false, false}));

        rig.button(4).rightAssign = QStringLiteral("x");
        rig.press(4, Qt::RightButton);
        rig.press(5, Qt::LeftButton);
        QCOMPARE(rig.menus, 1);

        // With the Keys editor open a right press selects the button instead.
        rig.state.keysEditActive = true;
        rig.press(6, Qt::RightButton);
        QCOMPARE(rig.menus, 1);
        QVERIFY(rig.w().key(6)->isDraggable());
    }

    void quickFuncEnablingOnThePanel_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("rich");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("leftAssign");
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("url");
        QTest::addColumn<bool>("richEntry");
        QTest::addColumn<bool>("clear");
        QTest::newRow("empty clipboard, empty button") << ""
                                                       << ""
                                                       << ""
                                                       << "" << false << false << false << false;
        QTest::newRow("www with rich text") << "www.x.org"
                                            << "{\\rtf1 x}"
                                            << ""
                                            << "" << true << true << true << false;
        QTest::newRow("same as the left assign") << "abc"
                                                 << "{\\rtf1 x}"
                                                 << ""
                                                 << "abc" << false << false << false << true;
        QTest::newRow("HTTP in capitals") << "HTTP://x.org"
                                          << ""
                                          << ""
                                          << "" << true << true << false << false;
        QTest::newRow("ftp") << "ftp://x.org"
                             << ""
                             << "cap"
                             << "" << true << true << false << true;
        QTest::newRow("plain text, caption only") << "hello"
                                                  << ""
                                                  << "cap"
                                                  << "" << true << false << false << true;
    }
    void quickFuncEnablingOnThePanel() {
        QFETCH(QString, clip);
        QFETCH(QString, rich);
        QFETCH(QString, caption);
        QFETCH(QString, leftAssign);
        QFETCH(bool, text);
        QFETCH(bool, url);
        QFETCH(bool, richEntry);
        QFETCH(bool, clear);
        Rig rig;
        rig.setClipboard(clip, rich);
        rig.button(8).caption = caption;
        rig.button(8).leftAssign = leftAssign;
        rig.press(8, Qt::RightButton);
        QCOMPARE(rig.seen, (panel::QuickFuncEnabling{text, url, richEntry, clear}));
    }

    void pasteTextShowsAndSaves() {
        Rig rig;
        rig.state.store.preferences.showToolTips = 0;
        rig.state.borderState = 1;
        rig.c().layout().MakeMatrix();
        rig.setClipboard(QStringLiteral("Hello World"));
        rig.choose = QStringLiteral("mnuPaste(0)");
        QTest::mousePress(rig.borderless().key(9), Qt::RightButton);
        QCOMPARE(rig.button(9).caption, QStringLiteral("hel"));
        QCOMPARE(rig.button(9).toolTip, QStringLiteral("Hello World"));
        QCOMPARE(rig.button(9).leftAssign, QStringLiteral("Hello World"));
        QCOMPARE(rig.w().key(9)->lettering(), QStringLiteral("hel"));
        QCOMPARE(rig.w().key(9)->toolTip(), QStringLiteral(" Hello World ")); // shown at once
        QCOMPARE(rig.borderless().key(9)->lettering(), QStringLiteral("hel"));
        QCOMPARE(rig.borderless().key(9)->toolTip(), QStringLiteral(" Hello World "));
        QCOMPARE(rig.saves, 1);
        // The next layout applies showToolTips again.
        rig.c().layout().MakeMatrix();
        QCOMPARE(rig.w().key(9)->toolTip(), QString());
    }

    void pasteUrlAndRichAndClear() {
        Rig rig;
        rig.setClipboard(QStringLiteral("http://www.Example.org"), QStringLiteral("{\\rtf1 bold}"));
        rig.choose = QStringLiteral("mnuPaste(1)");
        rig.press(10, Qt::RightButton);
        QCOMPARE(rig.button(10).leftAssign,
                 QStringLiteral("{HOLD.CONTROL}ohttp://www.Example.org{KEY.ENTER}"));
        QCOMPARE(rig.w().key(10)->lettering(), QStringLiteral("exa"));

        rig.choose = QStringLiteral("mnuPaste(2)");
        rig.press(11, Qt::RightButton);
        QCOMPARE(rig.button(11).leftAssign, QStringLiteral("{/RICH.BEGIN}{\\rtf1 bold}{/RICH.END}"));
        QCOMPARE(rig.w().key(11)->lettering(), QStringLiteral("rich"));
        QCOMPARE(rig.w().key(11)->toolTip(), QStringLiteral(" Rich-Text "));

        rig.button(11).backColorIndex = QStringLiteral("3");
        rig.button(11).rightAssign.clear();
        rig.choose = QStringLiteral("mnuClear");
        rig.press(11, Qt::RightButton);
        QCOMPARE(rig.button(11).caption, QString());
        QCOMPARE(rig.button(11).leftAssign, QString());
        QCOMPARE(rig.button(11).backColorIndex, QStringLiteral("3"));
        QCOMPARE(rig.w().key(11)->lettering(), QString());
        QCOMPARE(rig.w().key(11)->toolTip(), QString());
        QCOMPARE(rig.saves, 3);
    }

    void quickPasteSavesTheStore() {
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Profiles")));
        qputenv("PLINKERPAD_HOME", home.path().toUtf8());
        Rig rig;
        rig.c().setSaveStore([&] { return dialogs::saveStore(rig.state, rig.desktop); });
        rig.setClipboard(QStringLiteral("Hello World"));
        rig.choose = QStringLiteral("mnuPaste(0)");
        rig.press(9, Qt::RightButton);
        store::AppState loaded;
        store::loadStoreFrom(loaded, home.filePath(QStringLiteral("Profiles/Profiles.dat")));
        QCOMPARE(loaded.store.button(0, 9).leftAssign, QStringLiteral("Hello World"));
        QVERIFY(rig.desktop.messages().empty());

        // A save that fails is reported, and the button keeps what it was given.
        QVERIFY(QDir(home.path()).removeRecursively());
        rig.setClipboard(QStringLiteral("Other"));
        rig.choose = QStringLiteral("mnuPaste(0)");
        rig.press(9, Qt::RightButton);
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QCOMPARE(rig.desktop.messages().front().title, QStringLiteral("Error message"));
        QCOMPARE(rig.button(9).leftAssign, QStringLiteral("Other"));
        qunsetenv("PLINKERPAD_HOME");
    }

    void keysEditEntryStartsTheFlash() {
        Rig rig;
        rig.choose = QStringLiteral("mnuKeysEdit2");
        rig.press(14, Qt::RightButton);
        QCOMPARE(rig.state.currentButton, 14);
        QVERIFY(rig.timer("timFlash").isActive());
        QCOMPARE(rig.timer("timFlash").interval(), 250);
        QCOMPARE(rig.saves, 0);
    }

    void flashFlipsTheSelectedButton() {
        Rig rig;
        rig.state.currentButton = 2;
        rig.c().clicks().timFlashTick();
        QCOMPARE(rig.c().panelState().flashPhase, 1);
        QCOMPARE(rig.w().key(2)->backColour(), kPaletteGrey);
        rig.c().clicks().timFlashTick();
        QCOMPARE(rig.c().panelState().flashPhase, 0);
        QCOMPARE(rig.w().key(2)->backColour(), kMagenta);
    }

    void hoverTextInTheTitle_data() {
        QTest::addColumn<int>("toolTipInTitle");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("title");
        const QString longLeft(120, QLatin1Char('L'));
        QTest::newRow("tool tip") << 1 << "Copy it"
                                  << "^c"
                                  << ""
                                  << "Copy it";
        QTest::newRow("assigns") << 1 << ""
                                 << "abc"
                                 << "def"
                                 << "abc / def";
        QTest::newRow("cut at 100") << 1 << "" << longLeft << "r" << longLeft.left(100);
        QTest::newRow("right assign only") << 1 << ""
                                           << ""
                                           << "def"
                                           << "Profile 1";
        QTest::newRow("switched off") << 0 << "Copy it"
                                      << "abc"
                                      << ""
                                      << "Profile 1";
    }
    void hoverTextInTheTitle() {
        QFETCH(int, toolTipInTitle);
        QFETCH(QString, toolTip);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, title);
        Rig rig;
        rig.state.store.preferences.toolTipInTitle = toolTipInTitle;
        rig.button(20).toolTip = toolTip;
        rig.button(20).leftAssign = left;
        rig.button(20).rightAssign = right;
        rig.w().setWindowTitle(QStringLiteral("something else"));
        QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), rig.w().key(20)->mapToGlobal(QPointF(4, 4)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(rig.w().key(20), &move);
        QCOMPARE(rig.w().windowTitle(), title);
        QCOMPARE(rig.timer("timTitleOff").isActive(), title != QStringLiteral("Profile 1"));
        rig.c().clicks().timTitleOffTick();
        QCOMPARE(rig.w().windowTitle(), QStringLiteral("Profile 1"));
        QVERIFY(!rig.timer("timTitleOff").isActive());
    }

    void dragAndDropSwapsTwoButtons() {
        Rig rig;
        rig.button(3) =
            store::ButtonRecord{QStringLiteral("three"), QStringLiteral("t3"), QStringLiteral("l3"),
                                QStringLiteral("r3"),    QStringLiteral("3"),  QStringLiteral("0")};
        rig.button(27) = store::ButtonRecord{QStringLiteral("27"), QString(),          QString(), QString(),
                                             QStringLiteral("5"),  QStringLiteral("9")};
        const store::ButtonRecord three = rig.button(3);
        const store::ButtonRecord other = rig.button(27);
        rig.state.keysEditActive = true;

        // The first press selects the button; the next one drags it.
        rig.press(3, Qt::LeftButton);
        rig.release(3, Qt::LeftButton);
        QVERIFY(rig.w().key(3)->isDraggable());
        rig.c().clicks().startFlash();
        rig.press(3, Qt::LeftButton);
        QVERIFY(rig.w().key(3)->isDragging());
        QVERIFY(rig.timer("timFlash").isActive()); // a drag is no mouse down
        const QPoint over = rig.w().key(3)->mapFromGlobal(rig.w().key(27)->mapToGlobal(QPoint(5, 5)));
        QTest::mouseRelease(rig.w().key(3), Qt::LeftButton, {}, over);

        QCOMPARE(rig.button(3), other);
        QCOMPARE(rig.button(27), three);
        QCOMPARE(rig.state.currentButton, 27);
        QVERIFY(!rig.w().key(3)->isDraggable());
        QVERIFY(rig.w().key(27)->isDraggable());
        QCOMPARE(rig.w().key(27)->lettering(), QStringLiteral("three"));
        QCOMPARE(rig.w().key(3)->lettering(), QStringLiteral("27"));
        QCOMPARE(rig.saves, 0); // in memory only

        // A drop on the button itself changes nothing.
        rig.press(27, Qt::LeftButton);
        rig.release(27, Qt::LeftButton);
        QCOMPARE(rig.button(27), three);
        QCOMPARE(rig.state.currentButton, 27);

        // Without the Keys editor a press is a press again.
        rig.state.keysEditActive = false;
        rig.press(27, Qt::LeftButton);
        QVERIFY(!rig.w().key(27)->isDragging());
        QCOMPARE(rig.w().key(27)->backColour(), kMagenta);
    }

    void keysEditPressGivesEveryButtonItsColourBack() {
        Rig rig;
        rig.state.keysEditActive = true;
        rig.w().key(40)->setBackColour(kMagenta);
        rig.w().key(41)->setDraggable(true);
        rig.press(2, Qt::LeftButton);
        QCOMPARE(rig.w().key(40)->backColour(), kPaletteGrey);
        QVERIFY(!rig.w().key(41)->isDraggable());
        QVERIFY(rig.w().key(2)->isDraggable());
        QCOMPARE(rig.w().key(2)->backColour(), kMagenta);
    }

    void shiftStateOfPanelKeys() {
        Rig rig;
        auto send = [&](QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods) {
            QKeyEvent event(type, key, mods);
            QApplication::sendEvent(rig.w().txtHistory(), &event);
            return rig.c().runner().runState().panelShiftState;
        };
        QCOMPARE(send(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier), 2);
        QCOMPARE(send(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier), 3);
        QCOMPARE(send(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier), 3);
        QCOMPARE(send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier), 2);
        QCOMPARE(send(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier), 0);
        QCOMPARE(send(QEvent::KeyPress, Qt::Key_F5, Qt::AltModifier), 4);
        QCOMPARE(rig.w().txtHistory()->text(), QString());
    }
};

QTEST_MAIN(tst_panel_clicks)
#include "tst_panel_clicks.moc"
