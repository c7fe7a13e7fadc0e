#include "qtprograms.h"

#include "desktop/basics.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace desktop {

namespace {

/// Whether the target is an address for the default handler ("https://…", "mailto:…", "www.…"). A
/// Windows drive letter ("C:\…") is not a scheme.
bool isAddress(const QString& target) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch() || target.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

bool startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments, QDir::currentPath());
}

} // namespace

void QtPrograms::startProgram(const QString& commandLine) {
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty()) throw Failure(QStringLiteral("No program was given to start."));
    const QString program = words.takeFirst();
    if (!startDetached(program, words))
        throw Failure(QStringLiteral("The program \"%1\" could not be started.").arg(program));
}

void QtPrograms::openDocument(const QString& target, const QString& parameters) {
    if (target.trimmed().isEmpty()) return;
    if (isAddress(target)) {
        QString address = target;
        if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            address.prepend(QLatin1String("http://"));
        QDesktopServices::openUrl(QUrl(address));
        return;
    }
    const QStringList arguments = QProcess::splitCommand(parameters);
    const QFileInfo info(target);
    if (info.exists()) {
        if (info.isFile() && info.isExecutable() && startDetached(info.absoluteFilePath(), arguments)) return;
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
        return;
    }
    // Not a file here: a program found on the search path, or nothing (the result is not examined).
    if (!target.contains(QLatin1Char('/'))) {
        const QString program = QStandardPaths::findExecutable(target);
        if (!program.isEmpty()) startDetached(program, arguments);
    }
}

void QtPrograms::setCurrentDirectory(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        throw Failure(QStringLiteral("The folder \"%1\" does not exist.").arg(folder));
    if (!QDir::setCurrent(folder))
        throw Failure(QStringLiteral("The folder \"%1\" cannot be made the current folder.").arg(folder));
}

} // namespace desktop
