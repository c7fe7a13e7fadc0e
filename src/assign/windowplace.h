#pragma once
// Placing the runner's own small windows: twips to screen pixels, the screen's size, and "topmost at
// its own place" through the desktop.

#include "desktop/desktop.h"

#include <QRect>
#include <QSize>

class QWidget;

namespace assign {

/// Twips per screen pixel of the desktop; 15 when it cannot tell.
double twipsPerPixelOf(desktop::Desktop& desktop);

/// A length in twips as screen pixels.
int pixelsOf(desktop::Desktop& desktop, double twips);

/// The screen's size in pixels.
QSize screenPixelsOf(desktop::Desktop& desktop);

/// `size` centred on the screen, its left and top raised to 0 where the window is larger.
QRect centredOnScreen(desktop::Desktop& desktop, const QSize& size);

/// Moves the window to `place` (frame position, inner size), shows it and makes it topmost. When the
/// desktop cannot make it topmost it is still placed.
void placeTopmost(desktop::Desktop& desktop, QWidget& window, const QRect& place);

} // namespace assign
