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
};

} // namespace desktop
