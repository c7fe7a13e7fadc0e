#pragma once
// Where Keyprobe finds what it opens: plinkerpad in its own folder, and the shipped readme.txt.

#include <QString>

namespace keyprobe {

/// `folder` joined with `name`: the folder, then a separator unless the folder already ends with one
/// (a root), then the name.
QString AppPath(const QString& folder, const QString& name);

/// The file name of the program Keyprobe starts.
QString plinkerpadFileName();

struct Places {
    /// Keyprobe's own folder: plinkerpad is started from here.
    QString programFolder;
    /// readme.txt; empty: plinkerpad's own, found when it is wanted (readmePath()).
    QString readme;
    /// The program folder of the plinkerpad Keyprobe starts; empty: found when it is wanted
    /// (plinkerpadFolder()).
    QString plinkerpadFolder;

    /// The places of this process (its executable's folder).
    static Places current();
};

/// The program folder of the plinkerpad that Keyprobe starts, found as plinkerpad finds it:
/// PLINKERPAD_HOME, else Keyprobe's folder when it holds the Profiles folder (portable use), else the
/// user's data folder of plinkerpad. With `seed`, a data folder without Profiles.dat is seeded as
/// plinkerpad seeds it.
QString plinkerpadFolder(bool seed);

/// The readme.txt of plinkerpad's program folder.
QString readmePath();

} // namespace keyprobe
