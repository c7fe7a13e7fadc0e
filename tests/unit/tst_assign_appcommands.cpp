// /APP.OPEN, /APP.OPEN.CLIP and the activation switches.

#include "runnerrig.h"

#include <QTemporaryDir>
#include <QTest>

using assign::RunnerRig;

class tst_assign_appcommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("PLINKERPAD_HOME", m_home.path().toUtf8());
    }

    void open_data() {
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QStringList>("journal");
        const QString home = m_home.path();
        QTest::newRow("program") << "{/APP.OPEN notepad}" << QStringList{"open \"notepad\" \"\""};
        QTest::newRow("parameters after the first comma")
            << "{/APP.OPEN notepad,a,b}" << QStringList{"open \"notepad\" \"a,b\""};
        QTest::newRow("program folder")
            << "{/APP.OPEN \\tools\\x.exe}" << QStringList{"open \"" + home + "/tools/x.exe\" \"\""};
        QTest::newRow("parameter in the program folder")
            << "{/APP.OPEN notepad.exe,\\readme.txt}"
            << QStringList{"open \"notepad.exe\" \"" + home + "/readme.txt\""};
        // The new program keeps the front: no activation after the command, the text gets one.
        QTest::newRow("next text is activated as usual")
            << "{/APP.OPEN notepad}x"
            << QStringList{"open \"notepad\" \"\"", "activate \"Editor\"", "keys \"x\" wait"};
    }
    void open() {
        QFETCH(QString, assign);
        QFETCH(QStringList, journal);
        RunnerRig rig;
        QCOMPARE(rig.click(assign), journal);
    }

    void driveThatDoesNotExistIsStrict() {
        RunnerRig rig;
        const QStringList journal = rig.click("{/APP.OPEN Q:\\data\\letter.txt}");
        QCOMPARE(journal.first(), QStringLiteral("chdir \"Q:\\\\data\\\\\" failed"));
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QVERIFY(!journal.join('\n').contains("open "));
    }

    void openClipboardText() {
        RunnerRig rig;
        rig.desktop.clipboard().plainText = "http://example.org/";
        QCOMPARE(rig.click("{/APP.OPEN.CLIP}"), QStringList{"open \"http://example.org/\" \"\""});
    }

    void activationOffLastsToTheEndOfTheRun() {
        RunnerRig rig;
        const auto other = rig.desktop.addWindow("Notes", true);
        Q_UNUSED(other);
        QCOMPARE(rig.click("{/APP.ACTIVATION.OFF}a{/APP.ACTIVATION.ON}b"),
                 (QStringList{"keys \"a\" wait", "activate \"Editor\"", "keys \"b\" wait"}));
        QCOMPARE(rig.click("{/APP.NOACTIVATION}a"), QStringList{"keys \"a\" wait"});
        QVERIFY(!rig.runner.runState().activationSuppressed);
        // The next click activates again.
        rig.desktop.setForeground(rig.panel);
        QCOMPARE(rig.click("c"), (QStringList{"activate \"Editor\"", "keys \"c\" wait"}));
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(tst_assign_appcommands)
#include "tst_assign_appcommands.moc"
