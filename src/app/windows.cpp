#include "windows.h"

#include "editor/editorwindows.h"
#include "panel/panelcontroller.h"

namespace app {

void registerWindows(panel::PanelController& panel) {
    const dialogs::WindowContext context = panel.windowContext();
    // Each window folder adds its windows here.
    editor::registerWindows(panel.windows(), context);
}

} // namespace app
