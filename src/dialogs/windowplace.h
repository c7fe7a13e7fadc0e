#pragma once
// Placing the program's small windows: "topmost at its own place" through the desktop, in logical
// pixels (desktop::Units converts twips). A place is the place of the window's frame: a window the
// window manager has not framed yet has its client area at the asked point at first and its title bar
// above it, so it is moved once more when its frame is known.

#include "desktop/screen.h"
#include "desktop/widgets/stacking.h"

#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace dialogs {

/// Moves the window's frame to `place`'s top-left and gives the client `place`'s size, shows the
/// window and makes it topmost. When the desktop cannot make it topmost it is still placed.
void placeTopmost(desktop::Stacking& stacking, QWidget& window, const QRect& place);

/// placeTopmost with the frame's top-left where `framePlace` puts a frame of a size (logical pixels),
/// and the client of `clientSize`: at once for the frame the window has now (its margins around the
/// new client, none before the window manager has framed it), and again once the window manager has
/// framed it. For a place that depends on the window's outer height (above another window).
void placeTopmostBy(desktop::Stacking& stacking, QWidget& window, const QSize& clientSize,
                    const std::function<QPoint(const QSize& frameSize)>& framePlace);

/// placeTopmost with the frame centred on the screen (its left and top raised to 0 where it is
/// larger), the client of `clientSize`.
void placeTopmostCentred(desktop::Stacking& stacking, desktop::Screen& screen, QWidget& window,
                         const QSize& clientSize);

/// Moves the window's frame to where `place` puts a frame of that size (logical pixels) as soon as the
/// window manager's frame is known; once. A later call replaces an earlier one that has not acted yet.
void keepFrameAt(QWidget& window, std::function<QPoint(const QSize& frameSize)> place);

/// Whether the window manager has framed the window (its frame is larger than its client area).
bool isFramed(const QWidget& window);

} // namespace dialogs
