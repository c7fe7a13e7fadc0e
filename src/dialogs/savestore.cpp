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

} // namespace dialogs
