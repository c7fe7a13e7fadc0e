#include "savestore.h"

#include "desktop/reporterror.h"
#include "store/profilesdat.h"

namespace dialogs {

void saveStore(store::AppState& state, desktop::MessageBoxes& messageBoxes) {
    try {
        store::SaveStore(state);
    } catch (const store::StoreError& e) {
        desktop::ReportError(messageBoxes, e.description());
    }
}

} // namespace dialogs
