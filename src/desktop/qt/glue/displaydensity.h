#pragma once
// What the display server says of its density, read before the toolkit has connected to it. The
// implementation is chosen in CMake beside the toolkit glue: x11density.cpp for X11, nulldensity.cpp
// where the toolkit follows the system's density by itself.

namespace desktop {

struct AnnouncedDensity {
    /// The dots per inch of the server's screen (on X11 its size in pixels and millimetres, which
    /// `Xvfb -dpi`, `Xorg -dpi` and `xrandr --dpi` set); 0 when it tells none.
    double dotsPerInch = 0;
    /// The desktop sets a density the toolkit follows by itself (on X11 the Xft.dpi resource or a
    /// settings daemon, XSETTINGS).
    bool desktopSetsDensity = false;
};

/// Asks the display server named by the environment; nothing when there is none to ask.
AnnouncedDensity announcedDensity();

} // namespace desktop
