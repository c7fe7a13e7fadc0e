#include "programpath.h"

#include "files/safefile.h"
#include "profilesdat.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace store {

namespace {

const QString& profilesFile() {
    static const QString name = QStringLiteral("Profiles/Profiles.dat");
    return name;
}

bool makeFolder(const QString& path) {
    try {
        files::makeFolders(path); // the user's alone
        return true;
    } catch (const files::FileError&) {
        return false;
    }
}

// Copies `from` to `to` unless `to` exists; the copy is the user's alone.
void copyNew(const QString& from, const QString& to) {
    if (QFileInfo::exists(to)) return;
    if (!makeFolder(QFileInfo(to).absolutePath())) return;
    try {
        files::replaceFile(to, files::readRegularFile(from, kMaxStoreFileBytes));
    } catch (const files::FileError&) {
        // Not reported here: loading the store reports a missing Profiles.dat.
    }
}

void seed(const QString& folder, const QStringList& defaultsFolders) {
    for (const QString& defaults : defaultsFolders) {
        if (defaults.isEmpty() || !QFileInfo::exists(defaults + u'/' + profilesFile())) continue;
        if (!makeFolder(folder)) return;
        copyNew(defaults + u'/' + profilesFile(), folder + u'/' + profilesFile());
        copyNew(defaults + QStringLiteral("/readme.txt"), folder + QStringLiteral("/readme.txt"));
        const QString manual = defaults + QStringLiteral("/manual");
        QDirIterator it(manual, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            copyNew(file, folder + QStringLiteral("/manual/") + QDir(manual).relativeFilePath(file));
        }
        return;
    }
}

} // namespace

FolderInputs currentFolderInputs() {
    FolderInputs inputs;
    inputs.homeVariable = qEnvironmentVariable("PLINKERPAD_HOME");
    if (QCoreApplication::instance()) inputs.executableFolder = QCoreApplication::applicationDirPath();
    inputs.userDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!inputs.executableFolder.isEmpty())
        inputs.defaultsFolders << QDir::cleanPath(inputs.executableFolder +
                                                  QStringLiteral("/../share/plinkerpad"));
    inputs.defaultsFolders << QStringLiteral(PLINKERPAD_INSTALL_DATADIR);
#ifdef PLINKERPAD_SOURCE_DATADIR
    // A developer's build also finds the defaults in the source tree it was built from.
    inputs.defaultsFolders << QStringLiteral(PLINKERPAD_SOURCE_DATADIR);
#endif
    return inputs;
}

QString resolveProgramFolder(const FolderInputs& inputs) {
    if (!inputs.homeVariable.isEmpty()) return inputs.homeVariable;
    if (!inputs.executableFolder.isEmpty() &&
        QFileInfo(inputs.executableFolder + QStringLiteral("/Profiles")).isDir())
        return inputs.executableFolder;
    if (!QFileInfo::exists(inputs.userDataFolder + u'/' + profilesFile()))
        seed(inputs.userDataFolder, inputs.defaultsFolders);
    return inputs.userDataFolder;
}

QString joinProgramPath(const QString& folder, const QString& name) {
    QString relative = name;
    relative.replace(u'\\', u'/');
    qsizetype skip = 0;
    while (skip < relative.size() && relative[skip] == u'/')
        ++skip;
    relative.remove(0, skip);
    if (folder.endsWith(u'/')) return folder + relative;
    return folder + u'/' + relative;
}

QString programFolder() {
    // Resolved once and kept: seeding looks at the disk, and ProgramPath is asked for every file the
    // program reads. Only a changed PLINKERPAD_HOME (tests switch it between cases) resolves again.
    static bool known = false;
    static QString resolvedFor;
    static QString folder;
    const QString home = qEnvironmentVariable("PLINKERPAD_HOME");
    if (!known || home != resolvedFor) {
        folder = resolveProgramFolder(currentFolderInputs());
        resolvedFor = home;
        known = true;
    }
    return folder;
}

QString ProgramPath(const QString& name) {
    return joinProgramPath(programFolder(), name);
}

} // namespace store
