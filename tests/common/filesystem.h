#pragma once
// Real file-system conditions for the tests of the program's files: a disk that is nearly full (a
// small tmpfs), named pipes, links, another umask. Mounting needs root: a test that needs it skips
// on a machine where it is not root, and fails instead in CI (CI=true), where the tests run as root.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing {

/// A tmpfs of a given size on a folder of its own, unmounted when it goes.
class SmallDisk {
public:
    SmallDisk() = default;
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (m_mounted) ::umount2(QFile::encodeName(m_dir->path()).constData(), MNT_DETACH);
    }

    /// Mounts a tmpfs of `bytes` (whole pages); false with the reason when this process cannot.
    bool mount(qint64 bytes, QString* why) {
        if (::geteuid() != 0) {
            *why = QStringLiteral("mounting a small disk needs root");
            return false;
        }
        m_dir = std::make_unique<QTemporaryDir>();
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        if (::mount("tmpfs", QFile::encodeName(m_dir->path()).constData(), "tmpfs", 0, options.constData()) !=
            0) {
            *why = QStringLiteral("tmpfs cannot be mounted: ") + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        m_mounted = true;
        return true;
    }
    QString path() const { return m_dir->path(); }
    /// A path on the disk.
    QString file(const QString& relative) const { return m_dir->path() + u'/' + relative; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_mounted = false;
};

/// True in CI, where a condition a test needs must be there.
inline bool inCi() {
    return qgetenv("CI") == "true";
}

/// Mounts `disk` with `bytes`, or skips the test (fails it in CI) when that is not possible here.
#define PLINKERPAD_REQUIRE_SMALL_DISK(disk, bytes)                                                           \
    do {                                                                                                     \
        QString why_;                                                                                        \
        if (!(disk).mount((bytes), &why_)) {                                                                 \
            if (testing::inCi()) QFAIL(qPrintable(why_));                                                    \
            QSKIP(qPrintable(why_));                                                                         \
        }                                                                                                    \
    } while (false)

/// Sets the umask for as long as it lives.
class Umask {
public:
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

/// The permission bits of a file, a link not followed.
inline int permissionsOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 07777);
}

inline bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

inline QByteArray contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

inline bool putContent(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

/// What lies in a folder, hidden names included.
inline QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

/// The environment for this test program run again as another user (nobody, by setpriv). The
/// ThreadSanitizer build names its suppressions and its report folder in the build tree, which that
/// user may not reach (a tree in root's home): the runtime would stop the child at its start. The
/// child reports on its standard error instead, and a report fails it by its exit code.
inline QProcessEnvironment otherUserEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString name = QStringLiteral("TSAN_OPTIONS");
    if (env.contains(name)) {
        QStringList kept;
        for (const QString& option : env.value(name).split(u':', Qt::SkipEmptyParts))
            if (!option.startsWith(QLatin1String("suppressions=")) &&
                !option.startsWith(QLatin1String("log_path=")))
                kept << option;
        env.insert(name, kept.join(u':'));
    }
    return env;
}

} // namespace testing
