// The one reader and writer of the program's files, on real file-system conditions: permissions
// whatever the umask, names that are links, pipes or folders (left alone, never a hang), a full disk
// (a small tmpfs: the old files stay whole), a set of files written all or none, and reads bounded
// in type and size.

#include "common/filesystem.h"

#include "files/safefile.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using files::FileError;
using testing::contentOf;
using testing::entriesOf;
using testing::permissionsOf;
using testing::putContent;

namespace {

/// What a failing call threw; fails the test when it did not throw.
template <typename F> FileError failureOf(F&& f) {
    try {
        f();
    } catch (const FileError& e) {
        return e;
    }
    return FileError(FileError::Kind::System, {}, QStringLiteral("<no failure>"));
}

/// Makes a name of the given kind beside `folder`'s files; `outside` is where a link points.
bool makeOdd(const QString& kind, const QString& path, const QString& outside) {
    if (kind == u"symbolic link") return QFile::link(outside, path);
    if (kind == u"dangling link") return QFile::link(outside + QStringLiteral(".none"), path);
    if (kind == u"named pipe") return testing::makeFifo(path);
    if (kind == u"folder") return QDir().mkdir(path);
    return false;
}

} // namespace

class tst_files : public QObject {
    Q_OBJECT
private slots:
    void newFilesAndFoldersAreTheUsersAlone() {
        const testing::Umask open(0);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("a/b"));
        files::makeFolders(folder);
        QCOMPARE(permissionsOf(dir.filePath(QStringLiteral("a"))), 0700);
        QCOMPARE(permissionsOf(folder), 0700);
        files::makeFolders(folder); // there already: fine

        files::replaceFile(folder + QStringLiteral("/new"), "data");
        QCOMPARE(permissionsOf(folder + QStringLiteral("/new")), 0600);
        files::replaceFiles({{folder + QStringLiteral("/one"), "1"}, {folder + QStringLiteral("/two"), ""}});
        QCOMPARE(permissionsOf(folder + QStringLiteral("/one")), 0600);
        QCOMPARE(permissionsOf(folder + QStringLiteral("/two")), 0600);
        QCOMPARE(contentOf(folder + QStringLiteral("/two")), QByteArray());

