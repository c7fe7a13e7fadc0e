#pragma once
// The concerns of the desktop that take the program's own widgets, handed out together to the few
// that pass them on (the panel, the context the program's windows are made with).

#include "fontdialog.h"
#include "stacking.h"
#include "tray.h"

namespace desktop {

struct WidgetServices {
    Stacking& stacking;
    FontDialog& fontDialog;
    Tray& tray;
};

} // namespace desktop
