#pragma once
// Saving from the windows: every confirmed change saves the whole store at once.

#include "desktop/messageboxes.h"
#include "store/appstate.h"

namespace dialogs {

/// Saves the whole store to Profiles.dat; true when it did. A failure is shown with ReportError
/// ("Error message") and the program goes on with the store in memory unchanged; a window whose OK
/// could not save stays open, so that its changes are not taken for saved.
[[nodiscard]] bool saveStore(store::AppState& state, desktop::MessageBoxes& messageBoxes);

} // namespace dialogs
