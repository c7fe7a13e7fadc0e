#pragma once
// One running program per program folder. Two programs on the same folder would both write its
// Profiles.dat, and the later save would throw the other's changes away. The first program holds a
// lock on a file in the folder for as long as it runs (the system lets go of it however the program
// ends, so a crash leaves nothing stuck) and listens on a local socket whose name derives from the
// folder; a second start on the folder finds the lock held, asks the running one through the socket to
// show itself, and ends.

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace desktop {

class FolderInstance : public QObject {
    Q_OBJECT
public:
    /// Tries to become the program of `folder`. The returned object holds the lock while it lives
    /// (first()), or names the program that does. A folder whose lock file cannot be made (a folder
    /// that cannot be written) is never held: every start is the first then.
    static std::unique_ptr<FolderInstance> claim(const QString& folder);
    ~FolderInstance() override;

    /// True when this program holds the folder.
    bool first() const { return m_lockFile >= 0 || !m_lockable; }

    /// The first program: from now on a request of a later start emits showRequested.
    void listen();
    /// A later start: asks the program that holds the folder to show itself; true once it answered
    /// (it may be starting still: the question is repeated for up to `timeoutMs`).
    bool askToShow(int timeoutMs = 5000);

    /// Whether a program holds `folder` now (the lock is taken), without taking it.
    static bool held(const QString& folder);

    /// The lock file of a folder.
    static QString lockPath(const QString& folder);

signals:
    /// A later start on the folder asked this program to show itself.
    void showRequested();

private:
    FolderInstance() = default;

    QString m_socketName; // made from the lock file: a folder made again is another program's
    int m_lockFile = -1;
    bool m_lockable = true;
    QLocalServer* m_server = nullptr;
};

} // namespace desktop
