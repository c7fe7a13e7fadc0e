// The file operations of safefile.h on a POSIX system.

#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

using Kind = FileError::Kind;

constexpr mode_t kUserFile = S_IRUSR | S_IWUSR;
constexpr mode_t kUserFolder = S_IRWXU;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

FileError systemError(const QString& path, const char* what, int error) {
    const Kind kind = error == ENOENT || error == ENOTDIR ? Kind::Missing : Kind::System;
    return FileError(
        kind, path,
        QStringLiteral("\"%1\" %2: %3.").arg(shown(path), QLatin1StringView(what), reason(error)));
}

const char* typeName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

FileError notRegular(const QString& path, const char* what, mode_t mode, bool leftAsItIs) {
    return FileError(Kind::NotRegular, path,
                     QStringLiteral("\"%1\" %2: it is %3, not an ordinary file%4.")
                         .arg(shown(path), QLatin1StringView(what), QLatin1StringView(typeName(mode)),
                              leftAsItIs ? QStringLiteral("; it was left as it is") : QString()));
}

FileError tooLarge(const QString& path, qint64 size, qint64 maxBytes) {
    return FileError(Kind::TooLarge, path,
                     QStringLiteral("\"%1\" could not be read: it is %2 long, more than the %3 such a file "
                                    "can have.")
                         .arg(shown(path), byteCount(size), byteCount(maxBytes)));
}

/// A file descriptor that is closed when it goes out of scope, unless closed (and checked) before.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    /// Closes the descriptor; 0 or the errno of a failed close (which can report a failed write).
    int close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

/// Writes all of `data` at the descriptor's position (or at `offset` when it is not negative);
/// 0 or the errno of the failure.
int writeAll(int fd, const QByteArray& data, off_t offset = -1) {
    const char* at = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = offset < 0 ? ::write(fd, at, static_cast<size_t>(left))
                                     : ::pwrite(fd, at, static_cast<size_t>(left), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        at += n;
        left -= n;
        if (offset >= 0) offset += n;
    }
    return 0;
}

/// The folder of a path, for the temporary file beside it.
QByteArray folderOf(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    if (slash == 0) return QByteArrayLiteral("/");
    return name.left(slash);
}

QByteArray baseOf(const QByteArray& name) {
    return name.mid(name.lastIndexOf('/') + 1);
}

