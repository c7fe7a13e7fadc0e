#include "preferencewindows.h"

#include "frmFont.h"
#include "frmInfo.h"
#include "frmPrefs.h"

#include <memory>

namespace tools {

void registerPreferenceWindows(dialogs::WindowRegistry& windows, const dialogs::WindowContext& context) {
    using Modality = dialogs::WindowRegistry::Modality;
    windows.add(assign::AppWindow::Preferences, Modality::Modal, [context] {
        return std::make_unique<frmPrefs>(context.state, context.desktop.screen, context.widgets.stacking,
                                          context.saveStore, context.panelWindow);
    });
    windows.add(assign::AppWindow::Info, Modality::Modal, [context] {
        return std::make_unique<frmInfo>(context.state, context.desktop.screen, context.desktop.programs,
                                         context.widgets.stacking, programInfoLinks(), context.panelWindow);
    });
    registerFontChooser(windows, context);
}

void registerFontChooser(dialogs::WindowRegistry& windows, const dialogs::WindowContext& context) {
    windows.add(assign::AppWindow::FontChooser, dialogs::WindowRegistry::Modality::Modal, [context] {
        return std::make_unique<frmFont>(context.state, context.widgets.fontDialog, context.panelWindow);
    });
}

} // namespace tools
