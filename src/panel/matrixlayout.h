#pragma once
// The rules of the button matrix, without widgets: the geometry of a profile in twips, the lettering,
// tool tip and colours of a button, and where a freshly laid-out panel goes on the screen.
//
// Profile and button fields are text. A field from a hand-edited or foreign file that lies outside its
// range is read as the nearest value in range (a text that is no number at all counts as 0 first);
// the stored text itself is never changed here.

#include "store/model.h"

#include <QColor>
#include <QString>

namespace panel {

/// Screen twips of one button's design cell and the panel's pitches.
inline constexpr int kButtonBaseWidth = 375; // twips, plus 60 per step of buttonWidth
inline constexpr int kButtonHeight = 255;    // twips
inline constexpr int kRowPitch = 240;        // twips
inline constexpr int kColumnBasePitch = 360; // twips, plus 60 per step of buttonWidth
inline constexpr int kWidthStep = 60;        // twips per step of buttonWidth

/// The borderless panel's caption; the tracking never tests titles that begin with it.
inline constexpr const char* kBorderlessCaption = "Plinkerpad NoBorderStyle";

/// The matrix of one profile, every value inside its range.
struct MatrixSize {
    int columns = 1;     // 1..25
    int rows = 1;        // 1..10
    int buttonWidth = 0; // 0..9

    friend bool operator==(const MatrixSize&, const MatrixSize&) = default;
};

/// Reads columns, rows and buttonWidth of a profile, each clamped into its range.
MatrixSize matrixSize(const store::ProfileRecord& profile);

/// Column pitch P = 360 + 60 * bw.
inline int columnPitch(int buttonWidth) {
    return kColumnBasePitch + kWidthStep * buttonWidth;
}
/// Button width 375 + 60 * bw (neighbours overlap by 15 twips).
inline int buttonWidthTwips(int buttonWidth) {
    return kButtonBaseWidth + kWidthStep * buttonWidth;
}
/// Client width C * 375 + C * bw * 60 - C * 15 (= C * P).
inline int clientWidthTwips(const MatrixSize& m) {
    return m.columns * 375 + m.columns * m.buttonWidth * 60 - m.columns * 15;
}
/// Client height R * 255 - R * 14 (= R * 241).
inline int clientHeightTwips(const MatrixSize& m) {
    return m.rows * 255 - m.rows * 14;
}

/// Whether MakeMatrix lays out button i for this matrix: row <= R + 1 and column <= C + 1.
inline bool isLaidOut(int index, const MatrixSize& m) {
    return index / store::kMatrixColumns <= m.rows + 1 && index % store::kMatrixColumns <= m.columns + 1;
}

/// A colour index field ("0".."15"), strict nearest integer, clamped into 0..15; no number gives 0.
int colourIndex(const QString& field);

/// A Palette entry (blue * 65536 + green * 256 + red) as a colour.
QColor paletteColour(std::int32_t value);

/// The colours of button `b` of profile `p`.
QColor backColour(const store::ProfileStore& store, int p, int b);
QColor letteringColour(const store::ProfileStore& store, int p, int b);

/// The lettering: the caption when it is not empty or when both assigns are empty; otherwise "?".
QString lettering(const store::ButtonRecord& button);

/// The yellow tool tip of a button: " " + toolTip + " " when the tool tip is not empty and `show`;
/// otherwise empty (no tool tip).
QString toolTipText(const store::ButtonRecord& button, bool show);

/// Where MakeMatrix puts a panel that has no remembered place.
struct FreshPlace {
    double top = 0;  // twips
    double left = 0; // twips
};

/// top = screen height - windowBottomOffset, then lowered so that the window fits above the screen's
/// bottom and raised to 0 at least; left = windowLeft, moved left when the window would reach past
/// the right edge (it may become negative, it is not raised to 0). Sizes are the window's outer size.
FreshPlace freshPlace(const store::ProfileRecord& profile, double screenWidth, double screenHeight,
                      double windowWidth, double windowHeight);

/// top = screen height - windowBottomOffset (no clamping); a field that is no number counts as 0.
double bottomOffsetTop(const store::ProfileRecord& profile, double screenHeight);

/// Hover text of a button for the title line, or empty when the button has none to show: the tool tip
/// when it is not empty; otherwise, when the left assign is not empty, the first 100 characters of
/// leftAssign + " / " + rightAssign. (A button with only a right assign has no hover text.)
QString hoverText(const store::ButtonRecord& button);

} // namespace panel
