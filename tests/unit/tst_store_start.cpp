// The start before the panel: defaults, LoadStore, the default profile; and the program folder.

#include "tst_store_helpers.h"

#include "store/profilesdat.h"
#include "store/programpath.h"
#include "store/startup.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace store;

class tst_store_start : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { qunsetenv("PLINKERPAD_HOME"); }

    void defaultProfile_data() {
        QTest::addColumn<QStringList>("marks"); // isDefault of profiles 0..9, "-" for "0"
        QTest::addColumn<int>("expected");
        QTest::newRow("none marked") << QStringList{} << 0;
        QTest::newRow("2 and 7: the last wins") << QStringList{"-", "-", "1", "-", "-", "-", "-", "1"} << 7;
        QTest::newRow("1.0 counts") << QStringList{"-", "-", "-", "1.0"} << 3;
        QTest::newRow("leading blank") << QStringList{"-", " 1"} << 1;
        QTest::newRow("leading number with tail") << QStringList{"-", "-", "-", "-", "2x"} << 4;
        QTest::newRow("x and empty do not") << QStringList{"-", "x", "", "0.0"} << 0;
        QTest::newRow("negative counts")
            << QStringList{"-", "-", "-", "-", "-", "-", "-", "-", "-", "-1"} << 9;
    }
    void defaultProfile() {
        QFETCH(QStringList, marks);
        QFETCH(int, expected);
        auto s = std::make_unique<ProfileStore>();
        for (int p = 0; p < kProfileCount; ++p) {
            const QString mark = p < marks.size() ? marks[p] : QStringLiteral("-");
            s->profile(p).isDefault = mark == u"-" ? QStringLiteral("0") : mark;
        }
        QCOMPARE(chooseDefaultProfile(*s), expected);
    }

    // Steps 1 to 6 set their values before the load; the file then decides what it holds.
    void prepareStartLoadsAndChooses() {
        QTemporaryDir home;
        QByteArray bytes = storetest::fixture(QStringLiteral("gate-1.3.dat")); // profile 4 is the default
        storetest::writeAll(home.path() + QStringLiteral("/Profiles/Profiles.dat"), bytes);
        qputenv("PLINKERPAD_HOME", home.path().toUtf8());

        auto state = std::make_unique<AppState>();
        state->store.palette.fill(0);
        state->store.activatorDelays = {9, 9};
        state->versionText = QStringLiteral("0.0");
        prepareStart(*state);
        QCOMPARE(state->currentProfile, 3);
        QCOMPARE(state->versionText, QStringLiteral("3.3.70"));
        QCOMPARE(state->store.palette[1], 1007);        // from the file
        QCOMPARE(state->store.activatorDelays[0], 3.0); // a 1.3 file holds no delays
        QCOMPARE(state->store.activatorDelays[1], 0.5);
        QCOMPARE(state->store.replace.replaceCaseSensitive, 1);
        QCOMPARE(state->store.activeFont, state->store.savedFont);
        QCOMPARE(weekdayNames()[7], QStringLiteral("Saturday"));
        QCOMPARE(weekdayNames()[15], QStringLiteral("Sonnabend"));
        QCOMPARE(monthNames()[16], QString::fromUtf8("März"));
    }

    void prepareStartFails_data() {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<int>("line");
        QTest::newRow("no file") << QByteArray() << 0;
        QTest::newRow("damaged file")
            << storetest::fixture(QStringLiteral("damaged-ends-in-buttons.dat")) << 9001;
    }
    void prepareStartFails() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QTemporaryDir home;
        if (!bytes.isEmpty())
            storetest::writeAll(home.path() + QStringLiteral("/Profiles/Profiles.dat"), bytes);
        qputenv("PLINKERPAD_HOME", home.path().toUtf8());
        auto state = std::make_unique<AppState>();
        try {
            prepareStart(*state);
            QFAIL("the start did not fail");
        } catch (const LoadError& e) {
            QCOMPARE(e.line(), line);
            QVERIFY(e.description().contains(QStringLiteral("Profiles.dat")));
        }
        QCOMPARE(state->currentProfile, 0);
    }

    void joinProgramPath_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored with backslash") << "/opt/pp"
                                               << "Profiles\\Profiles.dat"
                                               << "/opt/pp/Profiles/Profiles.dat";
        QTest::newRow("slash") << "/opt/pp"
                               << "manual/edit keys.txt"
                               << "/opt/pp/manual/edit keys.txt";
        QTest::newRow("folder ends with separator") << "/"
                                                    << "readme.txt"
                                                    << "/readme.txt";
        QTest::newRow("name starts with separator") << "/opt/pp"
                                                    << "\\picmem\\IMG01.BMP"
                                                    << "/opt/pp/picmem/IMG01.BMP";
    }
    void joinProgramPath() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(store::joinProgramPath(folder, name), expected);
    }

    void programFolderOrder() {
        QTemporaryDir root;
        const QString exe = root.path() + QStringLiteral("/bin");
        const QString user = root.path() + QStringLiteral("/user");
        QVERIFY(QDir().mkpath(exe));
        FolderInputs in{QStringLiteral("/from/env"), exe, user, {}};
        QCOMPARE(resolveProgramFolder(in), QStringLiteral("/from/env"));

        in.homeVariable.clear();
        QCOMPARE(resolveProgramFolder(in), user); // the executable's folder has no Profiles
        QVERIFY(!QFileInfo::exists(user));        // and there are no defaults to seed from

        QVERIFY(QDir().mkpath(exe + QStringLiteral("/Profiles")));
        QCOMPARE(resolveProgramFolder(in), exe); // portable use

        qputenv("PLINKERPAD_HOME", "/from/env");
        QCOMPARE(ProgramPath(QStringLiteral("Profiles\\Profiles.dat")),
                 QStringLiteral("/from/env/Profiles/Profiles.dat"));
    }

    // The user's data folder is created and filled from the first defaults folder that has a
    // Profiles.dat, without overwriting anything the user has.
    void userFolderIsSeeded() {
        QTemporaryDir root;
        const QString user = root.path() + QStringLiteral("/share/plinkerpad");
        const QString empty = root.path() + QStringLiteral("/nothing");
        const QString defaults = root.path() + QStringLiteral("/defaults");
        const QString later = root.path() + QStringLiteral("/later");
        storetest::writeAll(defaults + QStringLiteral("/Profiles/Profiles.dat"), "shipped");
        storetest::writeAll(defaults + QStringLiteral("/readme.txt"), "readme");
        storetest::writeAll(defaults + QStringLiteral("/manual/command list.txt"), "commands");
        storetest::writeAll(defaults + QStringLiteral("/manual/edit keys.txt"), "keys");
        storetest::writeAll(defaults + QStringLiteral("/icons/other.png"), "not seeded");
        storetest::writeAll(later + QStringLiteral("/Profiles/Profiles.dat"), "second choice");
        storetest::writeAll(user + QStringLiteral("/readme.txt"), "the user's own");

        const FolderInputs in{
            QString(), root.path() + QStringLiteral("/bin"), user, {empty, defaults, later}};
        QCOMPARE(resolveProgramFolder(in), user);
        QCOMPARE(storetest::readAll(user + QStringLiteral("/Profiles/Profiles.dat")), QByteArray("shipped"));
        QCOMPARE(storetest::readAll(user + QStringLiteral("/readme.txt")), QByteArray("the user's own"));
        QCOMPARE(storetest::readAll(user + QStringLiteral("/manual/command list.txt")),
                 QByteArray("commands"));
        QCOMPARE(storetest::readAll(user + QStringLiteral("/manual/edit keys.txt")), QByteArray("keys"));
        QVERIFY(!QFileInfo::exists(user + QStringLiteral("/icons")));
        const auto ownerBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                               QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                               QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(user + QStringLiteral("/Profiles/Profiles.dat")) & ownerBits,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // Seeded once: the user's saved file is never replaced by the defaults again.
        storetest::writeAll(user + QStringLiteral("/Profiles/Profiles.dat"), "saved by the user");
        QCOMPARE(resolveProgramFolder(in), user);
        QCOMPARE(storetest::readAll(user + QStringLiteral("/Profiles/Profiles.dat")),
                 QByteArray("saved by the user"));
    }
};

QTEST_GUILESS_MAIN(tst_store_start)
#include "tst_store_start.moc"
