#include "savestore.h"

#include "desktop/reporterror.h"
#include "store/profilesdat.h"

namespace dialogs {

void saveStore(store::AppState& state, desktop::Desktop& desktop) {
    try {
        store::SaveStore(state);
    } catch (const store::StoreError& e) {
        desktop::ReportError(desktop, e.description());
    }
}

bool reloadStore(store::AppState& state, desktop::Desktop& desktop, const store::ProfileStore& atOpen) {
    state.store = atOpen;
    try {
        store::LoadStore(state);
        return true;
    } catch (const store::StoreError& e) {
        desktop::ReportError(desktop,
                             e.description() + QStringLiteral("\n\nThe changes made since the window opened "
                                                              "are undone all the same."));
        return false;
    }
}

} // namespace dialogs
