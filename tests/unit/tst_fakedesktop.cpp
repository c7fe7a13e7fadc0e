#include "desktop/fake/fakedesktop.h"

#include <QDir>
#include <QTest>

using namespace desktop;

class tst_fakedesktop : public QObject {
    Q_OBJECT
private slots:
    void activateTakesExactTitleBeforePrefix() {
        FakeDesktop d;
        const WindowId exact = d.addWindow(QStringLiteral("Editor"));
        const WindowId longer = d.addWindow(QStringLiteral("Editor - notes.txt"), true); // on top
        d.activateApp(QStringLiteral("Editor"));
        QCOMPARE(d.foregroundWindow(), exact);
        d.activateApp(QStringLiteral("Editor -"));
        QCOMPARE(d.foregroundWindow(), longer);
        QCOMPARE(d.journal(), QStringList({"activate \"Editor\"", "activate \"Editor -\""}));
    }

    void activatePrefixTakesTopmostWindow() {
        FakeDesktop d;
        const WindowId a = d.addWindow(QStringLiteral("Mail - Inbox"));
        const WindowId b = d.addWindow(QStringLiteral("Mail - Drafts"));
        d.activateApp(QStringLiteral("Mail"));
        QCOMPARE(d.foregroundWindow(), b);
        d.setForeground(a); // the user clicks the other one: it is now on top
        d.setForeground(0);
        d.activateApp(QStringLiteral("Mail"));
        QCOMPARE(d.foregroundWindow(), a);
    }

    void activateFailures() {
        FakeDesktop d;
        const WindowId w = d.addWindow(QStringLiteral("Calculator"), true);
        for (const QString& title : {QStringLiteral("Foo"), QString(), QStringLiteral("calculator")}) {
            try {
                d.activateApp(title);
                QFAIL("no failure");
            } catch (const Failure& f) {
                QVERIFY(!f.description().isEmpty());
            }
        }
        try {
            d.activateApp(QStringLiteral("Foo"));
        } catch (const Failure& f) {
            QCOMPARE(f.description(), QStringLiteral("No window with the title \"Foo\" was found."));
        }
        const WindowId other = d.addWindow(QStringLiteral("Stubborn"));
        d.refuseActivation(other);
        QVERIFY_THROWS_EXCEPTION(Failure, d.activateApp(QStringLiteral("Stubborn")));
        QCOMPARE(d.foregroundWindow(), w);
        QCOMPARE(d.journal().last(), QStringLiteral("activate \"Stubborn\" failed"));
    }

    void titlesAndPlacement() {
        FakeDesktop d;
        const WindowId w = d.addWindow(QString(200, QLatin1Char('x')));
        QCOMPARE(d.windowTitle(w).size(), 127);
        QCOMPARE(d.windowTitle(0), QString());
        QCOMPARE(d.windowTitle(12345), QString());
        d.setPlacement(w, Placement{true, 30, 40});
        QVERIFY(d.windowPlacement(w).maximised);
        QCOMPARE(d.windowPlacement(w).left, 30);
        d.closeWindow(w);
        QVERIFY(!d.windowPlacement(w).maximised);
    }

    void keyStringsAreValidatedAndJournaled() {
        FakeDesktop d;
        d.sendKeyString(QStringLiteral("ab{ENTER}"), true);
        d.sendKeyString(QStringLiteral("^v"), false);
        try {
            d.sendKeyString(QStringLiteral("x{key.enter}"), true);
            QFAIL("no failure");
        } catch (const Failure& f) {
            QVERIFY(f.description().contains(QStringLiteral("{key.enter}")));
        }
        d.failNextKeyStrings(1);
        QVERIFY_THROWS_EXCEPTION(Failure, d.sendKeyString(QStringLiteral("lost"), false));
        d.sendKeyString(QStringLiteral("a\"b\r"), false);
        d.interruptNextKeyString(2);
        try {
            d.sendKeyString(QStringLiteral("cut{TAB}off"), true);
            QFAIL("no interruption");
        } catch (const TypingInterrupted& stop) {
            QCOMPARE(stop.typed(), 2);
            QCOMPARE(stop.total(), 7);
        }
        QCOMPARE(d.journal(), QStringList({
                                  "keys \"ab{ENTER}\" wait",
                                  "keys \"^v\"",
                                  "keys \"x{key.enter}\" wait failed",
                                  "keys \"lost\" failed",
                                  "keys \"a\\\"b\\r\"",
                                  "keys \"cut{TAB}off\" wait interrupted after 2",
                              }));
        // Failed strings type nothing; an interrupted one what went in before the stop.
        QCOMPARE(d.typedActions().size(), std::size_t(3 + 1 + 4 + 2));
    }

