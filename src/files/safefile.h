#pragma once
// The one way the program reads and writes its files (Profiles.dat, exported profiles, the pictures
// of the Image Memory, the copies that seed a new data folder, its markers).
//
// Reading takes only ordinary files up to a size the caller names: a named pipe would block the
// program for good, a device such as /dev/zero would deliver without end, and an oversized file
// would cost memory out of all proportion.
//
// Writing replaces a file whole: the new content goes into a temporary file beside it, which is
// flushed and synced to the disk and then renamed over the old one, so that a full disk, a crash or
// a failing write leaves the old file as it was. Nothing is ever written through a symbolic link or
// into a named pipe, a device or a folder of that name: such a name is refused and left as it is. A
// new file is readable and writable by the user alone (0600) and a new folder usable by the user
// alone (0700), whatever the umask. An existing file keeps its permissions, less any write
// permission for others. Every failure names the file and gives the system's reason ("No space left
// on device").

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>
#include <vector>

namespace files {

/// A file that could not be read or written; description() names it and says why.
class FileError : public std::exception {
public:
    enum class Kind {
        Missing,    // the file or a folder on its path does not exist
        NotRegular, // a folder, a named pipe, a device, a socket or (for writing) a symbolic link
        TooLarge,   // larger than the reader's limit
        System,     // any other failure, with the system's reason
    };
    FileError(Kind kind, QString path, QString description);
    Kind kind() const { return m_kind; }
    /// The file the failure is about.
    const QString& path() const { return m_path; }
    /// A sentence for the user: the file's name (with its folder) and the reason.
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    Kind m_kind;
    QString m_path;
    QString m_description;
    QByteArray m_utf8;
};

/// The whole content of `path` (a symbolic link is followed), when it is an ordinary file of at most
/// `maxBytes` bytes. Throws FileError otherwise; a pipe or device is not even opened for reading.
QByteArray readRegularFile(const QString& path, qint64 maxBytes);

/// How replaceFile treats a file whose folder the user may not write to.
enum class WhenFolderReadOnly {
    Fail,         // no temporary file can go beside it: the save fails, the file stays as it was
    WriteInPlace, // an existing, writable ordinary file is written in place: space for the whole new
                  // content is reserved first, then it is written, cut to length and synced
};

/// Replaces `path` by `data` (see above). `beforeCommit` (tests) runs when the temporary file is
/// complete and before it is renamed; an exception from it aborts the save like any failure.
/// Throws FileError; `path` is then as it was and no temporary file is left.
void replaceFile(const QString& path, const QByteArray& data,
                 WhenFolderReadOnly readOnlyFolder = WhenFolderReadOnly::Fail,
                 const std::function<void()>& beforeCommit = {});

/// One file of a set that replaceFiles writes.
struct FileContent {
    QString path;
    QByteArray data; // an empty content makes an empty file
};

/// Replaces every file of `set` as replaceFile does, all or none: each new content is written and
/// synced into its temporary file first; only when all of them are complete are they renamed over
/// the old files, and should one of those renames fail, the files already renamed get their old
/// content back (a file that did not exist is removed again). `beforeRename` (tests) runs before
/// each rename with the file's path. Throws FileError naming the file that failed.
void replaceFiles(const std::vector<FileContent>& set,
                  const std::function<void(const QString&)>& beforeRename = {});

/// Makes the folder `path` with any missing folders above it, each usable by the user alone (0700).
/// An existing folder is left as it is. Throws FileError.
void makeFolders(const QString& path);

/// Sizes in bytes, for messages: "1,234,567 bytes".
QString byteCount(qint64 bytes);

} // namespace files
