// The program's start from Profiles.dat to the shown panel, and its end after a failed load.
#include "desktop/fake/fakedesktop.h"
#include "panel/programstart.h"
#include "store/profilesdat.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

class tst_startup : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    QString dataFile() const { return m_home.filePath(QStringLiteral("Profiles/Profiles.dat")); }

    [[nodiscard]] bool writeFile(const QByteArray& bytes) {
        QFile file(dataFile());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    static QByteArray encoded(const store::ProfileStore& s) {
        return store::encodeStore(s, QStringLiteral("3.3.70"), u'.');
    }

    static bool anyWindowVisible() {
        const auto widgets = QApplication::topLevelWidgets();
        return std::any_of(widgets.begin(), widgets.end(), [](QWidget* w) { return w->isVisible(); });
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("Profiles")));
        qputenv("PLINKERPAD_HOME", m_home.path().toUtf8());
    }

    void startsWithTheLastMarkedProfile() {
        store::ProfileStore s = store::shippedStore();
        s.profile(2).isDefault = QStringLiteral("1");
        s.profile(7).isDefault = QStringLiteral(" 1.0");
        s.profile(7).name = QStringLiteral("Seven");
        QVERIFY(writeFile(encoded(s)));

        store::AppState state;
        desktop::FakeDesktop desktop;
        auto panel = panel::startProgram(state, desktop, desktop);
        QVERIFY(panel);
        QCOMPARE(state.currentProfile, 7);
        QVERIFY(panel->view().isVisible());
        QCOMPARE(panel->view().windowTitle(), QStringLiteral("Seven"));
        QVERIFY(desktop.trayShown());
        QCOMPARE(desktop.trayTip(), QStringLiteral("Plinkerpad"));
        QCOMPARE(state.store.activeFont, state.store.savedFont);
        panel.reset();
    }

    void noProfileMarkedStartsWithTheFirst() {
        QVERIFY(writeFile(encoded(store::shippedStore())));
        store::AppState state;
        desktop::FakeDesktop desktop;
        auto panel = panel::startProgram(state, desktop, desktop);
        QVERIFY(panel);
        QCOMPARE(state.currentProfile, 0);
        QCOMPARE(panel->view().windowTitle(), QStringLiteral("#1 - free"));
    }

    // A damaged or missing file: the "Error message" box with the reason, then nothing more: no
    // window and no tray icon, and the program ends.
    void loadFailureShowsTheErrorAndStartsNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = encoded(store::shippedStore());
        QTest::newRow("ended early") << good.left(good.indexOf("Opt")) << QStringLiteral("end of file");
        QTest::newRow("no point in the version")
            << QByteArray("Plinkerpad Confdat V3\r\n") + good.mid(good.indexOf('\n') + 1)
            << QStringLiteral("line 1");
        QTest::newRow("missing file") << QByteArray() << QStringLiteral("Profiles.dat");
    }
    void loadFailureShowsTheErrorAndStartsNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        if (bytes.isEmpty())
            QFile::remove(dataFile());
        else
            QVERIFY(writeFile(bytes));

        store::AppState state;
        desktop::FakeDesktop desktop;
        desktop.queueAnswer(desktop::MessageResult::Ok);
        auto panel = panel::startProgram(state, desktop, desktop);
        QVERIFY(!panel);
        const QStringList journal = desktop.journal();
        QCOMPARE(journal.size(), 1);
        QVERIFY2(journal[0].startsWith(QStringLiteral("message ")), qPrintable(journal[0]));
        QVERIFY2(journal[0].contains(QStringLiteral("\"Error message\" exclamation ok -> ok")),
                 qPrintable(journal[0]));
        QVERIFY2(journal[0].contains(reason, Qt::CaseInsensitive), qPrintable(journal[0]));
        QVERIFY(!desktop.trayShown());
        QVERIFY(!anyWindowVisible());
    }
};

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
