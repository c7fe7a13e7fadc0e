#include "probeplaces.h"

#include "store/programpath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace keyprobe {

QString AppPath(const QString& folder, const QString& name) {
    if (folder.endsWith(u'/') || folder.endsWith(u'\\')) return folder + name;
    return folder + u'/' + name;
}

QString plinkerpadFileName() {
    return QStringLiteral("plinkerpad");
}

Places Places::current() {
    Places places;
    places.programFolder = QCoreApplication::applicationDirPath();
    return places;
}

QString plinkerpadFolder(bool seed) {
    store::FolderInputs inputs = store::currentFolderInputs();
    // The data folder of plinkerpad, not one of Keyprobe's own name.
    inputs.userDataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/plinkerpad");
    if (seed) return store::resolveProgramFolder(inputs);
    if (!inputs.homeVariable.isEmpty()) return inputs.homeVariable;
    if (!inputs.executableFolder.isEmpty() &&
        QFileInfo(inputs.executableFolder + QStringLiteral("/Profiles")).isDir())
        return inputs.executableFolder;
    return inputs.userDataFolder;
}

QString readmePath() {
    return store::joinProgramPath(plinkerpadFolder(true), QStringLiteral("readme.txt"));
}

} // namespace keyprobe
