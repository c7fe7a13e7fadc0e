// /SEND.ASC, /SEND.ASC.ASK and /SEND.TEXT.ASK against the fake desktop and the recording shell: the
// character of a code, the prompts' answers, and the failures of a code that is no number or lies
// outside 0..255.

#include "runnerrig.h"

#include <QTest>

using assign::kActivateEditor;
using assign::keys;
using assign::RunnerRig;

class tst_commands_keys : public QObject {
    Q_OBJECT
private slots:
    void sendAsc_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("typed"); // empty: nothing
        QTest::newRow("65") << "65"
                            << "A";
        QTest::newRow("blanks around") << "  97 "
                                       << "a";
        QTest::newRow("rounded half to even") << "65.5"
                                              << "B";
        QTest::newRow("exponent") << "6.5e1"
                                  << "A";
        QTest::newRow("Windows-1252 euro") << "128" << QString::fromUtf8("€");
        QTest::newRow("Windows-1252 quote") << "147" << QString::fromUtf8("“");
        QTest::newRow("Latin-1") << "228" << QString::fromUtf8("ä");
        QTest::newRow("no-break space") << "160" << QString::fromUtf8("\u00a0");
        QTest::newRow("not protected") << "43"
                                       << "+";
        QTest::newRow("256") << "256"
                             << "";
        QTest::newRow("negative") << "-1"
                                  << "";
        QTest::newRow("text") << "abc"
                              << "";
        QTest::newRow("number and text") << "65x"
                                         << "";
        QTest::newRow("comma") << "6,5"
                               << "";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void sendAsc() {
        QFETCH(QString, argument);
        QFETCH(QString, typed);
        RunnerRig rig;
        const QStringList journal = rig.click("{/SEND.ASC " + argument + "}x");
        QStringList expected{kActivateEditor};
        if (!typed.isEmpty()) expected << keys(typed);
        expected << keys("x");
        // A code that gives no character is a failure the run passes over, with the sound.
        if (typed.isEmpty()) expected << "beep";
        QCOMPARE(journal, expected);
    }

    void sendAscFailsInAStrictRun() {
        RunnerRig rig;
        rig.click("{/APP.OPEN x}{/SEND.ASC 256}after");
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QVERIFY(rig.desktop.messages()[0].text.contains("256"));
        rig.click("{/APP.OPEN x}{/SEND.ASC sixty}after");
        QCOMPARE(rig.desktop.messages().size(), std::size_t(2));
        QVERIFY(rig.desktop.messages()[1].text.contains("sixty"));
        QVERIFY(rig.desktop.journal().filter("after").isEmpty());
    }

    void codePrompt_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("typed");
        QTest::newRow("code") << "97"
                              << "a";
        QTest::newRow("closed without Enter") << ""
                                              << "";
        QTest::newRow("euro") << "128" << QString::fromUtf8("€");
        QTest::newRow("above 255") << "300"
                                   << "";
    }
    void codePrompt() {
        QFETCH(QString, answer);
        QFETCH(QString, typed);
        RunnerRig rig;
        rig.shell.codeAnswer = answer;
        const QStringList journal = rig.click("{/SEND.ASC.ASK}");
        QCOMPARE(rig.shell.calls("askCode"), QStringList{"askCode"});
        QCOMPARE(journal.filter("keys"), typed.isEmpty() ? QStringList{} : QStringList{keys(typed)});
        // The target is activated again after the prompt, before the character is typed.
        QCOMPARE(journal.first(), kActivateEditor);
    }

    void textPrompt() {
        RunnerRig rig;
        rig.shell.textAnswer = "Hi+there {ENTER}";
        // Not protected: the key-string syntax in the answer acts as such.
        QCOMPARE(rig.click("{/SEND.TEXT.ASK}"), (QStringList{kActivateEditor, keys("Hi+there {ENTER}")}));
        rig.shell.textAnswer.reset();
        QCOMPARE(rig.click("{/SEND.TEXT.ASK}"), QStringList{kActivateEditor});
        QCOMPARE(rig.shell.calls("askText"), QStringList{"askText"});
    }
};

QTEST_GUILESS_MAIN(tst_commands_keys)
#include "tst_commands_keys.moc"
