#pragma once
// Stacking of the program's own windows: where one stands and whether it stays above the others.
// Takes the window itself (a widget), so it lives beside the other parts that need Qt Widgets.

#include <QRect>

class QWidget;

namespace desktop {

class Stacking {
public:
    virtual ~Stacking() = default;

    /// Moves one of the program's own windows to `pixels` (frame position and client size, screen
    /// pixels), shows it, and puts it above all normal windows (`topmost`) or at the bottom of the
    /// stacking order.
    virtual void setTopmost(QWidget& window, const QRect& pixels, bool topmost) = 0;
};

/// The program's window the user works in: its modal window in front, else its active window; null
/// when neither is shown (the user works in another program, or the focus is passing from a window
/// that closed to the next). A window opened from it stands over it and gives the focus back to it.
QWidget* windowInUse();

/// A window's frame position and client size in screen pixels, as Stacking::setTopmost takes them.
QRect screenRect(const QWidget& window);

/// Moves and resizes one of the program's windows to `logicalPixels` (frame position, client size)
/// and shows it: what every Stacking does before it stacks the window.
void placeWindow(QWidget& window, const QRect& logicalPixels);

} // namespace desktop
