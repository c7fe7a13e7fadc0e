#pragma once
// The preference windows of the tools folder: Preferences (frmPrefs), Info (frmInfo) and the font
// chooser (frmFont), all modal.

#include "dialogs/windowcontext.h"

namespace tools {

/// Registers frmPrefs, frmInfo and frmFont with the program's windows.
void registerPreferenceWindows(dialogs::WindowRegistry& windows, const dialogs::WindowContext& context);

/// Registers the font chooser frmFont alone (part of registerPreferenceWindows).
void registerFontChooser(dialogs::WindowRegistry& windows, const dialogs::WindowContext& context);

} // namespace tools
