#pragma once
// Units: the one conversion between the program's three kinds of length. Places and sizes of windows
// are kept in twips (1/1440 inch) as the data files hold them; widgets are laid out in Qt's logical
// pixels; the desktop's pointer, mouse and window-placing operations count screen (device) pixels.
//
// Twips follow the logical resolution: a logical pixel holds 1440 / logical dpi twips (15 at 96 dpi),
// so a window keeps its logical size whatever the device pixel ratio, and on a screen of 192 dpi it
// is twice as many screen pixels as on one of 96 dpi. Every window converts through here.

#include "screen.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace desktop {

class Units {
public:
    explicit Units(Screen& screen) : m_screen(screen) {}

    /// Screen pixels per logical pixel (Qt's device pixel ratio of the primary screen; 1 without one).
    static double devicePixelRatio();
    /// Twips per screen pixel as the desktop tells it (15 at 96 dpi, 15 should it fail to tell).
    double twipsPerScreenPixel() const;
    /// Twips per logical pixel.
    double twipsPerPixel() const { return twipsPerScreenPixel() * devicePixelRatio(); }

    /// Twips as logical pixels (nearest whole pixel) and back.
    int toPixels(double twips) const;
    double toTwips(double pixels) const { return pixels * twipsPerPixel(); }
    /// A length from `from` to `from + length` twips as logical pixels: the difference of the rounded
    /// ends, so that neighbouring controls meet without gaps.
    int spanPixels(double from, double length) const { return toPixels(from + length) - toPixels(from); }
    QSize toPixels(double widthTwips, double heightTwips) const {
        return QSize(toPixels(widthTwips), toPixels(heightTwips));
    }

    /// Twips as screen pixels and back.
    int toScreenPixels(double twips) const;
    double screenPixelsToTwips(double pixels) const { return pixels * twipsPerScreenPixel(); }

    /// The width of a line one pixel wide at 96 dpi (15 twips), in whole screen pixels, at least one.
    int lineScreenPixels() const;

    /// The screen in twips; 1024 x 768 pixels at 96 dpi should the desktop fail to tell.
    Size screenTwips() const;
    /// The screen in logical pixels.
    QSize screenPixels() const;

    /// A rectangle in logical pixels as screen pixels, and back.
    static QRect toScreen(const QRect& logical);
    static QRect toLogical(const QRect& screen);

    /// `size` (logical pixels) centred on the screen, its left and top raised to 0 where it is larger.
    QRect centredOnScreen(const QSize& size) const;

private:
    Screen& m_screen;
};

} // namespace desktop
