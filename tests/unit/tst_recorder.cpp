// The recorder's polling against the fake desktop and its virtual clock: what a script of presses,
// releases, taps and clicks between ticks records, the count-down, the blinking indicator and the
// last target window.

#include "desktop/fake/fakedesktop.h"
#include "editor/recorder.h"

#include <QTest>

namespace {

/// The window's side of the recorder: the assign text, the indicator, the editor window.
struct Host : editor::RecorderHost {
    desktop::WindowId editor = 0;
    QString assign;
    QList<int> countDown;
    QStringList indicator; // "red", "black"
    int maximisedChecks = 0;

    void insertToken(const QString& token) override { assign += token; }
    void resetAssign(const QString& text) override { assign = text; }
    void showCountDown(int seconds) override {
        if (countDown.isEmpty() || countDown.last() != seconds) countDown << seconds;
    }
    void showRecording(bool red) override {
        const QString state = red ? QStringLiteral("red") : QStringLiteral("black");
        if (indicator.isEmpty() || indicator.last() != state) indicator << state;
    }
    void showRecordingColour() override {}
    desktop::WindowId editorWindow() override { return editor; }
    bool onEditor(desktop::Point at) override { return editorPlace.contains(at.x, at.y); }
    QRect editorPlace{600, 0, 200, 30};
    void restoreIfMaximised() override { ++maximisedChecks; }
};

struct Rig {
    desktop::FakeDesktop desktop;
    Host host;
    editor::Recorder recorder{desktop, desktop, desktop, host};
    desktop::WindowId target = 0;

    Rig() {
        host.editor = desktop.addWindow(QStringLiteral("Keys Edit [F3]"), true);
        target = desktop.addWindow(QStringLiteral("Target"));
    }
    /// Starts recording and lets the count-down pass.
    void startPastCountDown() {
        recorder.start(QString());
        desktop.advance(editor::Recorder::kCountDownSeconds + 0.1);
    }

    /// Runs a script of words between ticks:
    ///   tick            one polling step, 10 ms after the last one
    ///   down:N up:N     key or button N goes down / up (a press is also "pressed since last asked")
    ///   tap:N           N was pressed and released between two ticks
    ///   at:X,Y          the pointer place of the next ticks
    ///   front:editor front:target   the foreground window
    /// Returns the first word it does not know, empty when it ran them all.
    [[nodiscard]] QString run(const QString& script) {
        const QStringList words = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& word : words) {
            const QString arg = word.section(QLatin1Char(':'), 1);
            if (word == QLatin1String("tick")) {
                recorder.tick();
                desktop.advance(0.01);
            } else if (word.startsWith(QLatin1String("down:"))) {
                desktop.setKeyDown(arg.toInt(), true);
            } else if (word.startsWith(QLatin1String("up:"))) {
                desktop.setKeyDown(arg.toInt(), false);
            } else if (word.startsWith(QLatin1String("tap:"))) {
                desktop.tapKey(arg.toInt());
            } else if (word.startsWith(QLatin1String("at:"))) {
                desktop.setLastMessagePos({arg.section(QLatin1Char(','), 0, 0).toInt(),
                                           arg.section(QLatin1Char(','), 1, 1).toInt()});
            } else if (word == QLatin1String("front:editor")) {
                desktop.setForeground(host.editor);
            } else if (word == QLatin1String("front:target")) {
                desktop.setForeground(target);
            } else {
                return word;
            }
        }
        return {};
    }
};

} // namespace

class tst_Recorder : public QObject {
    Q_OBJECT
private slots:
    void stopPutsActivationOffBeforeTheFirstClick_data() {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("stopped");
        QTest::newRow("keys only") << "{/SEND.KEY 65}"
                                   << "{/SEND.KEY 65}";
        QTest::newRow("a click") << "{/SEND.KEY 65}{/MOUSE.CLICK.LEFT 640,480}"
                                 << "{/SEND.KEY 65}{/APP.ACTIVATION.OFF}{/MOUSE.CLICK.LEFT 640,480}";
        QTest::newRow("only before the first")
            << "{/MOUSE.CLICK.RGHT 1,2}{/MOUSE.CLICK.LEFT 3,4}"
            << "{/APP.ACTIVATION.OFF}{/MOUSE.CLICK.RGHT 1,2}{/MOUSE.CLICK.LEFT 3,4}";
        QTest::newRow("exact case") << "{/mouse.click.left 1,2}"
                                    << "{/mouse.click.left 1,2}";
        QTest::newRow("empty") << ""
                               << "";
    }
    void stopPutsActivationOffBeforeTheFirstClick() {
        QFETCH(QString, recorded);
        QFETCH(QString, stopped);
        QCOMPARE(editor::Recorder::stopped(recorded), stopped);
    }

