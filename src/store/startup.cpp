#include "startup.h"

#include "numbers.h"
#include "profilesdat.h"

namespace store {

int chooseDefaultProfile(const ProfileStore& store, int fallback) {
    int chosen = fallback;
    for (int p = 0; p < kProfileCount; ++p)
        if (leadingNumber(store.profile(p).isDefault) != 0) chosen = p;
    return chosen;
}

void prepareStart(AppState& state) {
    state.store.palette = defaultPalette();
    weekdayNames(); // the name tables are constant; touching them builds them now
    monthNames();
    state.store.activatorDelays = {3.0, 0.5};
    state.versionText = QString::fromLatin1(kVersionText);
    LoadStore(state);
    state.currentProfile = chooseDefaultProfile(state.store, state.currentProfile);
}

} // namespace store