void syncFolder(const QByteArray& folder) {
    // Makes the renames last; a folder that cannot be synced (some file systems refuse) changes
    // nothing about the new file being complete.
    const Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

/// A file about to be replaced: whether it exists and the permissions its replacement gets.
struct Target {
    QString path;
    QByteArray name;
    bool existed = false;
    mode_t mode = kUserFile;
};

Target examine(const QString& path) {
    Target t;
    t.path = path;
    t.name = QFile::encodeName(path);
    if (path.isEmpty() || t.name.endsWith('/'))
        throw FileError(Kind::Missing, path, QStringLiteral("\"%1\" is no file name.").arg(shown(path)));
    struct stat st {};
    if (::lstat(t.name.constData(), &st) != 0) {
        if (errno != ENOENT) throw systemError(path, "could not be saved", errno);
        return t;
    }
    // Never through a link, never into a pipe, a device or a folder: the name is left as it is.
    if (!S_ISREG(st.st_mode)) throw notRegular(path, "could not be saved", st.st_mode, true);
    t.existed = true;
    // The user's own choice of permissions stays, except that nobody else may write to the file.
    t.mode = st.st_mode & 0777 & ~(S_IWGRP | S_IWOTH);
    return t;
}

/// A complete temporary file beside a target, not yet renamed.
struct Staged {
    QByteArray name;
    bool live = false;
    void remove() {
        if (live) ::unlink(name.constData());
        live = false;
    }
};

/// Writes `data` into a new temporary file beside `t`; throws FileError (nothing is left behind).
/// `folderWritable` is set to false when the folder refused the temporary file.
Staged stage(const Target& t, const QByteArray& data, bool* folderRefused = nullptr) {
    Staged staged;
    QByteArray templ = folderOf(t.name) + "/." + baseOf(t.name) + ".XXXXXX";
    Descriptor fd(::mkostemp(templ.data(), O_CLOEXEC));
    if (!fd.valid()) {
        const int error = errno;
        if (folderRefused) *folderRefused = error == EACCES || error == EPERM || error == EROFS;
        throw systemError(t.path, "could not be saved", error);
    }
    staged.name = templ;
    staged.live = true;
    int error = ::fchmod(fd.get(), t.mode) == 0 ? 0 : errno;
    if (!error) error = writeAll(fd.get(), data);
    if (!error && ::fsync(fd.get()) != 0) error = errno;
    const int closed = fd.close();
    if (!error) error = closed;
    if (error) {
        staged.remove();
        throw systemError(t.path, "could not be saved", error);
    }
    return staged;
}

/// Writes an existing ordinary file in place (its folder takes no new file): the space for the new
/// content is reserved before anything is written, so that a full disk leaves the file as it was.
void writeInPlace(const Target& t, const QByteArray& data) {
    Descriptor fd(::open(t.name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) throw systemError(t.path, "could not be saved", errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throw systemError(t.path, "could not be saved", errno);
    if (!S_ISREG(st.st_mode)) throw notRegular(t.path, "could not be saved", st.st_mode, true);
    if (data.size() > st.st_size) {
        const int reserved = ::posix_fallocate(fd.get(), 0, static_cast<off_t>(data.size()));
        // A file system that cannot reserve space says so; the write below still reports a full disk.
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL && reserved != ENOSYS)
            throw systemError(t.path, "could not be saved", reserved);
    }
    int error = writeAll(fd.get(), data, 0);
    if (!error && ::ftruncate(fd.get(), static_cast<off_t>(data.size())) != 0) error = errno;
    if (!error && ::fsync(fd.get()) != 0) error = errno;
    const int closed = fd.close();
    if (!error) error = closed;
    if (error) throw systemError(t.path, "could not be saved", error);
}

/// A second name for an existing file, so that it can be had back after its replacement; empty when
/// the file system has no such names.
QByteArray keepOld(const Target& t) {
    const QByteArray base = folderOf(t.name) + "/." + baseOf(t.name) + ".old";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = base + QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt);
        if (::link(t.name.constData(), name.constData()) == 0) return name;
        if (errno != EEXIST) return {};
    }
    return {};
}

} // namespace

QByteArray readRegularFile(const QString& path, qint64 maxBytes) {
    if (path.isEmpty()) throw FileError(Kind::Missing, path, QStringLiteral("No file name was given."));
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // A pipe or a device is not even opened: opening some of them has effects of its own.
    if (::stat(name.constData(), &st) != 0) throw systemError(path, "could not be read", errno);
    if (!S_ISREG(st.st_mode)) throw notRegular(path, "could not be read", st.st_mode, false);
    if (st.st_size > maxBytes) throw tooLarge(path, st.st_size, maxBytes);
    Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) throw systemError(path, "could not be read", errno);
    // What was opened is what counts: the name may have been replaced in between.
    if (::fstat(fd.get(), &st) != 0) throw systemError(path, "could not be read", errno);
    if (!S_ISREG(st.st_mode)) throw notRegular(path, "could not be read", st.st_mode, false);
    if (st.st_size > maxBytes) throw tooLarge(path, st.st_size, maxBytes);

    QByteArray bytes;
    qsizetype have = 0;
    qsizetype capacity = static_cast<qsizetype>(st.st_size) + 1; // one more: a file that grew shows
    bytes.resize(capacity);
    for (;;) {
        if (have == capacity) {
            if (have > maxBytes) throw tooLarge(path, have, maxBytes);
            capacity = std::min<qsizetype>(capacity * 2, static_cast<qsizetype>(maxBytes) + 1);
            if (capacity <= have) throw tooLarge(path, have, maxBytes);
            bytes.resize(capacity);
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + have, static_cast<size_t>(capacity - have));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw systemError(path, "could not be read", errno);
        }
        if (n == 0) break;
        have += n;
    }
    if (have > maxBytes) throw tooLarge(path, have, maxBytes);
    bytes.resize(have);
    return bytes;
}

