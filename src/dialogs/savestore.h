#pragma once
// Saving from the windows: every confirmed change saves the whole store at once.

#include "desktop/messageboxes.h"
#include "store/appstate.h"

namespace dialogs {

/// Saves the whole store to Profiles.dat. A failure is shown with ReportError ("Error message") and
/// the program goes on with the store in memory unchanged.
void saveStore(store::AppState& state, desktop::MessageBoxes& messageBoxes);

} // namespace dialogs
