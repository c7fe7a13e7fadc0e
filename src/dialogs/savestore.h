#pragma once
// Saving from the windows: every confirmed change saves the whole store at once; Cancel reads it back.

#include "desktop/messageboxes.h"
#include "store/appstate.h"

namespace dialogs {

/// Saves the whole store to Profiles.dat; true when it did. A failure is shown with ReportError
/// ("Error message") and the program goes on with the store in memory unchanged; a window whose OK
/// could not save stays open, so that its changes are not taken for saved.
[[nodiscard]] bool saveStore(store::AppState& state, desktop::MessageBoxes& messageBoxes);

/// Cancel of a window that changes the store in memory as the user works (Keys Edit, Profile Edit):
/// the store becomes `atOpen`, what it held when the window opened, and is then read back from
/// Profiles.dat over it. So nothing the user threw away stays in memory for a later OK to save,
/// whatever the file holds or fails to: a file that cannot be read is reported with ReportError and
/// leaves `atOpen` (the message stands over `owner`, the window that asks). Returns false then.
bool reloadStore(store::AppState& state, desktop::MessageBoxes& messageBoxes,
                 const store::ProfileStore& atOpen, desktop::WindowId owner = 0);

} // namespace dialogs