    void keyStateRemembersATapUntilAsked() {
        FakeDesktop d;
        d.tapKey(65);
        QVERIFY(d.isKeyDown(65));
        QVERIFY(!d.isKeyDown(65));
        d.setKeyDown(kVkLeftButton, true);
        QVERIFY(d.isKeyDown(kVkLeftButton));
        QVERIFY(d.isKeyDown(kVkLeftButton));
        d.setKeyDown(kVkLeftButton, false);
        QVERIFY(!d.isKeyDown(kVkLeftButton));
        QCOMPARE(d.isKeyDown(0), 0);
        QCOMPARE(d.isKeyDown(256), 0);
    }

    void mouseAndKeys() {
        FakeDesktop d;
        d.setCursorPos(50, 10);
        d.postMouse(MouseButton::Left, KeyDirection::Down);
        d.postMouse(MouseButton::Left, KeyDirection::Up);
        d.postKey(37, d.keyToScanCode(37), true, KeyDirection::Down);
        QVERIFY_THROWS_EXCEPTION(Failure, d.postKey(256, 0, false, KeyDirection::Down));
        QCOMPARE(d.journal(), QStringList({"cursor 50,10", "mouse left down 50,10", "mouse left up 50,10",
                                           "postKey 37 75 extended down"}));
        QCOMPARE(d.getCursorPos(), (Point{50, 10}));
        d.setLastMessagePos(Point{-2, 300});
        QCOMPARE(d.lastMessagePos(), (Point{-2, 300}));
        QCOMPARE(d.keyToChar(0x41), int('a'));
        QCOMPARE(d.keyToChar(0x25), 0);
    }

