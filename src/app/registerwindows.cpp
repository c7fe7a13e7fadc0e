#include "registerwindows.h"

#include "editor/editorwindows.h"
#include "panel/panelcontroller.h"
#include "profiles/profileswindows.h"
#include "tools/preferencewindows.h"
#include "tools/toolwindows.h"

namespace app {

void registerWindows(panel::PanelController& panel) {
    const dialogs::WindowContext context = panel.windowContext();
    // Each window folder adds its windows here.
    editor::registerWindows(panel.windows(), context);
    profiles::registerWindows(panel.windows(), context);
    tools::registerPreferenceWindows(panel.windows(), context);
    tools::registerToolWindows(panel.windows(), context);
}

} // namespace app
