#pragma once
// The program folder: where Profiles/Profiles.dat, picmem/, readme.txt and manual/ live.

#include <QString>
#include <QStringList>

namespace store {

/// What the program folder is resolved from; currentFolderInputs() gives the running program's.
struct FolderInputs {
    QString homeVariable;        // PLINKERPAD_HOME; empty when unset
    QString executableFolder;    // the folder of the running program; empty when unknown
    QString userDataFolder;      // QStandardPaths::AppDataLocation, e.g. ~/.local/share/plinkerpad
    QStringList defaultsFolders; // where the installed default files may be, tried in order
};

/// The inputs of this process: the environment, the executable's folder, the user's data folder and
/// the default folders <exe>/../share/plinkerpad, the install data folder and, in a developer's build
/// only, the source tree's data/.
FolderInputs currentFolderInputs();

/// Resolves the program folder, in this order: `homeVariable` when set; the executable's folder when
/// it holds a folder "Profiles" (portable use); otherwise the user's data folder. When the latter has
/// no Profiles/Profiles.dat yet, it is created and seeded from the first defaults folder that has
/// one: Profiles/Profiles.dat, readme.txt and manual/ are copied, no existing file is overwritten, and
/// what is created is readable by the user alone. A failed seeding is not reported here: loading the
/// store then reports the missing file.
QString resolveProgramFolder(const FolderInputs& inputs);

/// `folder` joined with the relative `name` by exactly one separator. A "\" in `name` is read as a
/// separator, so names stored in the older platform's form ("Profiles\Profiles.dat") work.
QString joinProgramPath(const QString& folder, const QString& name);

/// The program folder of this process (resolveProgramFolder(currentFolderInputs())), resolved at the
/// first call and kept; it is resolved again only when PLINKERPAD_HOME has changed since.
QString programFolder();

/// programFolder() joined with `name` (joinProgramPath).
QString ProgramPath(const QString& name);

} // namespace store
