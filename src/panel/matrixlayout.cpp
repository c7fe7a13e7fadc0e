#include "matrixlayout.h"

#include "store/numbers.h"

#include <algorithm>
#include <cmath>

namespace panel {

namespace {

/// A strict integer field clamped into lo..hi; a text that is no number counts as 0.
int clampedField(const QString& text, int lo, int hi) {
    const std::optional<double> value = store::strictNumber(text);
    double v = value.value_or(0.0);
    if (!std::isfinite(v)) v = v > 0 ? hi : lo;
    v = std::clamp(v, static_cast<double>(lo), static_cast<double>(hi));
    return static_cast<int>(store::roundHalfEven(v));
}

} // namespace

MatrixSize matrixSize(const store::ProfileRecord& profile) {
    MatrixSize m;
    m.columns = clampedField(profile.columns, 1, store::kMatrixColumns);
    m.rows = clampedField(profile.rows, 1, store::kMatrixRows);
    m.buttonWidth = std::clamp<int>(profile.buttonWidth, 0, 9);
    return m;
}

int colourIndex(const QString& field) {
    return clampedField(field, 0, store::kPaletteSize - 1);
}

QColor paletteColour(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

QColor backColour(const store::ProfileStore& store, int p, int b) {
    return paletteColour(
        store.palette.at(static_cast<std::size_t>(colourIndex(store.button(p, b).backColorIndex))));
}

QColor letteringColour(const store::ProfileStore& store, int p, int b) {
    return paletteColour(
        store.palette.at(static_cast<std::size_t>(colourIndex(store.button(p, b).fontColorIndex))));
}

QString lettering(const store::ButtonRecord& button) {
    if (!button.caption.isEmpty() || (button.leftAssign.isEmpty() && button.rightAssign.isEmpty()))
        return button.caption;
    return QStringLiteral("?");
}

QString toolTipText(const store::ButtonRecord& button, bool show) {
    if (button.toolTip.isEmpty() || !show) return QString();
    return QLatin1Char(' ') + button.toolTip + QLatin1Char(' ');
}

double bottomOffsetTop(const store::ProfileRecord& profile, double screenHeight) {
    double offset = store::strictNumber(profile.windowBottomOffset).value_or(0.0);
    if (!std::isfinite(offset)) offset = 0.0;
    return screenHeight - offset;
}

FreshPlace freshPlace(const store::ProfileRecord& profile, double screenWidth, double screenHeight,
                      double windowWidth, double windowHeight) {
    FreshPlace place;
    place.top = bottomOffsetTop(profile, screenHeight);
    if (place.top > screenHeight - windowHeight) place.top = screenHeight - windowHeight;
    if (place.top < 0) place.top = 0;
    double left = store::leadingNumber(profile.windowLeft);
    if (!std::isfinite(left)) left = 0.0;
    if (left + windowWidth > screenWidth) left = screenWidth - windowWidth;
    place.left = left;
    return place;
}

QString hoverText(const store::ButtonRecord& button) {
    if (!button.toolTip.isEmpty()) return button.toolTip;
    if (button.leftAssign.isEmpty()) return QString();
    return (button.leftAssign + QStringLiteral(" / ") + button.rightAssign).left(100);
}

} // namespace panel
