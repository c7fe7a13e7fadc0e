// A program killed in the middle of saving leaves Profiles.dat whole: the old file or the new one,
// never a mix or a cut-off file. A helper process (this program, started with --save-loop) saves
// two different stores in turn through SaveStore as fast as it can; the test kills it with SIGKILL at
// random moments until 1,000 saves have been made, and reads the file after every kill.

#include "store/profilesdat.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <signal.h>

using namespace store;

namespace {

constexpr int kSaves = 1000;
const char* const kSaveLoop = "--save-loop";
const char* const kSeedVariable = "PLINKERPAD_TEST_SEED";

// The seed of the waits before the kills: the one PLINKERPAD_TEST_SEED names, else a new one. It is
// printed, so that a failure can be run again with the same waits (where the machine's pace allows).
quint32 killSeed() {
    bool given = false;
    const quint32 seed = qgetenv(kSeedVariable).toUInt(&given);
    return given ? seed : QRandomGenerator::global()->generate();
}

// The two stores saved in turn; the second is larger, so that a cut-off or mixed file cannot pass
// for either.
AppState stateOf(int which) {
    AppState state;
    state.store = shippedStore();
    if (which == 1) {
        for (int p = 0; p < kProfileCount; ++p) {
            state.store.profile(p).name = QStringLiteral("Saved %1").arg(p + 1);
            for (int b = 0; b < kButtonCount; b += 3)
                state.store.button(p, b).leftAssign =
                    QStringLiteral("Button %1 of profile %2{KEY.ENTER}\u00e4\u20ac").arg(b).arg(p);
        }
    }
    return state;
}

QByteArray bytesOf(int which) {
    const AppState state = stateOf(which);
    return encodeStore(state.store, state.versionText, systemDecimalSeparator());
}

// The helper: saves store 0 and store 1 in turn and writes one '.' to standard output after each
// completed save, until it is killed.
[[noreturn]] void saveLoop() {
    const AppState states[] = {stateOf(0), stateOf(1)};
    for (unsigned i = 1;; ++i) {
        SaveStore(states[i % 2]);
        std::fputc('.', stdout);
        std::fflush(stdout);
    }
}

} // namespace

class tst_store_crashsafe : public QObject {
    Q_OBJECT
private slots:
    void killedDuringSavesLeavesAWholeFile() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Profiles")));
        const QString path = home.path() + QStringLiteral("/Profiles/Profiles.dat");
        const QByteArray contents[] = {bytesOf(0), bytesOf(1)};
        QVERIFY(contents[0] != contents[1]);
        {
            AppState first = stateOf(0);
            saveStoreTo(first, path, systemDecimalSeparator());
        }

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PLINKERPAD_HOME"), home.path());
        const quint32 seed = killSeed();
        qInfo("random seed %u (%s=%u waits the same again)", seed, kSeedVariable, seed);
        QRandomGenerator random(seed);

        int saves = 0;
        int kills = 0;
        qint64 saveMicroseconds = 2000; // how long one save takes, measured as the helper runs
        while (saves < kSaves) {
            QProcess helper;
            helper.setProcessEnvironment(env);
            helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            helper.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kSaveLoop)});
            QVERIFY2(helper.waitForStarted(10000), qPrintable(helper.errorString()));
            // Once it is saving, kill it anywhere within the next few saves.
            QVERIFY2(helper.waitForReadyRead(30000), "the helper made no save");
            QElapsedTimer clock;
            clock.start();
            const qint64 before = helper.bytesAvailable();
            QThread::usleep(static_cast<unsigned long>(random.bounded(3 * saveMicroseconds)));
            ::kill(static_cast<pid_t>(helper.processId()), SIGKILL);
            QVERIFY(helper.waitForFinished(10000));
            QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
            const qint64 made = helper.readAllStandardOutput().count('.');
            if (made > before)
                saveMicroseconds = qMax<qint64>(200, clock.nsecsElapsed() / 1000 / (made - before));
            saves += static_cast<int>(made);
            ++kills;

            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), "Profiles.dat is gone");
            const QByteArray now = file.readAll();
            QVERIFY2(
                now == contents[0] || now == contents[1],
                qPrintable(QStringLiteral("after kill %1 (%2 saves, seed %3) Profiles.dat is neither the old "
                                          "nor the new file: %4 bytes")
                               .arg(kills)
                               .arg(saves)
                               .arg(seed)
                               .arg(now.size())));
            // The store loads from it as ever.
            try {
                AppState loaded;
                loadStoreFrom(loaded, path);
            } catch (const LoadError& e) {
                QFAIL(qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(QString::fromUtf8(e.what()))));
            }
        }
        qInfo("%d saves, %d kills", saves, kills);
    }
};

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kSaveLoop) == 0) {
        QCoreApplication app(argc, argv);
        saveLoop();
    }
    QCoreApplication app(argc, argv);
    tst_store_crashsafe test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_store_crashsafe.moc"
