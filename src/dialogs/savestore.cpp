#include "savestore.h"

#include "desktop/reporterror.h"
#include "store/profilesdat.h"

namespace dialogs {

bool saveStore(store::AppState& state, desktop::MessageBoxes& messageBoxes) {
    try {
        store::SaveStore(state);
        return true;
    } catch (const store::StoreError& e) {
        desktop::ReportError(messageBoxes, e.description());
        return false;
    }
}

bool reloadStore(store::AppState& state, desktop::MessageBoxes& messageBoxes,
                 const store::ProfileStore& atOpen, desktop::WindowId owner) {
    state.store = atOpen;
    try {
        store::LoadStore(state);
        return true;
    } catch (const store::StoreError& e) {
        desktop::ReportError(messageBoxes,
                             e.description() + QStringLiteral("\n\nThe changes made since the window opened "
                                                              "are undone all the same."),
                             owner);
        return false;
    }
}

} // namespace dialogs
