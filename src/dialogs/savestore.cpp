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

} // namespace dialogs
