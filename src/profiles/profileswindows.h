#pragma once
// The profile windows in the program's window registry: Profile Edit (frmOptProfiles) and Profile
// Select (frmOptProfSlct), both modal.

#include "dialogs/windowcontext.h"

namespace profiles {

void registerWindows(dialogs::WindowRegistry& windows, const dialogs::WindowContext& context);

} // namespace profiles
