// Saving Profiles.dat: the file is replaced whole or not at all, and new files are the user's alone;
// a full disk is told with the system's reason. Loading takes only an ordinary file of a sane size.

#include "tst_store_helpers.h"

#include "common/filesystem.h"
#include "files/safefile.h"
#include "store/profilesdat.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

using namespace store;

namespace {

constexpr QFileDevice::Permissions kUserOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QFileDevice::Permissions unixPermissions(const QString& path) {
    // QFile::permissions() adds the "User" flags for the current user; compare the owner bits only.
    const QFileDevice::Permissions all = QFile::permissions(path);
    return all & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                  QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                  QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class tst_store_save : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Profiles")));
        m_path = m_dir->path() + QStringLiteral("/Profiles/Profiles.dat");
        m_state = std::make_unique<AppState>();
        m_state->store = shippedStore();
    }

    void newFileIsTheUsersAlone() {
        saveStoreTo(*m_state, m_path, u'.');
        QCOMPARE(unixPermissions(m_path), kUserOnly);
        QCOMPARE(storetest::readAll(m_path), encodeStore(m_state->store, QStringLiteral("3.3.70"), u'.'));
        QCOMPARE(entries(m_dir->path() + QStringLiteral("/Profiles")),
                 QStringList{QStringLiteral("Profiles.dat")});
    }

