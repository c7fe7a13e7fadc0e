#include "probeplaces.h"

#include "store/programpath.h"

#include <QCoreApplication>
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

QString readmePath() {
    store::FolderInputs inputs = store::currentFolderInputs();
    // The data folder of plinkerpad, not one of Keyprobe's own name.
    inputs.userDataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/plinkerpad");
    return store::joinProgramPath(store::resolveProgramFolder(inputs), QStringLiteral("readme.txt"));
}

} // namespace keyprobe
