#include "panelhome.h"

#include "store/profilesdat.h"

#include <QDir>

namespace e2e {

store::AppState smallProfiles() {
    store::AppState state;
    for (int p = 0; p < store::kProfileCount; ++p) {
        store::ProfileRecord& r = state.store.profile(p);
        r.name = QStringLiteral("Profile %1").arg(p + 1);
        r.columns = QStringLiteral("5");
        r.rows = QStringLiteral("2");
        r.isDefault = QStringLiteral("0");
        r.windowBottomOffset = QStringLiteral(" 4500");
        r.windowLeft = QStringLiteral(" 6000");
        for (int b = 0; b < store::kButtonCount; ++b) {
            state.store.button(p, b).backColorIndex = QStringLiteral("1");
            state.store.button(p, b).fontColorIndex = QStringLiteral("15");
        }
    }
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
