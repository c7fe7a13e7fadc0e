// The /ME commands: what each asks of the panel, and the ones with logic of their own
// (/ME.BUTTON, /ME.DELAY, /ME.PROF.SWITCH, /ME.QUIT).

#include "runnerrig.h"

#include <QTest>

using assign::keys;
using assign::RunnerRig;

namespace {

// The shell calls of a run without the ones every click makes.
QStringList effects(const RunnerRig& rig) {
    QStringList out;
    for (const QString& line : rig.shell.journal)
        if (!line.startsWith("restoreButtonColor") && line != "closeStopWindow") out << line;
    return out;
}

} // namespace

class tst_assign_panelcommands : public QObject {
    Q_OBJECT
private slots:
    void shellEffects_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("effects");
        QTest::newRow("about") << "ME.ABOUT" << QStringList{"openWindow Info"};
        QTest::newRow("form activator") << "ME.FORM.ACTIVATOR" << QStringList{"openWindow FormActivator"};
        QTest::newRow("mouse hide") << "ME.MOUSEHIDE" << QStringList{"openWindow MouseHide"};
        QTest::newRow("prefs") << "ME.PREFS" << QStringList{"openWindow Preferences"};
        QTest::newRow("image memory") << "ME.IMAGE.MEMORY" << QStringList{"openWindow ImageMemory"};
        QTest::newRow("hide") << "ME.HIDE" << QStringList{"hidePanel"};
        QTest::newRow("minimize") << "ME.MINIMIZE" << QStringList{"minimisePanel"};
        QTest::newRow("keys edit") << "ME.KEYS.EDIT" << QStringList{"OpenEditor 2"};
        QTest::newRow("profile edit") << "ME.PROF.EDIT" << QStringList{"OpenEditor 0"};
        QTest::newRow("profile select") << "ME.PROF.SLCT" << QStringList{"OpenEditor 1"};
        QTest::newRow("pop all") << "ME.POP.ALL" << QStringList{"ShowTrayMenu 0"};
        QTest::newRow("pop prof") << "ME.POP.PROF" << QStringList{"ShowTrayMenu 1"};
        QTest::newRow("pop request") << "ME.POP.REQUEST" << QStringList{"ShowTrayMenu 2"};
        QTest::newRow("pop state") << "ME.POP.STATE" << QStringList{"ShowTrayMenu 3"};
        QTest::newRow("pop option") << "ME.POP.OPTION" << QStringList{"ShowTrayMenu 4"};
        QTest::newRow("readme") << "ME.README" << QStringList{"showReadme"};
        QTest::newRow("prof dec") << "ME.PROF.DEC" << QStringList{"showPreviousProfile"};
        QTest::newRow("prof inc") << "ME.PROF.INC" << QStringList{"showNextProfile"};
        QTest::newRow("survey") << "ME.SURVEY" << QStringList{"openSurvey"};
        QTest::newRow("font select") << "ME.FONT.SLCT" << QStringList{"chooseFont", "AskFontSave"};
        QTest::newRow("stop") << "ME.STOP" << QStringList{"showStopWindow"};
        QTest::newRow("not exact") << "ME.HIDE " << QStringList{};
    }
    void shellEffects() {
        QFETCH(QString, command);
        QFETCH(QStringList, effects);
        RunnerRig rig;
        // Every /ME command returns to the loop, which re-activates the target.
        QCOMPARE(rig.click("{/" + command + "}after"), (QStringList{"activate \"Editor\"", keys("after")}));
        QCOMPARE(::effects(rig), effects);
    }

    void borders_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("switched");
        QTest::newRow("off from on") << "ME.BORDER.OFF" << 0 << 1 << true;
        QTest::newRow("off when off") << "ME.BORDER.OFF" << 1 << 1 << false;
        QTest::newRow("on from off") << "ME.BORDER.ON" << 1 << 0 << true;
        QTest::newRow("on when on") << "ME.BORDER.ON" << 0 << 0 << false;
        QTest::newRow("switch") << "ME.BORDER.SWITCH" << 0 << 1 << true;
        QTest::newRow("switch back") << "ME.BORDER.SWITCH" << 1 << 0 << true;
    }
    void borders() {
        QFETCH(QString, command);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, switched);
        RunnerRig rig;
        rig.state.borderState = before;
        rig.click("{/" + command + "}");
        QCOMPARE(rig.state.borderState, after);
        QCOMPARE(effects(rig),
                 switched ? QStringList{QStringLiteral("SwitchBorder %1").arg(after)} : QStringList{});
    }

    void clipHistoryNeedsRecording() {
        RunnerRig rig;
        rig.click("{/ME.CLIP.HISTORY}");
        QCOMPARE(effects(rig), QStringList{});
        QVERIFY(rig.desktop.journal().contains("beep"));
        rig.state.store.preferences.clipHistoryRecording = 1;
        rig.click("{/ME.CLIP.HISTORY}");
        QCOMPARE(effects(rig), QStringList{"openWindow ClipHistory"});
    }

    void fontNormal() {
        RunnerRig rig;
        rig.state.store.activeFont = store::FontRecord{"Arial", 12, true, true};
        rig.click("{/ME.FONT.NORMAL}");
        QCOMPARE(rig.state.store.activeFont, store::normalFont());
        QCOMPARE(effects(rig), QStringList{"AskFontSave"});
    }

    // --------------------------------------------------------------- /ME.PROF.SWITCH

    void profSwitch_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("profile"); // -1: not carried out
        QTest::newRow("third") << "3" << 2;
        QTest::newRow("half rounds to even") << "2.5" << 2;
        QTest::newRow("last") << "10" << 9;
        QTest::newRow("first, half down") << "1.5" << 0;
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("eleven") << "11" << -1;
        QTest::newRow("text") << "x" << -1;
        QTest::newRow("missing") << "" << -1;
    }
    void profSwitch() {
        QFETCH(QString, argument);
        QFETCH(int, profile);
        RunnerRig rig;
        rig.state.currentProfile = 4;
        rig.click("{/ME.PROF.SWITCH " + argument + "}");
        QCOMPARE(rig.state.currentProfile, profile < 0 ? 4 : profile);
        QCOMPARE(effects(rig),
                 profile < 0 ? QStringList{} : QStringList{QStringLiteral("MakeMatrix %1").arg(profile)});
    }

    // --------------------------------------------------------------- /ME.DELAY

    void delay_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<double>("seconds");
        QTest::newRow("quarter") << "0.25" << 0.25;
        QTest::newRow("comma ends the number") << "0,5" << 0.0;
        QTest::newRow("negative") << "-1" << 0.0;
        QTest::newRow("text") << "soon" << 0.0;
        QTest::newRow("whole") << "2" << 2.0;
    }
    void delay() {
        QFETCH(QString, argument);
        QFETCH(double, seconds);
        RunnerRig rig;
        int pumps = 0;
        rig.desktop.onPump([&] { ++pumps; });
        const double start = rig.desktop.secondsSinceMidnight();
        rig.click("{/ME.DELAY " + argument + "}");
        QCOMPARE(rig.desktop.secondsSinceMidnight() - start, seconds);
        QCOMPARE(pumps > 0, seconds > 0); // events run during the wait
    }

    // --------------------------------------------------------------- /ME.QUIT

    void quitAnsweredNoGoesOn() {
        RunnerRig rig;
        rig.desktop.queueAnswer(desktop::MessageResult::No);
        const QStringList journal = rig.click("{/ME.QUIT}after");
        QCOMPARE(journal.first(),
                 QStringLiteral("message \"Are you sure?\" \"Quit Plinkerpad\" exclamation yesno -> no"));
        QVERIFY(journal.contains(keys("after")));
        QCOMPARE(effects(rig), QStringList{});
    }

    void quitAnsweredYesEndsEverything() {
        RunnerRig rig;
        rig.state.hideAfterClick = true;
        rig.state.store.profile(0).name = "P";
        rig.button(1).caption = "Q";
        rig.button(1).leftAssign = "{/ME.QUIT}inner";
        rig.desktop.queueAnswer(desktop::MessageResult::Yes);
        const QStringList journal = rig.click("{/ME.BUTTON P,Q}outer");
        QVERIFY(!journal.contains(keys("inner")));
        QVERIFY(!journal.contains(keys("outer")));
        // Neither the nested nor the outer run does its end steps.
        QCOMPARE(rig.shell.journal, (QStringList{"restoreButtonColor 0", "quit"}));
    }

    // --------------------------------------------------------------- /ME.BUTTON

    void buttonPlaysEveryProfileOfThatName() {
        RunnerRig rig;
        auto& store = rig.state.store;
        store.profile(2).name = "Office";
        store.profile(3).name = "Other";
        store.profile(5).name = "OFFICE";
        store.button(2, 4).caption = "COPY";
        store.button(2, 4).leftAssign = "c2";
        store.button(3, 0).caption = "Copy";
        store.button(3, 0).leftAssign = "other";
        store.button(5, 1).caption = "Copy";
        store.button(5, 1).leftAssign = "c5";
        store.button(5, 7).caption = "copy";
        store.button(5, 7).leftAssign = "not the first";
        rig.state.currentProfile = 0;
        const QStringList journal = rig.click("{/ME.BUTTON office,Copy}end", 2, 3);
        QCOMPARE(journal, (QStringList{"activate \"Editor\"", keys("c2"), keys("c5"), "activate \"Editor\"",
                                       keys("end")}));
        QCOMPARE(rig.state.currentProfile, 0);
        QCOMPARE(rig.state.currentButton, 3);
        QCOMPARE(rig.state.currentSide, 1); // the nested runs were left clicks
        // Played without showing the profile, and without repainting the pressed button.
        QCOMPARE(rig.shell.calls("MakeMatrix"), QStringList{});
        QCOMPARE(rig.shell.calls("restoreButtonColor"), QStringList{"restoreButtonColor 3"});
    }

    void buttonNameKeepsItsBlanks() {
        RunnerRig rig;
        rig.state.store.profile(1).name = "Office";
        rig.state.store.button(1, 0).caption = "Copy";
        rig.state.store.button(1, 0).leftAssign = "c";
        QCOMPARE(rig.click("{/ME.BUTTON Office, Copy}"), QStringList{"activate \"Editor\""});
    }

    void nestedRunEndsBeforeTheOuterGoesOn() {
        RunnerRig rig;
        rig.state.hideAfterClick = true;
        rig.state.store.profile(0).name = "P";
        rig.button(1).caption = "inner";
        rig.button(1).leftAssign = "{/APP.ACTIVATION.OFF}{/ME.STOP}in";
        rig.click("{/ME.BUTTON P,inner}out");
        QVERIFY(!rig.runner.runState().activationSuppressed);
        QCOMPARE(effects(rig), (QStringList{"showStopWindow", "hidePanel", "hidePanel"}));
        QVERIFY(!rig.shell.stopWindowOpen);
    }

    void stopInANestedRunEndsOnlyThatRun() {
        RunnerRig rig;
        rig.state.store.profile(0).name = "P";
        rig.button(1).caption = "inner";
        rig.button(1).leftAssign = "a{/ME.HIDE}b";
        rig.shell.onCall = [&](const QString& call) {
            if (call == "hidePanel") rig.runner.runState().stopRequested = true;
        };
        const QStringList journal = rig.click("{/ME.BUTTON P,inner}out");
        QVERIFY(!journal.contains(keys("b")));
        QVERIFY(journal.contains(keys("out")));
    }

    void selfCallingButtonStopsAtTheNestingLimit() {
        RunnerRig rig;
        rig.state.store.profile(0).name = "P";
        rig.button(0).caption = "Self";
        rig.state.currentProfile = 0;
        // Two calls per run would double the runs at each level without a limit on all of them.
        const QStringList journal = rig.click("x{/ME.BUTTON p,self}{/ME.BUTTON p,self}y");
        QCOMPARE(journal.count(keys("x")), assign::AssignRunner::kMaxNesting);
        QVERIFY(!journal.contains(keys("y")));
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QCOMPARE(rig.desktop.messages()[0].title, QStringLiteral("Error message"));
        QVERIFY(rig.desktop.messages()[0].text.contains("calls itself"));
        QCOMPARE(rig.state.currentButton, 0);
        QCOMPARE(rig.state.currentProfile, 0);
        // Afterwards a click plays normally again.
        rig.desktop.clearJournal();
        rig.button(1).leftAssign = "fine";
        rig.state.currentButton = 1;
        rig.runner.playClick(1, 1, 0);
        QVERIFY(rig.desktop.journal().contains(keys("fine")));
    }

    // A click on the panel while a run waits nests a second run; the outer one goes on with its own
    // remainder, even when the store changes meanwhile.
    void clickDuringADelayNests() {
        RunnerRig rig;
        rig.button(5).leftAssign = "n";
        rig.desktop.callAfter(0.5, [&] {
            rig.button(0).leftAssign = "CHANGED";
            rig.state.currentButton = 5;
            rig.runner.playClick(5, 1, 0);
        });
        const QStringList journal = rig.click("a{/ME.DELAY 1}b");
        QCOMPARE(journal, (QStringList{"activate \"Editor\"", keys("a"), keys("n"), "activate \"Editor\"",
                                       keys("b")}));
    }
};

QTEST_GUILESS_MAIN(tst_assign_panelcommands)
#include "tst_assign_panelcommands.moc"
