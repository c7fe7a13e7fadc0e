// The mouse commands against the fake desktop: where they click, in which order, with which waits
// (run on the virtual clock, with events running), the pointer put back, the negative x of the
// recorder, and a position without a comma.

#include "runnerrig.h"

#include <QRegularExpression>
#include <QTest>

using assign::kActivateEditor;
using assign::keys;
using assign::RunnerRig;

class tst_commands_mouse : public QObject {
    Q_OBJECT
private slots:
    void clicks_data() {
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("left") << "{/MOUSE.CLICK.LEFT 100,200}"
                              << QStringList{kActivateEditor, "cursor 100,200", "mouse left down 100,200",
                                             "mouse left up 100,200", "cursor 5,6"};
        QTest::newRow("right") << "{/MOUSE.CLICK.RGHT 7,8}"
                               << QStringList{kActivateEditor, "cursor 7,8", "mouse right down 7,8",
                                              "mouse right up 7,8", "cursor 5,6"};
        QTest::newRow("double") << "{/MOUSE.DOPPL.LEFT 1,2}"
                                << QStringList{kActivateEditor,       "cursor 1,2",
                                               "mouse left down 1,2", "mouse left up 1,2",
                                               "mouse left down 1,2", "mouse left up 1,2",
                                               "cursor 5,6"};
        QTest::newRow("rounded half to even")
            << "{/MOUSE.CLICK.LEFT 10.5,21.5}"
            << QStringList{kActivateEditor, "cursor 10,22", "mouse left down 10,22", "mouse left up 10,22",
                           "cursor 5,6"};
        QTest::newRow("negative y") << "{/MOUSE.CLICK.LEFT 3,-4}"
                                    << QStringList{kActivateEditor, "cursor 3,-4", "mouse left down 3,-4",
                                                   "mouse left up 3,-4", "cursor 5,6"};
        // The recorder writes a negative x in the separator's place; it plays back at x = -20.
        QTest::newRow("recorded negative x")
            << "{/MOUSE.CLICK.LEFT-20,480}"
            << QStringList{kActivateEditor, "cursor -20,480", "mouse left down -20,480",
                           "mouse left up -20,480", "cursor 5,6"};
        QTest::newRow("any other separator")
            << "{/MOUSE.CLICK.RGHT,20,480}"
            << QStringList{kActivateEditor, "cursor 20,480", "mouse right down 20,480",
                           "mouse right up 20,480", "cursor 5,6"};
        // Lenient: without a comma the pointer is not moved, and the click lands where it stands.
        QTest::newRow("no comma") << "{/MOUSE.CLICK.LEFT 100}"
                                  << QStringList{kActivateEditor, "mouse left down 5,6", "mouse left up 5,6",
                                                 "cursor 5,6"};
        // No re-activation after the command: the text follows at once.
        QTest::newRow("text after") << "{/MOUSE.CLICK.LEFT 1,1}x"
                                    << QStringList{kActivateEditor,     "cursor 1,1", "mouse left down 1,1",
                                                   "mouse left up 1,1", "cursor 5,6", keys("x")};
    }
    void clicks() {
        QFETCH(QString, assign);
        QFETCH(QStringList, journal);
        RunnerRig rig;
        rig.desktop.movePointer({5, 6});
        QCOMPARE(rig.click(assign), journal);
        QCOMPARE(rig.desktop.getCursorPos(), (desktop::Point{5, 6}));
    }

    void waits() {
        RunnerRig rig;
        rig.desktop.movePointer({5, 6});
        const double start = rig.desktop.secondsSinceMidnight();
        QStringList at;
        int pumped = 0;
        rig.desktop.onPump([&] { ++pumped; });
        // At each moment: how many button events, and where the pointer is.
        for (const double t : {0.09, 0.11, 0.19, 0.21, 0.69}) {
            rig.desktop.callAfter(t, [&, t] {
                const desktop::Point p = rig.desktop.getCursorPos();
                at << QStringLiteral("%1: %2 at %3,%4")
                          .arg(t)
                          .arg(rig.desktop.journal().filter(QRegularExpression("^mouse ")).size())
                          .arg(p.x)
                          .arg(p.y);
            });
        }
        rig.click("{/MOUSE.DOPPL.LEFT 1,2}");
        // Clicks 0.1 s apart, the first 0.1 s after the move; the pointer back 0.5 s after the last.
        QCOMPARE(at, (QStringList{"0.09: 0 at 1,2", "0.11: 2 at 1,2", "0.19: 2 at 1,2", "0.21: 4 at 1,2",
                                  "0.69: 4 at 1,2"}));
        QCOMPARE(rig.desktop.getCursorPos(), (desktop::Point{5, 6}));
        const double waited = rig.desktop.secondsSinceMidnight() - start;
        QVERIFY2(waited > 0.7 - 1e-9 && waited < 0.75, qPrintable(QString::number(waited)));
        QVERIFY(pumped > 0); // the waits let events run
    }

    void waitsEndAtMidnight() {
        RunnerRig rig;
        rig.desktop.setClock(QDate(2024, 3, 15), 86399.95);
        rig.click("{/MOUSE.CLICK.LEFT 1,2}");
        QVERIFY(rig.desktop.secondsSinceMidnight() < 1.0);
        QCOMPARE(rig.desktop.journal().last(), QStringLiteral("cursor 0,0"));
    }

    void noCommaInAStrictRun() {
        RunnerRig rig;
        rig.click("{/APP.OPEN x}{/MOUSE.CLICK.LEFT 100}after");
        QVERIFY(rig.desktop.journal().filter(QRegularExpression("^mouse ")).isEmpty());
        QVERIFY(rig.desktop.journal().filter("cursor").isEmpty());
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QVERIFY(rig.desktop.messages()[0].text.contains("x,y"));
    }
};

QTEST_GUILESS_MAIN(tst_commands_mouse)
#include "tst_commands_mouse.moc"
