#pragma once
// The program's windows follow the logical resolution of the screen: on a screen of 192 dots per
// inch every window is twice as many screen pixels as at 96, and twips follow (desktop::Units). Qt
// scales by itself where the desktop sets a density (on X11 the Xft.dpi resource or a settings
// daemon); a display server that only announces its density in its screen's size (an X server started
// with -dpi, or set with xrandr --dpi) is followed here, by the scale factor Qt takes at its start.

#include <optional>

namespace desktop {

/// The scale for a screen of `dotsPerInch`, in quarter steps of 96 dots per inch (120 gives 1.25,
/// 192 gives 2, at most 4); none for a density that rounds to 1 or less (below 108), or an unknown one.
std::optional<double> scaleForDensity(double dotsPerInch);

/// Before the QApplication exists: when the display server announces a density that Qt would not
/// follow by itself, sets Qt's scale factor for it (QT_SCALE_FACTOR). Leaves Qt alone when the user
/// chose a scale (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, QT_ENABLE_HIGHDPI_SCALING,
/// QT_USE_PHYSICAL_DPI, QT_FONT_DPI), the desktop sets one, or Qt runs on another platform
/// (QT_QPA_PLATFORM other than xcb). Returns the scale it set.
std::optional<double> followDisplayDensity();

/// Once the QApplication exists: the scale factor that followDisplayDensity set (`followed`) is taken
/// out of the environment again (Qt has read it), so that the programs this one starts do not
/// inherit it.
void forgetDisplayDensity(const std::optional<double>& followed);

} // namespace desktop