        // An existing file keeps the permissions given to it, less any write permission for others.
        for (const auto& [before, after] : {std::pair{0640, 0640}, std::pair{0666, 0644}}) {
            const QString path = folder + QStringLiteral("/old%1").arg(before, 0, 8);
            QVERIFY(putContent(path, "old"));
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(before)) == 0);
            files::replaceFile(path, "new");
            QCOMPARE(permissionsOf(path), after);
            QCOMPARE(contentOf(path), QByteArray("new"));
        }
    }

    // A link (even one that points nowhere), a pipe or a folder in a file's place is never written
    // through or into, and never replaced: the save fails naming it, and nothing changes, neither the
    // thing nor any other file of the set.
    void namesThatAreNoOrdinaryFileAreLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("named");
        QTest::newRow("link") << "symbolic link"
                              << "a symbolic link";
        QTest::newRow("dangling link") << "dangling link"
                                       << "a symbolic link";
        QTest::newRow("pipe") << "named pipe"
                              << "a named pipe";
        QTest::newRow("folder") << "folder"
                                << "a folder";
    }
    void namesThatAreNoOrdinaryFileAreLeftAlone() {
        QFETCH(QString, kind);
        QFETCH(QString, named);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("precious"));
        QVERIFY(putContent(outside, "precious"));
        const QString odd = dir.filePath(QStringLiteral("IMG05.BMP"));
        QVERIFY(makeOdd(kind, odd, outside));
        const QString first = dir.filePath(QStringLiteral("IMG01.BMP"));
        QVERIFY(putContent(first, "old picture"));
        const QStringList before = entriesOf(dir.path());

        const FileError single = failureOf([&] { files::replaceFile(odd, "new"); });
        const FileError set = failureOf([&] {
            files::replaceFiles(
                {{first, "new picture"}, {odd, "new"}, {dir.filePath(QStringLiteral("IMG06.BMP")), ""}});
        });
        for (const FileError& e : {single, set}) {
            QCOMPARE(e.kind(), FileError::Kind::NotRegular);
            QVERIFY2(e.description().contains(odd) && e.description().contains(named),
                     qPrintable(e.description()));
        }
        QCOMPARE(contentOf(outside), QByteArray("precious"));
        QCOMPARE(contentOf(first), QByteArray("old picture"));
        QCOMPARE(entriesOf(dir.path()), before);
        QCOMPARE(QFileInfo(odd).isSymLink(), kind.endsWith(u"link"));
        QVERIFY(!QFileInfo::exists(outside + QStringLiteral(".none")));
    }

    void readingTakesOnlyOrdinaryFilesOfTheirSize_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("failure"); // -1: read
        using K = FileError::Kind;
        QTest::newRow("file") << "file" << -1;
        QTest::newRow("link to a file") << "link to a file" << -1;
        QTest::newRow("exactly the limit") << "limit" << -1;
        QTest::newRow("missing") << "missing" << int(K::Missing);
        QTest::newRow("pipe") << "named pipe" << int(K::NotRegular);        // would block for good
        QTest::newRow("link to /dev/zero") << "zero" << int(K::NotRegular); // would never end
        QTest::newRow("folder") << "folder" << int(K::NotRegular);
        QTest::newRow("one byte over") << "over" << int(K::TooLarge);
        QTest::newRow("1 GB") << "huge" << int(K::TooLarge); // sparse: refused before it is read
    }
    void readingTakesOnlyOrdinaryFilesOfTheirSize() {
        QFETCH(QString, kind);
        QFETCH(int, failure);
        constexpr qint64 limit = 4096;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Profiles.dat"));
        const QByteArray content(kind == u"limit" ? limit : 100, 'x');
        if (kind == u"file" || kind == u"limit") QVERIFY(putContent(path, content));
        if (kind == u"link to a file") {
            QVERIFY(putContent(dir.filePath(QStringLiteral("real")), content));
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("real")), path));
        }
        if (kind == u"named pipe") QVERIFY(testing::makeFifo(path));
        if (kind == u"zero") QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        if (kind == u"folder") QVERIFY(QDir().mkdir(path));
        if (kind == u"over" || kind == u"huge") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(kind == u"over" ? limit + 1 : qint64(1) << 30));
        }
        if (failure < 0) {
            QCOMPARE(files::readRegularFile(path, limit), content);
            return;
        }
        const FileError e = failureOf([&] { files::readRegularFile(path, limit); });
        QCOMPARE(int(e.kind()), failure);
        QVERIFY2(e.description().contains(path), qPrintable(e.description()));
        if (kind == u"huge")
            QVERIFY2(e.description().contains(QStringLiteral("1,073,741,824 bytes")),
                     qPrintable(e.description()));
    }

    // On a disk with too little room the save fails with the system's reason; the old files stay
    // whole and no temporary file is left. In a set, the file that did not fit is named and none of
    // the set changed.
    void aFullDiskKeepsTheOldFiles() {
        testing::SmallDisk disk;
        PLINKERPAD_REQUIRE_SMALL_DISK(disk, 64 * 1024);
        const QString one = disk.file(QStringLiteral("Profiles.dat"));
        const QByteArray old(20000, 'o');
        QVERIFY(putContent(one, old));
        const FileError e = failureOf([&] { files::replaceFile(one, QByteArray(50000, 'n')); });
        QCOMPARE(e.kind(), FileError::Kind::System);
        QVERIFY2(e.description().contains(one) &&
                     e.description().contains(QStringLiteral("No space left on device")),
                 qPrintable(e.description()));
        QCOMPARE(contentOf(one), old);
        QCOMPARE(entriesOf(disk.path()), QStringList{QStringLiteral("Profiles.dat")});
        QVERIFY(QFile::remove(one));

        std::vector<files::FileContent> set;
        for (int i = 1; i <= 4; ++i) {
            const QString path = disk.file(QStringLiteral("IMG%1.BMP").arg(i, 2, 10, QChar(u'0')));
            QVERIFY(putContent(path, QByteArray(8000, char('0' + i))));
            set.push_back({path, QByteArray(i == 3 ? 40000 : 8000, 'n')});
        }
        const QStringList before = entriesOf(disk.path());
        const FileError s = failureOf([&] { files::replaceFiles(set); });
        QVERIFY2(s.description().contains(set[2].path) &&
                     s.description().contains(QStringLiteral("No space")),
                 qPrintable(s.description()));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(contentOf(set[std::size_t(i - 1)].path), QByteArray(8000, char('0' + i)));
        QCOMPARE(entriesOf(disk.path()), before);
    }

    // A rename that fails after every file of the set was written (the folder changed under the
    // program) gives the files already renamed their old content back and removes a new one.
    void aFailedRenameGivesTheOldFilesBack() {
        QTemporaryDir dir;
        std::vector<files::FileContent> set;
        for (const char* name : {"a", "new", "b", "c"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            if (qstrcmp(name, "new") != 0) QVERIFY(putContent(path, QByteArray("old ") + name));
            set.push_back({path, QByteArray("new ") + name});
        }
        const FileError e = failureOf([&] {
            files::replaceFiles(set, [&](const QString& path) {
                if (path != set[3].path) return;
                QVERIFY(QFile::remove(path)); // c becomes a folder that is not empty
                QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
            });
        });
        QVERIFY2(e.description().contains(set[3].path), qPrintable(e.description()));
        QCOMPARE(contentOf(set[0].path), QByteArray("old a"));
        QCOMPARE(contentOf(set[2].path), QByteArray("old b"));
        QCOMPARE(entriesOf(dir.path()), (QStringList{"a", "b", "c"}));
    }

    // A file the user may write in a folder the user may not: written in place, and the full disk
    // found before anything is written (space is reserved first). Root may write anywhere, so the
    // save runs in a child run of this test as the user "nobody".
    void inPlaceOnAFullDiskKeepsTheFile() {
        if (qEnvironmentVariableIsSet("PLINKERPAD_FILES_CHILD")) {
            const QString path = qEnvironmentVariable("PLINKERPAD_FILES_CHILD");
            files::replaceFile(path, "small", files::WhenFolderReadOnly::WriteInPlace);
            QCOMPARE(contentOf(path), QByteArray("small"));
            const FileError e = failureOf([&] {
                files::replaceFile(path, QByteArray(100000, 'n'), files::WhenFolderReadOnly::WriteInPlace);
            });
            QVERIFY2(e.description().contains(QStringLiteral("No space left on device")),
                     qPrintable(e.description()));
            QCOMPARE(contentOf(path), QByteArray("small"));
            QVERIFY(failureOf([&] { files::replaceFile(path, "x"); })
                        .description()
                        .contains(QStringLiteral("Permission denied")));
            return;
        }
        testing::SmallDisk disk;
        PLINKERPAD_REQUIRE_SMALL_DISK(disk, 64 * 1024);
        const QString path = disk.file(QStringLiteral("Profiles.dat"));
        QVERIFY(putContent(path, QByteArray(20000, 'o')));
        QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        QProcess run;
        QProcessEnvironment env = testing::otherUserEnvironment();
        env.insert(QStringLiteral("PLINKERPAD_FILES_CHILD"), path);
        run.setProcessEnvironment(env);
        run.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                   QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                   QStringLiteral("inPlaceOnAFullDiskKeepsTheFile")});
        QVERIFY(run.waitForFinished(30000));
        QVERIFY2(run.exitCode() == 0, (run.readAllStandardOutput() + run.readAllStandardError()).constData());
        QCOMPARE(entriesOf(disk.path()), QStringList{QStringLiteral("Profiles.dat")});
    }
};

QTEST_GUILESS_MAIN(tst_files)
#include "tst_files.moc"
