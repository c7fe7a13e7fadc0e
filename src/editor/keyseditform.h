#pragma once
// The Keys Edit window's controls as a table (keysEditForm) and the numbers of its layout, in twips.
// The places count from the window's outer size, its frame included, as the window rules do: the
// list, the assign box and the rows below them follow the window's size; everything else keeps its
// design place (left column 120, tool column 2400, assign column 3240) wherever its text fits.
//
// The rows stand in the order the screen reads, which is the Tab order: the name and tool tip, the
// colour rows, the command list, the tools down their column, the assign box and what is under it,
// and last the size and place buttons at the top right.

#include "desktop/widgets/form.h"

#include <QColor>

#include <vector>

class QWidget;

namespace editor::keysedit {

// The window rules count the outer size; the frame is taken as a sizeable window's usual one, so
// that the layout is the same under every window manager.
inline constexpr double kFrameWidth = 120;  // the left and right borders
inline constexpr double kFrameHeight = 420; // the title bar and the borders

inline constexpr double kDesignWidth = 8700; // outer
inline constexpr double kDesignHeight = 6600;
inline constexpr double kMinWidth = 6735;
inline constexpr double kMinHeight = 5145;

/// The recorder's strip: Container(0) at its design width cuts off its Delay button, which shows
/// only while the strip is widened for recording.
inline constexpr double kContainerWidth = 1215;
inline constexpr double kRecordingWidth = 2310;
inline constexpr double kContainerHeight = 375;

/// The window's font: the toolkit's in this size.
inline constexpr double kFontPoints = 8.0;

inline const QColor kHintColour(255, 0, 0);
inline const QColor kSideColour(128, 0, 0);

/// The window's controls.
std::vector<desktop::Control> keysEditForm();

/// A control's text colour (its caption, a text box's text and a button's caption alike).
void setTextColour(QWidget& widget, const QColor& colour);
/// A control's own background colour.
void setBackColour(QWidget& widget, const QColor& colour);

} // namespace editor::keysedit