    void clipboardHoldsExactlyTheText() {
        FakeDesktop d;
        QVERIFY(!d.clipboardHasFormat(ClipFormat::PlainText));
        QCOMPARE(d.clipboardText(), QString());
        d.setClipboardText(QStringLiteral("{\\rtf1 x}"), ClipFormat::RichText);
        QCOMPARE(d.clipboardText(), QStringLiteral("x")); // its own plain text
        d.setClipboardText(QStringLiteral("y"));
        QVERIFY(!d.clipboardHasFormat(ClipFormat::RichText));
        QCOMPARE(d.clipboardText(), QStringLiteral("y"));
        QImage picture(16, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        d.setClipboardImage(picture);
        QVERIFY(d.clipboardHasFormat(ClipFormat::Bitmap));
        QVERIFY(d.clipboardHasFormat(ClipFormat::PlainText)); // a picture goes beside the text
        d.setClipboardText(QStringLiteral("z"));
        QVERIFY(!d.clipboardHasFormat(ClipFormat::Bitmap));
        d.setClipboardImage(picture);
        d.clearClipboard();
        QVERIFY(!d.clipboardHasFormat(ClipFormat::Bitmap));
        QVERIFY(!d.clipboardHasFormat(ClipFormat::RichText));
        d.clipboard().plainText = QStringLiteral("from another program"); // not journaled
        QCOMPARE(d.clipboardText(), QStringLiteral("from another program"));
        QCOMPARE(d.journal(), QStringList({"clipboard rich \"{\\\\rtf1 x}\"", "clipboard text \"y\"",
                                           "clipboard image 16x8", "clipboard text \"z\"",
                                           "clipboard image 16x8", "clipboard clear"}));
    }

    void messageBoxesAreAnsweredInOrder() {
        FakeDesktop d;
        d.queueAnswer(MessageResult::No);
        QCOMPARE(d.messageBox(QStringLiteral("Save?"), QStringLiteral("Q"), MessageIcon::Question,
                              MessageButtons::YesNoCancel),
                 MessageResult::No);
        QCOMPARE(d.messageBox(QStringLiteral("Oops"), QStringLiteral("Error message"),
                              MessageIcon::Exclamation, MessageButtons::Ok),
                 MessageResult::Ok);
        QCOMPARE(d.messages().size(), std::size_t(2));
        QCOMPARE(d.journal(), QStringList({"message \"Save?\" \"Q\" question yesnocancel -> no",
                                           "message \"Oops\" \"Error message\" exclamation ok -> ok"}));
        FontChoice chosen;
        QVERIFY(!d.chooseFont(nullptr, QFont(), chosen));
        d.queueFontChoice(FontChoice{QStringLiteral("Arial"), 120, 700, true});
        QVERIFY(d.chooseFont(nullptr, QFont(), chosen));
        QCOMPARE(chosen.faceName, QStringLiteral("Arial"));
        QCOMPARE(d.journal().mid(2), QStringList({"font -> cancel", "font -> \"Arial\" 120 700 italic"}));
    }

    void pumpingUntilADeadlineEnds() {
        FakeDesktop d;
        const double start = d.secondsSinceMidnight();
        int pumps = 0;
        while (d.secondsSinceMidnight() < start + 1.0) {
            d.pumpEvents();
            ++pumps;
        }
        QVERIFY(pumps >= 99 && pumps <= 101);
        d.setPumpStep(0.5);
        d.pumpEvents();
        QCOMPARE(d.secondsSinceMidnight(), start + 1.5);
    }

    void waitingRunsScheduledEventsOnTime() {
        FakeDesktop d;
        const double start = d.secondsSinceMidnight();
        int hooks = 0;
        double clickedAt = -1;
        d.onPump([&] { ++hooks; });
        d.callAfter(0.3, [&] { clickedAt = d.secondsSinceMidnight(); });
        d.waitForEvents(1.0); // returns early, at the click
        QCOMPARE(clickedAt, start + 0.3);
        QCOMPARE(d.secondsSinceMidnight(), start + 0.3);
        d.waitForEvents(0.7);
        QCOMPARE(d.secondsSinceMidnight(), start + 1.0);
        QCOMPARE(hooks, 2);
        d.sleep(2.0); // no events while sleeping
        QCOMPARE(hooks, 2);
        QCOMPARE(d.secondsSinceMidnight(), start + 3.0);
    }

    void hookThatPumpsDoesNotRecurse() {
        FakeDesktop d;
        int depth = 0, maxDepth = 0;
        d.onPump([&] {
            ++depth;
            maxDepth = std::max(maxDepth, depth);
            d.pumpEvents(); // a nested run pumps too
            --depth;
        });
        d.pumpEvents();
        QCOMPARE(maxDepth, 1);
        QCOMPARE(d.pumpCount(), 2);
    }

    void clockWrapsAtMidnight() {
        FakeDesktop d;
        d.setClock(QDate(2024, 3, 16), 86399.5); // a Saturday
        QCOMPARE(d.now().weekday, 7);
        d.sleep(1.0);
        QCOMPARE(d.secondsSinceMidnight(), 0.5);
        QCOMPARE(d.date(), QDate(2024, 3, 17));
        const auto parts = d.now();
        QCOMPARE(parts.weekday, 1); // Sunday
        QCOMPARE(parts.day, 17);
        QCOMPARE(parts.hour, 0);
        QCOMPARE(d.dateText(), QStringLiteral("17.03.2024"));
        QCOMPARE(d.timeText(), QStringLiteral("00:00:00"));
        d.setDateTimeFormats(QStringLiteral("M/d/yyyy"), QStringLiteral("h:mm:ss AP"));
        QCOMPARE(d.dateText(), QStringLiteral("3/17/2024"));
        QCOMPARE(d.timeText(), QStringLiteral("12:00:00 AM"));
    }

    void programsFoldersTrayScreen() {
        FakeDesktop d;
        d.startProgram(QStringLiteral("editor \"my file.txt\""));
        d.failNextStarts(1);
        QVERIFY_THROWS_EXCEPTION(Failure, d.startProgram(QStringLiteral("editor")));
        d.openDocument(QStringLiteral("readme.txt"), QString());
        d.setCurrentDirectory(QDir::tempPath());
        QVERIFY_THROWS_EXCEPTION(Failure, d.setCurrentDirectory(QStringLiteral("Q:\\nowhere")));
        QCOMPARE(d.currentDirectory(), QDir::tempPath());
        std::optional<TrayEvent> message;
        d.addTrayIcon(QIcon(), QString(70, QLatin1Char('t')), [&](TrayEvent m) { message = m; });
        d.trayMessage(TrayEvent::LeftDoubleClick);
        QCOMPARE(message, std::optional<TrayEvent>(TrayEvent::LeftDoubleClick));
        QCOMPARE(d.trayTip().size(), 63);
        d.removeTrayIcon();
        d.beep();
        QCOMPARE(d.journal(),
                 QStringList({"start \"editor \\\"my file.txt\\\"\"", "start \"editor\" failed",
                              "open \"readme.txt\" \"\"", "chdir \"" + QDir::tempPath() + "\"",
                              "chdir \"Q:\\\\nowhere\" failed",
                              "tray add \"" + QString(63, QLatin1Char('t')) + "\"", "tray remove", "beep"}));
        QCOMPARE(d.screenSize(), (Size{15360, 11520}));
        d.setScreen(Size{1280, 800}, 12.0);
        QCOMPARE(d.screenSize(), (Size{15360, 9600}));
    }
};

QTEST_GUILESS_MAIN(tst_fakedesktop)
#include "tst_fakedesktop.moc"