void replaceFile(const QString& path, const QByteArray& data, WhenFolderReadOnly readOnlyFolder,
                 const std::function<void()>& beforeCommit) {
    const Target t = examine(path);
    Staged staged;
    try {
        bool folderRefused = false;
        try {
            staged = stage(t, data, &folderRefused);
        } catch (const FileError&) {
            if (!(folderRefused && t.existed && readOnlyFolder == WhenFolderReadOnly::WriteInPlace)) throw;
            if (beforeCommit) beforeCommit();
            writeInPlace(t, data);
            return;
        }
        if (beforeCommit) beforeCommit();
        if (::rename(staged.name.constData(), t.name.constData()) != 0)
            throw systemError(path, "could not be saved", errno);
        staged.live = false;
    } catch (...) {
        staged.remove();
        throw;
    }
    syncFolder(folderOf(t.name));
}

void replaceFiles(const std::vector<FileContent>& set,
                  const std::function<void(const QString&)>& beforeRename) {
    std::vector<Target> targets;
    targets.reserve(set.size());
    for (const FileContent& file : set)
        targets.push_back(examine(file.path));

    std::vector<Staged> staged(set.size());
    std::vector<QByteArray> kept(set.size());
    std::size_t renamed = 0;
    const auto undo = [&] {
        // The files renamed already get their old content back; a new one goes again.
        for (std::size_t j = 0; j < renamed; ++j) {
            if (!kept[j].isEmpty()) {
                if (::rename(kept[j].constData(), targets[j].name.constData()) == 0) kept[j].clear();
            } else if (!targets[j].existed) {
                ::unlink(targets[j].name.constData());
            }
        }
        for (Staged& s : staged)
            s.remove();
        for (const QByteArray& name : kept)
            if (!name.isEmpty()) ::unlink(name.constData());
    };
    try {
        for (std::size_t i = 0; i < set.size(); ++i)
            staged[i] = stage(targets[i], set[i].data);
        for (std::size_t i = 0; i < set.size(); ++i)
            if (targets[i].existed) kept[i] = keepOld(targets[i]);
        for (std::size_t i = 0; i < set.size(); ++i) {
            if (beforeRename) beforeRename(targets[i].path);
            if (::rename(staged[i].name.constData(), targets[i].name.constData()) != 0)
                throw systemError(targets[i].path, "could not be saved", errno);
            staged[i].live = false;
            renamed = i + 1;
        }
    } catch (...) {
        undo();
        throw;
    }
    for (const QByteArray& name : kept)
        if (!name.isEmpty()) ::unlink(name.constData());
    QByteArray lastFolder;
    for (const Target& t : targets) {
        const QByteArray folder = folderOf(t.name);
        if (folder != lastFolder) syncFolder(folder);
        lastFolder = folder;
    }
}

void makeFolders(const QString& path) {
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QByteArray name = QFile::encodeName(clean);
    for (qsizetype at = 1; at <= name.size(); ++at) {
        if (at < name.size() && name[at] != '/') continue;
        const QByteArray prefix = name.left(at);
        if (::mkdir(prefix.constData(), kUserFolder) == 0) {
            ::chmod(prefix.constData(), kUserFolder); // the umask took bits away that it may not
            continue;
        }
        const int error = errno;
        struct stat st {};
        if (error == EEXIST && ::stat(prefix.constData(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        if (error == EEXIST)
            throw FileError(
                Kind::NotRegular, path,
                QStringLiteral("The folder \"%1\" could not be made: a file of that name is "
                               "there (%2), and it was left as it is.")
                    .arg(shown(QFile::decodeName(prefix)), QLatin1StringView(typeName(st.st_mode))));
        throw FileError(error == ENOENT ? Kind::Missing : Kind::System, path,
                        QStringLiteral("The folder \"%1\" could not be made: %2.")
                            .arg(shown(QFile::decodeName(prefix)), reason(error)));
    }
}

} // namespace files
