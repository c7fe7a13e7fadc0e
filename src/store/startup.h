#pragma once
// The first part of the program's start: everything before the panel window is shown.

#include "appstate.h"
#include "storeerror.h"

namespace store {

/// The profile shown first: the last of the profiles 0..9 whose isDefault has a leading number other
/// than 0; `fallback` when none is marked.
int chooseDefaultProfile(const ProfileStore& store, int fallback = 0);

/// Start-up steps 1 to 6, in order: the palette's defaults, the name tables, activatorDelays (3 and
/// 0.5 seconds), versionText, LoadStore, and currentProfile by chooseDefaultProfile. (The step's
/// clipHistoryLimit of 10000 is where the clip history starts: assign::ClipHistory.) Throws LoadError when
/// Profiles.dat cannot be loaded: the caller shows its description with ReportError and ends the program
/// before any window or tray icon exists.
void prepareStart(AppState& state);

} // namespace store