    void existingFileKeepsItsPermissions() {
        storetest::writeAll(m_path, "old");
        const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(m_path, mode));
        saveStoreTo(*m_state, m_path, u'.');
        QCOMPARE(unixPermissions(m_path), mode);
        QVERIFY(storetest::readAll(m_path).startsWith("Plinkerpad Confdat V3.3.70\r\n"));
    }

    // A save that fails at its last moment, after the whole new file was written (a crash or a full
    // disk there), leaves the previous file as it was and no temporary file behind.
    void interruptedSaveKeepsTheOldFile() {
        const QByteArray old = storetest::fixture(QStringLiteral("gate-3.3.70.dat"));
        storetest::writeAll(m_path, old);
        bool reached = false;
        try {
            files::replaceFile(m_path, encodeStore(m_state->store, m_state->versionText, u'.'),
                               files::WhenFolderReadOnly::Fail, [&] {
                                   reached = true;
                                   throw SaveError(QStringLiteral("No space left on device"));
                               });
            QFAIL("the save did not fail");
        } catch (const SaveError& e) {
            QCOMPARE(e.description(), QStringLiteral("No space left on device"));
        }
        QVERIFY(reached);
        QCOMPARE(storetest::readAll(m_path), old);
        QCOMPARE(entries(m_dir->path() + QStringLiteral("/Profiles")),
                 QStringList{QStringLiteral("Profiles.dat")});
    }

    void failuresAreReported_data() {
        QTest::addColumn<QString>("relative");
        QTest::newRow("no Profiles folder") << "Missing/Profiles.dat";
        QTest::newRow("the name is a folder") << "Profiles/Profiles.dat/";
    }
    void failuresAreReported() {
        QFETCH(QString, relative);
        if (relative.endsWith(u'/')) QVERIFY(QDir().mkpath(m_dir->path() + u'/' + relative));
        const QString path = m_dir->path() + u'/' + relative.chopped(relative.endsWith(u'/') ? 1 : 0);
        const auto before = std::make_unique<ProfileStore>(m_state->store);
        try {
            saveStoreTo(*m_state, path, u'.');
            QFAIL("the save did not fail");
        } catch (const SaveError& e) {
            QVERIFY2(e.description().contains(QDir::toNativeSeparators(path)), qPrintable(e.description()));
            QVERIFY2(e.description().contains(QStringLiteral("could not be saved")),
                     qPrintable(e.description()));
        }
        QCOMPARE(m_state->store, *before);
        QVERIFY(!QFileInfo(m_dir->path() + QStringLiteral("/Missing")).exists());
    }

    // A folder the user may not write to: a writable Profiles.dat in it is saved in place (no
    // temporary file can go beside it); a read-only or missing one cannot be saved. Root may write
    // anywhere, so as root each case runs in a child run of this test as the user "nobody".
    void writeProtectedFolder_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("saved");
        QTest::newRow("writable file") << "writable" << true;
        QTest::newRow("read-only file") << "read-only" << false;
        QTest::newRow("no file") << "none" << false;
    }
    void writeProtectedFolder() {
        QFETCH(QString, file);
        QFETCH(bool, saved);
        const bool child = qEnvironmentVariableIsSet("PLINKERPAD_SAVE_CHILD");
        const QString folder = child ? qEnvironmentVariable("PLINKERPAD_SAVE_CHILD") : m_dir->path();
        const QString path = folder + QStringLiteral("/Profiles/Profiles.dat");
        const QString profiles = folder + QStringLiteral("/Profiles");
        const QByteArray old = "old contents";
        if (!child) {
            if (file != QLatin1String("none")) storetest::writeAll(path, old);
            if (file == QLatin1String("read-only"))
                QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        }
        if (::geteuid() == 0 && !child) {
            // The folders become nobody's, the folder write-protected, and a child run saves as nobody.
            for (const QString& p : {m_dir->path(), profiles, path})
                if (QFileInfo::exists(p)) QVERIFY(::chown(p.toLocal8Bit().constData(), 65534, 65534) == 0);
            QVERIFY(QFile::setPermissions(profiles, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            QProcess run;
            QProcessEnvironment env = testing::otherUserEnvironment();
            env.insert(QStringLiteral("PLINKERPAD_SAVE_CHILD"), m_dir->path());
            run.setProcessEnvironment(env);
            run.start(
                QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                 QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                 QStringLiteral("writeProtectedFolder:") + QString::fromLatin1(QTest::currentDataTag())});
            QVERIFY(run.waitForFinished(30000));
            QVERIFY2(run.exitCode() == 0,
                     (run.readAllStandardOutput() + run.readAllStandardError()).constData());
        } else {
            if (!child)
                QVERIFY(QFile::setPermissions(profiles, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            bool threw = false;
            try {
                saveStoreTo(*m_state, path, u'.');
            } catch (const SaveError&) {
                threw = true;
            }
            QCOMPARE(threw, !saved);
            if (child) return;
        }
        QVERIFY(QFile::setPermissions(profiles, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner));
        if (saved)
            QCOMPARE(storetest::readAll(path), encodeStore(m_state->store, QStringLiteral("3.3.70"), u'.'));
        else if (file == QLatin1String("none"))
            QVERIFY(!QFileInfo::exists(path));
        else
            QCOMPARE(storetest::readAll(path), old);
        QCOMPARE(entries(profiles),
                 file == QLatin1String("none") ? QStringList{} : QStringList{QStringLiteral("Profiles.dat")});
    }

    // A full disk: the message names the file and the system's reason, the old file stays whole.
    void aFullDiskIsTold() {
        testing::SmallDisk disk;
        PLINKERPAD_REQUIRE_SMALL_DISK(disk, 64 * 1024);
        const QString path = disk.file(QStringLiteral("Profiles.dat"));
        saveStoreTo(*m_state, path, u'.'); // the shipped store fits
        const QByteArray old = storetest::readAll(path);
        m_state->store.button(0, 1).leftAssign = QString(30000, u'x');
        try {
            saveStoreTo(*m_state, path, u'.');
            QFAIL("the save did not fail");
        } catch (const SaveError& e) {
            QVERIFY2(e.description().contains(path), qPrintable(e.description()));
            QVERIFY2(e.description().endsWith(QStringLiteral(": No space left on device.")),
                     qPrintable(e.description()));
        }
        QCOMPARE(storetest::readAll(path), old);
        QCOMPARE(testing::entriesOf(disk.path()), QStringList{QStringLiteral("Profiles.dat")});
    }

    // Only an ordinary file of a sane size is read: a pipe would hang the start, a huge file cost
    // its size several times over. Each is a load failure naming the file.
    void loadRefusesWhatIsNoProfilesFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "pipe"
                                    << "it is a named pipe, not an ordinary file";
        QTest::newRow("link to /dev/zero") << "zero"
                                           << "it is a device, not an ordinary file";
        QTest::newRow("1 GB") << "huge"
                              << "it is 1,073,741,824 bytes long, more than the";
    }
    void loadRefusesWhatIsNoProfilesFile() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        if (kind == u"pipe") QVERIFY(testing::makeFifo(m_path));
        if (kind == u"zero") QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_path));
        if (kind == u"huge") {
            QFile file(m_path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(qint64(1) << 30)); // sparse: costs no disk
        }
        AppState loaded;
        const auto before = std::make_unique<ProfileStore>(loaded.store);
        try {
            loadStoreFrom(loaded, m_path);
            QFAIL("the load did not fail");
        } catch (const LoadError& e) {
            QCOMPARE(e.line(), 0);
            QVERIFY2(e.description().contains(m_path) && e.description().contains(reason),
                     qPrintable(e.description()));
        }
        QCOMPARE(loaded.store, *before);
    }

    // SaveStore and LoadStore find the file through the program folder.
    void saveAndLoadThroughProgramFolder() {
        qputenv("PLINKERPAD_HOME", m_dir->path().toUtf8());
        m_state->store.profile(2).name = QStringLiteral("Office");
        m_state->store.activatorDelays = {1.5, 0.25};
        SaveStore(*m_state);
        QCOMPARE(storetest::linesOf(storetest::readAll(m_path)).size(), kFileLines);

        AppState loaded;
        LoadStore(loaded);
        QCOMPARE(loaded.store, m_state->store);

        QVERIFY(QFile::remove(m_path));
        try {
            LoadStore(loaded);
            QFAIL("the load did not fail");
        } catch (const LoadError& e) {
            QCOMPARE(e.line(), 0);
            QVERIFY2(e.description().contains(QDir::toNativeSeparators(m_path)), qPrintable(e.description()));
        }
        qunsetenv("PLINKERPAD_HOME");
    }

    // SaveStore writes the delays with the decimal separator of the user's locale. The locale is read
    // once per process, so each case saves in a child run of this test.
    void delaysFollowTheUsersLocale_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QByteArray>("delayLine");
        QTest::newRow("de") << QByteArray("de_DE.UTF-8") << QByteArray(" ,5 ");
        QTest::newRow("en") << QByteArray("en_US.UTF-8") << QByteArray(" .5 ");
    }
    void delaysFollowTheUsersLocale() {
        QFETCH(QByteArray, locale);
        QFETCH(QByteArray, delayLine);
        if (qEnvironmentVariableIsSet("PLINKERPAD_SAVE_CHILD")) {
            SaveStore(*m_state);
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        env.insert(QStringLiteral("PLINKERPAD_HOME"), m_dir->path());
        env.insert(QStringLiteral("PLINKERPAD_SAVE_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("delaysFollowTheUsersLocale:") +
                                                              QString::fromLatin1(QTest::currentDataTag())});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        const QList<QByteArray> lines = storetest::linesOf(storetest::readAll(m_path));
        QCOMPARE(lines.size(), kFileLines);
        QCOMPARE(lines[kFixedLines + 54 + 1], delayLine);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<AppState> m_state;
};

QTEST_GUILESS_MAIN(tst_store_save)
#include "tst_store_save.moc"
