#include "programstart.h"

#include "desktop/reporterror.h"
#include "store/startup.h"
#include "store/storeerror.h"

namespace panel {

std::unique_ptr<PanelController> startProgram(store::AppState& state, const desktop::Desktop& desktop,
                                              const desktop::WidgetServices& widgets,
                                              const WindowRegistration& registerWindows) {
    try {
        store::prepareStart(state);
    } catch (const store::LoadError& e) {
        desktop::ReportError(desktop.messageBoxes, e.description());
        return nullptr;
    }
    auto panel = std::make_unique<PanelController>(state, desktop, widgets);
    if (registerWindows) registerWindows(*panel);
    panel->Show();
    return panel;
}

} // namespace panel
