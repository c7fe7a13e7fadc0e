#pragma once
// Stacking of the program's own windows: where one stands and whether it stays above the others.
// Takes the window itself (a widget), so it lives beside the other parts that need Qt Widgets.
//
// Every window a Stacking places lands wholly inside the desktop's work area (the screen without its
// docks and trays): at the place asked where it fits there, else at the nearest place that does, and
// a window larger than the work area gets the size of it, its content scrolling where the window
// cannot shrink. The panel's own windows, which wait below the screen and may reach past its edges,
// keep the place asked (keepOwnPlace).

#include <QRect>

class QWidget;

namespace desktop {

class Stacking {
public:
    virtual ~Stacking() = default;

    /// Moves one of the program's own windows to `pixels` (frame position and client size, screen
    /// pixels; inside the work area as above), shows it, and puts it above all normal windows
    /// (`topmost`) or at the bottom of the stacking order.
    virtual void setTopmost(QWidget& window, const QRect& pixels, bool topmost) = 0;

    /// Whether a click into one of the program's own windows gives it the keyboard focus (the
    /// default), or leaves the focus where it is: the click still reaches the window. Applies at once,
    /// before the next click the user makes.
    virtual void setFocusOnClick(QWidget& window, bool takesFocus) = 0;
};

/// The program's window the user works in: its modal window in front, else its active window; null
/// when neither is shown (the user works in another program, or the focus is passing from a window
/// that closed to the next). A window opened from it stands over it and gives the focus back to it.
QWidget* windowInUse();

/// A window's frame position and client size in screen pixels, as Stacking::setTopmost takes them.
QRect screenRect(const QWidget& window);

/// Moves and resizes one of the program's windows to `logicalPixels` (frame position, client size)
/// inside `workArea` (logical pixels, see fitOnWorkArea) and shows it: what every Stacking does before
/// it stacks the window. The window is fitted again once the window manager has framed it.
void placeWindow(QWidget& window, const QRect& logicalPixels, const QRect& workArea);

/// The window stands where the program puts it, also outside the work area (the panel windows).
void keepOwnPlace(QWidget& window);

/// `frame` moved by the least distance that puts it wholly inside `area`, and no larger than `area`.
QRect fitInto(const QRect& frame, const QRect& area);

/// Moves the window so that its frame lies inside the work area it was last placed in, and makes a
/// window larger than that area as large as it (when the window cannot be that small, its controls
/// go into a scroll area first). Nothing for a window that keeps its own place, that was never placed,
/// or that is maximised or minimised.
void fitOnWorkArea(QWidget& window);

} // namespace desktop
