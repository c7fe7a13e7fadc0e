#pragma once
// The tool windows of the clipboard, the image memory and the form activator: frmClipHistory (with
// frmRemove and frmReplace, which it opens), frmPicMemory and frmNetActivation, registered with the
// panel's window registry.

#include "dialogs/windowcontext.h"
#include "dialogs/windowregistry.h"

#include <QLoggingCategory>

/// The tool windows' logging category, plinkerpad.tools (see desktop/failures.h).
Q_DECLARE_LOGGING_CATEGORY(lcToolWindows)

namespace tools {

/// Registers the Clip History, the Image Memory and the Form Activator.
void registerToolWindows(dialogs::WindowRegistry& windows, const dialogs::WindowContext& context);

} // namespace tools
