#pragma once
// The Keys editor's windows in the program's window registry: frmOptKeys (AppWindow::KeysEditor, not
// modal, with the fill hook FillDates) and the survey frmOverview (AppWindow::Survey, modal). Both
// share one EditorMemory for the whole run. frmColor is opened by frmOptKeys itself.

#include "dialogs/windowcontext.h"
#include "dialogs/windowregistry.h"

namespace editor {

void registerWindows(dialogs::WindowRegistry& windows, const dialogs::WindowContext& context);

} // namespace editor
