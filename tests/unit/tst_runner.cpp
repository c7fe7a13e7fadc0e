// The runner core against the fake desktop and the recording shell: what a click types, activates
// and waits for, in which order, in every delivery mode, and how failures and stops end a run.

#include "common/logcapture.h"
#include "desktop/keys/virtualkeys.h"
#include "runnerrig.h"

#include <QTest>

#include <algorithm>

using assign::kActivateEditor;
using assign::keys;
using assign::RunnerRig;

class tst_runner : public QObject {
    Q_OBJECT
private slots:
    // --------------------------------------------------------------- chunks and activation

    void chunksAndActivations_data() {
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("one chunk, one activation")
            << "Dear Sir{KEY.ENTER}" << QStringList{kActivateEditor, keys("Dear Sir{ENTER}")};
        QTest::newRow("protected characters")
            << "1+1=2 (50%)" << QStringList{kActivateEditor, keys("1{+}1=2 {(}50{%}{)}")};
        QTest::newRow("escaped command is text")
            << "{{}/ME.HIDE{}}" << QStringList{kActivateEditor, keys("{{}/ME.HIDE{}}")};
        QTest::newRow("re-activated after each command")
            << "a{/ME.HIDE}b{/MACRO.COPY}c" << QStringList{kActivateEditor, keys("a"),       kActivateEditor,
                                                           keys("b"),       kActivateEditor, keys("c")};
        QTest::newRow("register text ends at the first brace")
            << "{/STR.SET.3 {KEY.ENTER}}" << QStringList{kActivateEditor, "keys \"}\" wait failed", "beep"};
        QTest::newRow("line break is one Enter") << "a\r\nb" << QStringList{kActivateEditor, keys("a\\rb")};
    }
    void chunksAndActivations() {
        QFETCH(QString, assign);
        QFETCH(QStringList, journal);
        RunnerRig rig;
        QCOMPARE(rig.click(assign), journal);
    }

    void delayWaitsBetweenChunks() {
        RunnerRig rig;
        const double start = rig.desktop.secondsSinceMidnight();
        QStringList halfway;
        rig.desktop.callAfter(0.5, [&] { halfway = rig.desktop.journal(); });
        QCOMPARE(rig.click("Hello{/ME.DELAY 1}World"),
                 (QStringList{kActivateEditor, keys("Hello"), kActivateEditor, keys("World")}));
        QCOMPARE(halfway, (QStringList{kActivateEditor, keys("Hello")}));
        const double waited = rig.desktop.secondsSinceMidnight() - start;
        QVERIFY2(waited >= 1.0 && waited < 1.1, qPrintable(QString::number(waited)));
    }

    void lowerCaseKeyTokenFailsInTheKeyString() {
        RunnerRig rig;
        QCOMPARE(rig.click("{key.enter}{/ME.HIDE}ok"),
                 (QStringList{kActivateEditor, "keys \"{key.enter}\" wait failed", kActivateEditor,
                              keys("ok"), "beep"}));
        QVERIFY(rig.desktop.messages().empty()); // lenient: skipped without a message box
        QCOMPARE(rig.shell.calls("hidePanel").size(), 1);
    }

