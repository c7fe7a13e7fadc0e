#pragma once
// WindowContext: what the program's windows are made with. Each window folder registers its windows
// with a function of this shape (the program's start calls them once, before the panel shows):
//
//     void registerWindows(dialogs::WindowRegistry& windows, const dialogs::WindowContext& context);
//
// and a factory makes a window from the context when the panel opens it.

#include "windowregistry.h"

#include "assign/assignrunner.h"
#include "assign/cliphistory.h"
#include "assign/shell.h"
#include "desktop/desktop.h"
#include "desktop/widgets/widgetservices.h"
#include "store/appstate.h"

#include <functional>

class QWidget;

namespace dialogs {

struct WindowContext {
    store::AppState& state;
    /// The desktop's concerns; a window keeps the ones it uses.
    desktop::Desktop desktop;
    desktop::WidgetServices widgets;
    /// The panel: layout, modes, menus, the other windows.
    assign::Shell& shell;
    /// Plays assigns (the built-in ones of the Clip History, the survey's Send).
    assign::AssignRunner& runner;
    WindowRegistry& windows;
    /// The clip history the panel's recording keeps (the Clip History window shows it).
    assign::ClipHistory& clipHistory;
    /// Saves the whole store at once, reporting a failure with the error message; true when it saved.
    std::function<bool()> saveStore;
    /// The bordered panel window (a window placed beside the panel measures it).
    QWidget* panelWindow = nullptr;
};

} // namespace dialogs
