#include "folderinstance.h"

#include "failures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace desktop {

namespace {

const QByteArray kShow = QByteArrayLiteral("show\n");
const QByteArray kShown = QByteArrayLiteral("shown\n");

#if defined(Q_OS_UNIX)
void closeFile(int file) {
    ::close(file);
}

/// The name of the socket of the program that holds the lock file: made from the file itself (the
/// same for every way of writing the folder's path, another for a folder made again in its place), in
/// the user's own runtime folder, which no other user can write to.
QString socketNameOf(int file) {
    struct stat info {};
    ::fstat(file, &info);
    const QByteArray identity = QByteArray::number(static_cast<qulonglong>(info.st_dev)) + ':' +
                                QByteArray::number(static_cast<qulonglong>(info.st_ino));
    const QByteArray hash = QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(24);
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    return QDir(runtime).filePath(QStringLiteral("plinkerpad-%1").arg(QString::fromLatin1(hash)));
}

/// Opens the lock file of the folder: a regular file, never through a symbolic link, readable by the
/// user alone; -1 (errno set) when there is none to be had.
int openLockFile(const QString& folder) {
    const QByteArray path = QFile::encodeName(FolderInstance::lockPath(folder));
    const int file = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (file < 0) return -1;
    struct stat info {};
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        closeFile(file);
        errno = EINVAL;
        return -1;
    }
    return file;
}

/// Takes the lock without waiting: 0, or the reason it was not taken.
int tryLock(int file) {
    return ::flock(file, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}
#else
// No lock here (the Windows build would take one with LockFileEx): every start is the first.
int openLockFile(const QString&) {
    errno = ENOSYS;
    return -1;
}
int tryLock(int) {
    return ENOSYS;
}
QString socketNameOf(int) {
    return {};
}
void closeFile(int) {}
#endif

} // namespace

QString FolderInstance::lockPath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral(".plinkerpad.lock"));
}

std::unique_ptr<FolderInstance> FolderInstance::claim(const QString& folder) {
    std::unique_ptr<FolderInstance> instance(new FolderInstance);
    const int file = openLockFile(folder);
    if (file < 0) {
        const int error = errno;
        // A folder that is not there fails to load anyway, with a message of its own.
        if (QDir(folder).exists())
            qCWarning(lcDesktop,
                      "The program folder \"%s\" cannot hold the lock of its program (%s): a second "
                      "program on it is not noticed.",
                      qUtf8Printable(folder), std::strerror(error));
        instance->m_lockable = false;
        return instance;
    }
    instance->m_socketName = socketNameOf(file);
    const int error = tryLock(file);
    if (error == 0) {
        instance->m_lockFile = file;
        return instance;
    }
    closeFile(file);
    if (error != EWOULDBLOCK) {
        qCWarning(lcDesktop, "The lock of the program folder \"%s\" cannot be taken (%s).",
                  qUtf8Printable(folder), std::strerror(error));
        instance->m_lockable = false;
    }
    return instance;
}

FolderInstance::~FolderInstance() {
    if (m_server) {
        m_server->close();
        QLocalServer::removeServer(m_socketName);
    }
    if (m_lockFile >= 0) closeFile(m_lockFile); // lets go of the lock
}

bool FolderInstance::held(const QString& folder) {
    const int file = openLockFile(folder);
    if (file < 0) return false;
    const bool taken = tryLock(file) == EWOULDBLOCK;
    closeFile(file); // a lock taken here to look goes with the file
    return taken;
}

void FolderInstance::listen() {
    if (m_server || m_lockFile < 0) return;
    const QString& name = m_socketName;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a program that did not end in order: this program holds the folder now.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name)) {
        qCWarning(lcDesktop, "A second start on the program folder cannot reach this program: %s",
                  qUtf8Printable(m_server->errorString()));
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = m_server->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (!client->canReadLine()) return;
                const QByteArray request = client->readLine(64);
                if (request == kShow) {
                    client->write(kShown);
                    client->flush();
                    emit showRequested();
                }
                client->disconnectFromServer();
            });
        }
    });
}

bool FolderInstance::askToShow(int timeoutMs) {
    if (m_socketName.isEmpty()) return false;
    const QString& name = m_socketName;
    QElapsedTimer clock;
    clock.start();
    do {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(500)) {
            socket.write(kShow);
            socket.flush();
            while (!socket.canReadLine() && socket.waitForReadyRead(1000)) {
            }
            if (socket.canReadLine() && socket.readLine(64) == kShown) return true;
        }
        // The running program may not be listening yet.
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

} // namespace desktop