    // A lenient run passes over what fails, but never without a trace in plinkerpad.runner.
    void lenientSkipsAreLogged_data() {
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QString>("logged");
        QTest::newRow("keys that cannot be typed") << "{key.enter}"
                                                   << "deliver the text: skipped: ";
        QTest::newRow("a command that fails") << "{/SEND.KEY 256}x"
                                              << "{/SEND.KEY 256}: skipped: The key code 256";
        QTest::newRow("no such command") << "{/NO.SUCH.COMMAND}x"
                                         << "{/NO.SUCH.COMMAND}: no such command";
        QTest::newRow("unclosed command") << "abc{/ME.HIDE"
                                          << "{/ME.HIDE has no closing";
    }
    void lenientSkipsAreLogged() {
        QFETCH(QString, assign);
        QFETCH(QString, logged);
        RunnerRig rig;
        const testing::LogCapture log;
        rig.click(assign);
        QVERIFY(rig.desktop.messages().empty());
        const QStringList lines = log.lines("plinkerpad.runner");
        QVERIFY2(
            std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(logged); }),
            qPrintable(lines.join(QLatin1Char('\n'))));
    }

    // What a lenient run passed over it plays on past, and at its end the user hears the sound and
    // reads the first failure's text. The tokens the language ignores tell nothing; a strict run
    // shows its error message instead.
    void passedOverStepsAreToldAtTheEnd_data() {
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QStringList>("notices");
        const QString title = QStringLiteral("showNotice The assign was not played in full: ");
        QTest::newRow("an unknown key")
            << "{approx}" << QStringList{title + "The key string names an unknown key: {approx}."};
        QTest::newRow("two failures") << "{approx}{/SEND.KEY 256}x"
                                      << QStringList{title + "The key string names an unknown key: {approx}. "
                                                             "One more step was passed over."};
        QTest::newRow("nothing wrong") << "abc{/ME.DELAY 0}" << QStringList{};
        QTest::newRow("ignored tokens") << "{/MACRO.COPY}{/ME.HIDE }x" << QStringList{};
        QTest::newRow("strict") << "{/APP.OPEN x}{approx}" << QStringList{};
    }
    void passedOverStepsAreToldAtTheEnd() {
        QFETCH(QString, assign);
        QFETCH(QStringList, notices);
        RunnerRig rig;
        const QStringList journal = rig.click(assign);
        QCOMPARE(rig.shell.calls("showNotice"), notices);
        QCOMPARE(journal.count(QStringLiteral("beep")), notices.size());
    }

    // --------------------------------------------------------------- target choice

    void targetSkipsPanelWindows_data() {
        QTest::addColumn<QList<int>>("history"); // 0 none, 1 panel, 2 borderless, 3 survey, 4 Other
        QTest::addColumn<bool>("borderlessShown");
        QTest::addColumn<QString>("activated");
        QTest::newRow("newest") << QList<int>{4, 1} << false << "Other";
        QTest::newRow("panel skipped") << QList<int>{1, 4} << false << "Other";
        QTest::newRow("zero skipped") << QList<int>{0, 1, 4} << false << "Other";
        QTest::newRow("survey skipped") << QList<int>{3, 4} << false << "Other";
        QTest::newRow("borderless skipped while shown") << QList<int>{2, 4} << true << "Other";
        QTest::newRow("only the panel") << QList<int>{1, 1, 0} << false << "";
    }
    void targetSkipsPanelWindows() {
        QFETCH(QList<int>, history);
        QFETCH(bool, borderlessShown);
        QFETCH(QString, activated);
        RunnerRig rig;
        const auto borderless = rig.desktop.addWindow("Plinkerpad NoBorderStyle");
        const auto survey = rig.desktop.addWindow("Button Survey");
        const auto other = rig.desktop.addWindow("Other");
        rig.desktop.setForeground(rig.panel);
        rig.shell.borderless = borderless;
        rig.state.surveyWindow = survey;
        rig.state.borderlessShown = borderlessShown;
        const store::WindowHandle ids[] = {0, rig.panel, borderless, survey, other};
        rig.state.windowHistory = {};
        for (int i = 0; i < history.size(); ++i)
            rig.state.windowHistory[i] = ids[history[i]];
        const QStringList journal = rig.click("x");
        QVERIFY(!journal.isEmpty());
        if (activated.isEmpty()) {
            // Target 0: activation by an empty title fails, and the panel in front gets no keys.
            QCOMPARE(journal, QStringList{"activate \"\" failed"});
        } else {
            QCOMPARE(journal, (QStringList{QStringLiteral("activate \"%1\"").arg(activated), keys("x")}));
        }
    }

    void noTargetTypesIntoTheForegroundUnlessPanel() {
        RunnerRig rig;
        rig.state.windowHistory = {};
        const auto other = rig.desktop.addWindow("Notes", true);
        Q_UNUSED(other);
        QCOMPARE(rig.click("x"), (QStringList{"activate \"\" failed", keys("x")}));
    }

    void nothingTypedWhileThePanelStaysInFront() {
        RunnerRig rig;
        rig.desktop.refuseActivation(rig.target);
        QCOMPARE(rig.click("abc"), QStringList{"activate \"Editor\" failed"});
    }

    void targetTitleIsCut() {
        RunnerRig rig;
        rig.desktop.setTitle(rig.target, QString(200, u'T'));
        QCOMPARE(rig.click("x").first(), QStringLiteral("activate \"%1\"").arg(QString(127, u'T')));
    }

    // --------------------------------------------------------------- delivery modes

    void deliveryModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("1 Netscape") << 1 << "abc{KEY.ENTER}"
                                    << QStringList{kActivateEditor, keys("+{TAB}{TAB}abc{ENTER}")};
        QTest::newRow("2 IExplorer") << 2 << "abc"
                                     << QStringList{kActivateEditor, keys("+{TAB}{TAB}{END}abc")};
        QTest::newRow("3 delay") << 3 << "abc" << QStringList{kActivateEditor, keys("abc")};
        QTest::newRow("4 clipboard") << 4 << "a+b{{}c"
                                     << QStringList{"clipboard text \"a+bc\"", kActivateEditor};
        QTest::newRow("4 key names lose their braces")
            << 4 << "x{KEY.ENTER}" << QStringList{"clipboard text \"xENTER\"", kActivateEditor};
    }
    void deliveryModes() {
        QFETCH(int, mode);
        QFETCH(QString, assign);
        QFETCH(QStringList, journal);
        RunnerRig rig;
        rig.state.activatorMode = static_cast<store::ActivatorMode>(mode);
        const double start = rig.desktop.secondsSinceMidnight();
        const int pumps = rig.desktop.pumpCount();
        QCOMPARE(rig.click(assign), journal);
        if (mode == 3) {
            // activatorDelays[0] passed without letting events run (one pump after the typing).
            QVERIFY(rig.desktop.secondsSinceMidnight() - start >= 3.0);
            QCOMPARE(rig.desktop.pumpCount() - pumps, 1);
        }
    }

    void formModeClicksTheTitleBar_data() {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QString>("at");     // the title bar's point
        QTest::addColumn<QString>("beside"); // 30 pixels further along it
        QTest::newRow("normal") << false << "150,210"
                                << "180,210";
        QTest::newRow("maximised") << true << "50,10"
                                   << "80,10";
    }
    void formModeClicksTheTitleBar() {
        QFETCH(bool, maximised);
        QFETCH(QString, at);
        QFETCH(QString, beside);
        RunnerRig rig;
        rig.state.activatorMode = store::ActivatorMode::FormMode;
        rig.desktop.setPlacement(rig.target, desktop::Placement{maximised, 100, 200});
        rig.desktop.setLastMessagePos({300, -4}); // above the primary screen
        rig.desktop.setForeground(0);
        auto click = [](const QString& point) {
            return QStringList{"cursor " + point, "mouse left down " + point, "mouse left up " + point,
                               "cursor 300,-4"};
        };
        const double start = rig.desktop.secondsSinceMidnight();
        // No re-activation after a command in Form mode; one click before the text, one at the end,
        // which goes beside the first: two clicks at one place so soon would be a double click.
        QCOMPARE(rig.click("{/ME.HIDE}abc"), click(at) + QStringList{keys("abc")} + click(beside));
        // activatorDelays[1] after the first click, 0.2 s at the end (and the pump after typing).
        const double waited = rig.desktop.secondsSinceMidnight() - start;
        QVERIFY2(waited >= 0.7 && waited < 0.75, qPrintable(QString::number(waited)));

        // Each click of a run lands away from the one before it; after five seconds (longer than any
        // desktop's double-click time) at the title bar's point again.
        rig.desktop.advance(5.5);
        const QStringList keysRun = rig.click("{/SEND.KEY 65}{/SEND.KEY 66}");
        QCOMPARE(
            keysRun.filter(QStringLiteral("mouse left down")),
            (QStringList{"mouse left down " + at, "mouse left down " + beside, "mouse left down " + at}));
        rig.desktop.advance(5.5);
        QCOMPARE(rig.click("x").filter(QStringLiteral("mouse left down")),
                 (QStringList{"mouse left down " + at, "mouse left down " + beside}));
    }

    void dualModeLeavesEachPieceOnTheClipboard() {
        RunnerRig rig;
        rig.state.dualMode = 1;
        QCOMPARE(rig.click("x{/ME.HIDE}y"),
                 (QStringList{kActivateEditor, keys("x"), "clipboard text \"x\"", kActivateEditor, keys("y"),
                              "clipboard text \"y\""}));
        QCOMPARE(rig.desktop.clipboardText(), QStringLiteral("y"));
    }

    void controlHeldClickDeliversWithModeOff() {
        RunnerRig rig;
        rig.state.activatorMode = store::ActivatorMode::NetscapeActivator;
        rig.runner.runState().panelShiftState = 2;
        int waits = 0;
        rig.desktop.onPump([&] {
            if (++waits == 3) rig.runner.runState().panelShiftState = 0; // Control released on the panel
        });
        QCOMPARE(rig.click("abc"), (QStringList{"activate \"Plinkerpad\"", "activate \"Plinkerpad\"",
                                                "activate \"Plinkerpad\"", kActivateEditor, keys("abc")}));
    }

    void controlHeldInTheTargetWaitsForItsRelease() {
        // Control was pressed in the target window: the panel saw no key event, the click carries the
        // state, and the desktop's key state tells when Control is released.
        RunnerRig rig;
        rig.desktop.setKeyDown(desktop::keys::VK_CONTROL, true);
        int waits = 0;
        rig.desktop.onPump([&] {
            if (++waits == 2) rig.desktop.setKeyDown(desktop::keys::VK_CONTROL, false);
        });
        QCOMPARE(rig.click("abc", 1, 0, store::kCtrlHeld),
                 (QStringList{"activate \"Plinkerpad\"", "activate \"Plinkerpad\"", kActivateEditor,
                              keys("abc")}));
        QCOMPARE(rig.runner.runState().panelShiftState, 0);
    }

    // --------------------------------------------------------------- entry

    void emptyAssignOpensTheKeysEditor() {
        RunnerRig rig;
        rig.button(7).rightAssign = "not played";
        QCOMPARE(rig.click("", 1, 7), QStringList{});
        QCOMPARE(rig.shell.journal,
                 (QStringList{"restoreButtonColor 7", "openKeysEditFromMenu", "FillDates 7 1"}));
        QCOMPARE(rig.state.currentButton, 7);
    }

    void rightClickPlaysTheRightAssign() {
        RunnerRig rig;
        rig.button(3).leftAssign = "left";
        QCOMPARE(rig.click("right", 2, 3), (QStringList{kActivateEditor, keys("right")}));
        QCOMPARE(rig.state.currentSide, 2);
    }

    void otherMouseButtonPlaysNothing() {
        RunnerRig rig;
        rig.state.currentSide = 1;
        rig.button(0).leftAssign = "left";
        rig.button(0).fontColorIndex = "3";
        QCOMPARE(rig.click("right", 4), QStringList{});
        QCOMPARE(rig.shell.journal, QStringList{});
        QCOMPARE(rig.state.currentSide, 1);
    }

    void keysEditModeOnlySelects() {
        RunnerRig rig;
        rig.state.keysEditActive = true;
        QCOMPARE(rig.click("abc", 2, 4), QStringList{});
        QCOMPARE(rig.shell.journal, (QStringList{"FillDates 4 2", "startFlash", "closeStopWindow"}));
    }

    void builtInAssignsLeaveNoSide() {
        RunnerRig rig;
        rig.state.currentSide = 2;
        rig.runner.playClick(0, 0, 10);
        QCOMPARE(rig.state.currentSide, 0);
    }

    void endOfRun() {
        RunnerRig rig;
        rig.state.hideAfterClick = true;
        rig.runner.runState().activationSuppressed = true;
        rig.desktop.setForeground(rig.target);
        QCOMPARE(rig.click("abc"), QStringList{keys("abc")}); // suppressed: no activation
        QVERIFY(!rig.runner.runState().activationSuppressed);
        QCOMPARE(rig.shell.journal, (QStringList{"restoreButtonColor 0", "hidePanel", "closeStopWindow"}));
    }

    // --------------------------------------------------------------- failures

    void strictAfterAppOpen() {
        RunnerRig rig;
        rig.state.hideAfterClick = true;
        rig.desktop.setForeground(rig.target);
        const QStringList journal =
            rig.click("{/APP.OPEN notepad}{/APP.ACTIVATION.OFF}{key.enter}{/ME.HIDE}ok");
        QCOMPARE(journal.mid(0, 2),
                 (QStringList{"open \"notepad\" \"\"", "keys \"{key.enter}\" wait failed"}));
        QCOMPARE(journal.size(), 3); // and the message
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QVERIFY(!rig.desktop.messages()[0].text.isEmpty());
        QCOMPARE(rig.desktop.messages()[0].title, QStringLiteral("Error message"));
        QCOMPARE(rig.desktop.messages()[0].icon, desktop::MessageIcon::Exclamation);
        // The run ended: no hide from the command, none at the end; the Stop window is closed.
        QCOMPARE(rig.shell.journal, (QStringList{"restoreButtonColor 0", "closeStopWindow"}));
        QVERIFY(!rig.runner.runState().activationSuppressed);
    }

    void strictModeIsPerRun() {
        RunnerRig rig;
        rig.state.store.profile(0).name = "P";
        rig.button(1).caption = "inner";
        rig.button(1).leftAssign = "{key.enter}in";
        rig.click("{/APP.OPEN x}{/ME.BUTTON p,inner}out");
        QVERIFY(rig.desktop.messages().empty()); // the nested run starts lenient
        QVERIFY(rig.desktop.journal().contains(keys("out")));
    }

    void unclosedCommandEndsTheRun() {
        RunnerRig rig;
        QCOMPARE(rig.click("abc{/ME.HIDE"), (QStringList{kActivateEditor, keys("abc"), "beep"}));
        QCOMPARE(rig.shell.calls("hidePanel"), QStringList{});
        QVERIFY(rig.desktop.messages().empty());
        rig.click("{/APP.OPEN x}abc{/ME.HIDE");
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
    }

    // --------------------------------------------------------------- clicks while a run types

    // A click on the panel while a run types: the panel lets the target keep the focus, and the
    // click waits until the run has ended, then plays into the same target (though another window
    // has come to the front of the history meanwhile), in the order the clicks were made.
    void clicksWhileTypingPlayAfterTheRunIntoItsTarget() {
        RunnerRig rig;
        const desktop::WindowId other = rig.desktop.addWindow(QStringLiteral("Other"));
        rig.button(1).leftAssign = QStringLiteral("two");
        rig.button(2).leftAssign = QStringLiteral("three");
        int pumps = 0;
        rig.desktop.onPump([&] {
            const int pump = pumps++;
            // After "more": another window has come to the front meanwhile.
            if (pump == 1) {
                rig.state.windowHistory[0] = other;
                rig.desktop.setForeground(other);
            }
            if (pump != 0) return;
            QVERIFY(rig.runner.isTyping());
            for (int b : {1, 2}) {
                rig.state.currentButton = b; // as the panel's mouse-down sets it
                rig.runner.playClick(b, 1, 0);
            }
            QCOMPARE(rig.runner.queuedClicks(), std::size_t(2));
        });
        QCOMPARE(rig.click("one{/ME.HIDE}more"),
                 (QStringList{kActivateEditor, keys("one"), kActivateEditor, keys("more"), kActivateEditor,
                              keys("two"), keys("three")}));
        QVERIFY(!rig.runner.isTyping());
        QCOMPARE(rig.runner.queuedClicks(), std::size_t(0));
        // The focus is kept off the panel from the first text on (the window manager acts on a click
        // between two texts too), and given back once the queued clicks have played.
        QCOMPARE(rig.shell.typing, (QStringList{"on", "off"}));
        // Each queued click had its button's colour restored when it played.
        QCOMPARE(rig.shell.calls("restoreButtonColor"),
                 (QStringList{"restoreButtonColor 0", "restoreButtonColor 1", "restoreButtonColor 2"}));
    }

    // A click during one of the assign's own waits still starts a nested run, as it always did.
    void aClickDuringAWaitStillNests() {
        RunnerRig rig;
        rig.button(1).leftAssign = QStringLiteral("inner");
        rig.desktop.callAfter(0.5, [&] {
            QVERIFY(!rig.runner.isTyping());
            rig.state.currentButton = 1;
            rig.runner.playClick(1, 1, 0);
        });
        QCOMPARE(rig.click("a{/ME.DELAY 1}b"),
                 (QStringList{kActivateEditor, keys("a"), keys("inner"), kActivateEditor, keys("b")}));
    }

    // What the queue does not play: more clicks than it holds (each refused with the sound), the
    // clicks of a run that ends with the error message, a click on a profile no longer shown.
    void clicksTheQueueDoesNotPlay() {
        RunnerRig rig;
        rig.button(1).leftAssign = QStringLiteral("x");
        int pumps = 0;
        int clicks = 0;
        bool switchProfile = false;
        rig.desktop.onPump([&] {
            if (pumps++ != 0) return;
            for (int i = 0; i < clicks; ++i) {
                rig.state.currentButton = 1;
                rig.runner.playClick(1, 1, 0);
            }
            if (switchProfile) rig.state.currentProfile = 4;
        });
        auto clickWhileTyping = [&](int count, const QString& assign) {
            pumps = 0;
            clicks = count;
            return rig.click(assign);
        };
        const int most = static_cast<int>(assign::AssignRunner::kMaxQueued);
        QStringList journal = clickWhileTyping(most + 2, QStringLiteral("one"));
        QCOMPARE(journal.count(keys("x")), most);
        QCOMPARE(journal.count("beep"), 2);

        journal = clickWhileTyping(2, QStringLiteral("{/APP.OPEN x}one{key.enter}"));
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QCOMPARE(journal.count(keys("x")), 0);
        QCOMPARE(rig.runner.queuedClicks(), std::size_t(0));

        switchProfile = true;
        journal = clickWhileTyping(1, QStringLiteral("one"));
        QCOMPARE(journal.count(keys("x")), 0);
        QCOMPARE(journal.count("beep"), 1);
    }

    // --------------------------------------------------------------- typing stopped midway

    // The target lost the keyboard focus in the middle of a text: the run ends there, lenient or
    // strict, with nothing more typed (the rest of the text, the texts after its commands, its end
    // steps), and the user hears the sound and reads how much went in. No error message box.
    void aStoppedTypingEndsTheRun_data() {
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QStringList>("journal");
        const QString stopped = QStringLiteral(" interrupted after 2");
        QTest::newRow("lenient") << "abcdef{/ME.DELAY 0}ghi{/APP.OPEN x}"
                                 << QStringList{kActivateEditor, keys("abcdef") + stopped, "beep"};
        QTest::newRow("strict") << "{/APP.OPEN x}abcdef{/ME.DELAY 0}ghi"
                                << QStringList{"open \"x\" \"\"", kActivateEditor, keys("abcdef") + stopped,
                                               "beep"};
    }
    void aStoppedTypingEndsTheRun() {
        QFETCH(QString, assign);
        QFETCH(QStringList, journal);
        RunnerRig rig;
        rig.state.hideAfterClick = true;
        rig.desktop.interruptNextKeyString(2);
        QCOMPARE(rig.click(assign), journal);
        QVERIFY(rig.desktop.messages().empty());
        QCOMPARE(rig.shell.calls("showNotice"),
                 QStringList{"showNotice Typing stopped: Typing stopped after 2 of 6 characters."});
        QCOMPARE(rig.shell.calls("hidePanel"), QStringList{});
        QVERIFY(!rig.runner.isTyping());
        QCOMPARE(rig.shell.typing, (QStringList{"on", "off"}));
        // The next click plays again.
        QVERIFY(rig.click("next").contains(keys("next")));
    }

    // A stop ends the runs the stopped one is nested in (at once, not at the end of their wait), and
    // drops the clicks that waited for it, which the notice counts.
    void aStoppedTypingEndsTheOuterRunsAndTheQueue() {
        RunnerRig rig;
        rig.button(1).leftAssign = QStringLiteral("inner");
        rig.button(2).leftAssign = QStringLiteral("queued");
        const double start = rig.desktop.secondsSinceMidnight();
        rig.desktop.callAfter(0.5, [&] {
            rig.desktop.interruptNextKeyString(3);
            rig.state.currentButton = 1;
            rig.runner.playClick(1, 1, 0);
        });
        QCOMPARE(rig.click("a{/ME.DELAY 10}b"),
                 (QStringList{kActivateEditor, keys("a"), keys("inner") + " interrupted after 3", "beep"}));
        QVERIFY(rig.desktop.secondsSinceMidnight() - start < 1);

        int pumps = 0;
        rig.desktop.onPump([&] {
            if (pumps++ != 0) return;
            for (int i = 0; i < 2; ++i) {
                rig.state.currentButton = 2;
                rig.runner.playClick(2, 1, 0);
            }
            rig.desktop.interruptNextKeyString(0);
        });
        const QStringList journal = rig.click("one{/ME.HIDE}two");
        QCOMPARE(journal.count(keys("queued")), 0);
        QCOMPARE(journal.last(), QStringLiteral("beep"));
        QCOMPARE(rig.runner.queuedClicks(), std::size_t(0));
        QCOMPARE(rig.shell.calls("showNotice").last(),
                 QStringLiteral("showNotice Typing stopped: Typing stopped after 0 of 3 characters. "
                                "2 clicks made meanwhile were not played."));
    }

    // --------------------------------------------------------------- stop

    void stopActsAfterTheDeliveryPass() {
        RunnerRig rig;
        const double start = rig.desktop.secondsSinceMidnight();
        bool openDuringTheDelay = false;
        rig.desktop.callAfter(2, [&] {
            openDuringTheDelay = rig.shell.stopWindowOpen;
            rig.runner.runState().stopRequested = true; // STOP ACTION during the delay
        });
        QCOMPARE(rig.click("{/ME.STOP}{/ME.DELAY 10}rest"), (QStringList{kActivateEditor, kActivateEditor}));
        QVERIFY(openDuringTheDelay);
        QVERIFY(rig.desktop.secondsSinceMidnight() - start >= 10); // the delay was finished first
        QVERIFY(!rig.runner.runState().stopRequested);
        QVERIFY(!rig.shell.stopWindowOpen);
    }

    void lateStopRequestStopsTheNextRun() {
        RunnerRig rig;
        rig.runner.runState().stopRequested = true;
        QCOMPARE(rig.click("a{/ME.HIDE}b"), (QStringList{kActivateEditor, keys("a")}));
        QCOMPARE(rig.shell.calls("hidePanel"), QStringList{});
        QVERIFY(!rig.runner.runState().stopRequested);
    }

    // --------------------------------------------------------------- waits

    void pauseEndsAtMidnight() {
        RunnerRig rig;
        rig.desktop.setClock(QDate(2024, 3, 15), 86399.0);
        rig.runner.Pause(100, true);
        QVERIFY(rig.desktop.secondsSinceMidnight() < 5);
        rig.desktop.setClock(QDate(2024, 3, 15), 86399.0);
        rig.runner.timedWait(100, false);
        QVERIFY(rig.desktop.secondsSinceMidnight() < 5);
    }

    void pauseLetsEventsRunOrNot() {
        RunnerRig rig;
        int pumps = 0;
        rig.desktop.onPump([&] { ++pumps; });
        rig.runner.Pause(0.5, false);
        QCOMPARE(pumps, 0);
        rig.runner.Pause(0.5, true);
        QVERIFY(pumps > 0);
    }

    // --------------------------------------------------------------- keys by code

    void sendKeyCode_data() {
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("press and release")
            << "{/SEND.KEY 65}" << QStringList{kActivateEditor, "postKey 65 30 down", "postKey 65 30 up"};
        QTest::newRow("any separator")
            << "{/SEND.KEY,13}" << QStringList{kActivateEditor, "postKey 13 28 down", "postKey 13 28 up"};
        QTest::newRow("no character: extended")
            << "{/SEND.KEY 37}"
            << QStringList{kActivateEditor, "postKey 37 75 extended down", "postKey 37 75 extended up"};
        QTest::newRow("down only") << "{/SEND.KEYDWN 17}"
                                   << QStringList{kActivateEditor, "postKey 17 29 extended down"};
        QTest::newRow("up only") << "{/SEND.KEYUP 17}"
                                 << QStringList{kActivateEditor, "postKey 17 29 extended up"};
        QTest::newRow("group 1 takes over another command")
            << "{/ME.BUTTON Tools,SEND.KEY}"
            << QStringList{kActivateEditor, "postKey 0 0 extended down", "postKey 0 0 extended up"};
        QTest::newRow("outside 0..255 is skipped")
            << "{/SEND.KEY 256}x" << QStringList{kActivateEditor, kActivateEditor, keys("x"), "beep"};
    }
    void sendKeyCode() {
        QFETCH(QString, assign);
        QFETCH(QStringList, journal);
        RunnerRig rig;
        QCOMPARE(rig.click(assign), journal);
    }
};

QTEST_GUILESS_MAIN(tst_runner)
#include "tst_runner.moc"
