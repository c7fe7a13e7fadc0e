#include "panelstore.h"

#include "desktop/reporterror.h"

namespace panel {

void saveStore(store::AppState& state, desktop::Desktop& desktop) {
    // Placeholder until the store's SaveStore is available to the panel.
    Q_UNUSED(state);
    Q_UNUSED(desktop);
}

} // namespace panel
