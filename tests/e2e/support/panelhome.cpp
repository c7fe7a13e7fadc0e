#include "panelhome.h"

#include "common/tenprofiles.h"
#include "store/profilesdat.h"

#include <QDir>

namespace e2e {

store::AppState smallProfiles() {
    store::AppState state;
    testing::makeTenSmallProfiles(state.store);
    testing::makeButtonsGrey(state.store);
    for (int p = 0; p < store::kProfileCount; ++p)
        state.store.profile(p).isDefault = QStringLiteral("0");
    state.store.savedFont = store::normalFont();
    return state;
}

QProcess* startPlinkerpad(VirtualDesktop& desktop, const store::AppState& state) {
    const QString home = desktop.workDir() + QStringLiteral("/home");
    QDir(home).removeRecursively();
    QDir().mkpath(home + QStringLiteral("/Profiles"));
    store::saveStoreTo(state, home + QStringLiteral("/Profiles/Profiles.dat"));
    qputenv("PLINKERPAD_HOME", home.toUtf8());
    return desktop.startProgram(VirtualDesktop::binDir() + QStringLiteral("/plinkerpad"), {});
}

} // namespace e2e