    void polling_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("ab") << "front:target tap:65 tick tap:66 tick tick"
                            << "{/SEND.KEY 65}{/SEND.KEY 66}";
        QTest::newRow("a held is recorded once") << "front:target down:65 tick tick tick up:65 tick"
                                                 << "{/SEND.KEY 65}";
        QTest::newRow("a twice with a release seen between") << "front:target tap:65 tick tick tap:65 tick"
                                                             << "{/SEND.KEY 65}{/SEND.KEY 65}";
        QTest::newRow("a twice between two ticks counts once") << "front:target tap:65 tap:65 tick tick"
                                                               << "{/SEND.KEY 65}";
        QTest::newRow("Shift held while a is tapped")
            << "front:target down:16 tick tap:65 tick tick up:16 tick"
            << "{/SEND.KEYDWN 16}{/SEND.KEYUP 16}";
        QTest::newRow("Ctrl+C") << "front:target down:17 tick down:67 tick up:17 tick up:67 tick"
                                << "{/SEND.KEYDWN 17}{/SEND.KEY 67}{/SEND.KEYUP 17}";
        QTest::newRow("Ctrl+C, C let go first")
            << "front:target down:17 tick down:67 tick up:67 tick up:17 tick"
            << "{/SEND.KEYDWN 17}{/SEND.KEYUP 17}";
        QTest::newRow("Ctrl+C between two ticks") << "front:target tap:17 tap:67 tick tick tick"
                                                  << "{/SEND.KEYDWN 17}{/SEND.KEYUP 17}";
        QTest::newRow("Enter and a letter between two ticks") << "front:target tap:13 tap:66 tick tick"
                                                              << "{/SEND.KEY 13}{/SEND.KEY 66}";
        QTest::newRow("a left click") << "front:target at:640,480 tap:1 tick tick"
                                      << "{/MOUSE.CLICK.LEFT 640,480}";
        QTest::newRow("a right click") << "front:target at:10,20 tap:2 tick tick"
                                       << "{/MOUSE.CLICK.RGHT 10,20}";
        QTest::newRow("a click left of the screen") << "front:target at:-20,480 tap:1 tick"
                                                    << "{/MOUSE.CLICK.LEFT-20,480}";
        QTest::newRow("a held mouse button is one click")
            << "front:target at:5,5 down:1 tick tick tick up:1 tick"
            << "{/MOUSE.CLICK.LEFT 5,5}";
        QTest::newRow("two clicks with a release between")
            << "front:target at:5,5 down:1 tick up:1 tick down:1 tick up:1 tick"
            << "{/MOUSE.CLICK.LEFT 5,5}{/MOUSE.CLICK.LEFT 5,5}";
        QTest::newRow("no key is seen while a mouse button is held")
            << "front:target at:5,5 down:1 tick tap:65 tick up:1 tick"
            << "{/MOUSE.CLICK.LEFT 5,5}";
        QTest::newRow("the middle button is a key") << "front:target down:4 tick up:4 tick"
                                                    << "{/SEND.KEY 4}";
        QTest::newRow("a click into the editor is not recorded")
            << "front:editor at:5,5 tap:1 tick tick tick tap:65 tick"
            << "{/SEND.KEY 65}";
        // The window manager hands the focus to the clicked window a moment after the press.
        QTest::newRow("a click whose window comes to the front a tick later")
            << "front:editor at:300,200 tap:1 tick front:target tick"
            << "{/MOUSE.CLICK.LEFT 300,200}";
        QTest::newRow("a click on the editor before it comes to the front")
            << "front:target at:610,10 tap:1 tick front:editor tick tick"
            << "";
        QTest::newRow("keys typed into the editor count") << "front:editor tap:66 tick"
                                                          << "{/SEND.KEY 66}";
    }
    void polling() {
        QFETCH(QString, script);
        QFETCH(QString, recorded);
        Rig rig;
        rig.startPastCountDown();
        QCOMPARE(rig.run(script), QString());
        QCOMPARE(rig.host.assign, recorded);
    }

    void nothingDuringTheCountDown() {
        Rig rig;
        rig.host.assign = QStringLiteral("typed meanwhile");
        rig.recorder.start(QString());
        QVERIFY(rig.recorder.recording());
        rig.desktop.setForeground(rig.target);
        for (int i = 0; i < 50; ++i) {
            rig.desktop.tapKey(65 + i % 5);
            rig.desktop.tapKey(1);
            rig.recorder.tick();
            rig.desktop.advance(0.099);
        }
        QCOMPARE(rig.host.assign, QString());
        QCOMPARE(rig.host.countDown, (QList<int>{5, 4, 3, 2, 1}));
        QVERIFY(rig.host.indicator.isEmpty());
        // A tap seen during the count-down is gone once it ends; the next one is recorded.
        rig.desktop.advance(0.2);
        rig.recorder.tick();
        QCOMPARE(rig.host.assign, QString());
        rig.desktop.tapKey(70);
        rig.recorder.tick();
        QCOMPARE(rig.host.assign, QStringLiteral("{/SEND.KEY 70}"));
    }

    void indicatorBlinksOnceASecond() {
        Rig rig;
        rig.startPastCountDown();
        for (int i = 0; i < 240; ++i) {
            rig.recorder.tick();
            rig.desktop.advance(0.01);
        }
        QCOMPARE(rig.host.indicator, (QStringList{"red", "black", "red", "black", "red"}));
        QVERIFY(rig.host.maximisedChecks >= 240);
    }

    void lastTargetWindowAndStop() {
        Rig rig;
        rig.startPastCountDown();
        QCOMPARE(rig.run(QStringLiteral("front:target tick front:editor tick")), QString());
        QCOMPARE(rig.recorder.lastTargetWindow(), rig.target);
        rig.recorder.stop();
        QVERIFY(!rig.recorder.recording());
        QCOMPARE(rig.run(QStringLiteral("front:target tap:65 tick")), QString());
        QCOMPARE(rig.host.assign, QString());
    }
};

QTEST_GUILESS_MAIN(tst_Recorder)
#include "tst_recorder.moc"
