#pragma once
// Saving from the panel: the quick paste entries save the whole store at once.

#include "desktop/desktop.h"
#include "store/appstate.h"

namespace panel {

/// Saves the whole store to Profiles.dat. A failure is shown with ReportError ("Error message") and
/// the program goes on with the store in memory unchanged.
void saveStore(store::AppState& state, desktop::Desktop& desktop);

} // namespace panel
