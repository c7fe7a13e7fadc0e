#pragma once
// Placing the program's small windows: "topmost at its own place" through the desktop, in logical
// pixels (desktop::Units converts twips).

#include "desktop/desktop.h"

#include <QRect>

class QWidget;

namespace dialogs {

/// Moves the window to `place` (frame position and client size, logical pixels), shows it and makes
/// it topmost. When the desktop cannot make it topmost it is still placed.
void placeTopmost(desktop::Desktop& desktop, QWidget& window, const QRect& place);

} // namespace dialogs
