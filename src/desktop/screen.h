#pragma once
// The screen: its size and its density, from which desktop::Units converts between twips and pixels.
// Apart from the windows of the desktop, so that a window that only lays itself out asks for nothing
// more.

#include "basics.h"

namespace desktop {

class Screen {
public:
    virtual ~Screen() = default;

    /// Screen width and height in twips.
    virtual Size screenSize() = 0;

    /// Twips per screen pixel (15 at 96 dots per inch).
    virtual double twipsPerPixel() = 0;

    /// The part of the screen that windows may take, in screen pixels: the screen without the docks
    /// and panels of the desktop (a tray along an edge). The whole screen where the desktop tells of
    /// none.
    virtual Rect workArea() {
        const Size twips = screenSize();
        const double tpp = twipsPerPixel() > 0 ? twipsPerPixel() : 15.0;
        return Rect{0, 0, static_cast<int>(twips.width / tpp + 0.5),
                    static_cast<int>(twips.height / tpp + 0.5)};
    }
};

} // namespace desktop
