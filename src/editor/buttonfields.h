#pragma once
// The six string fields of a button by index, and the colours of the Palette, as the Keys editor
// and its tools use them.

#include "editormemory.h"

#include "store/model.h"

#include <QColor>

namespace editor {

/// Field k (0..5) of a button: 0 caption, 1 toolTip, 2 leftAssign, 3 rightAssign, 4 backColorIndex,
/// 5 fontColorIndex.
QString& field(store::ButtonRecord& button, int k);
const QString& field(const store::ButtonRecord& button, int k);

ButtonFields fieldsOf(const store::ButtonRecord& button);
void setFields(store::ButtonRecord& button, const ButtonFields& fields);

/// A colour index field ("0".."15") as a number: the nearest integer, clamped into 0..15; a text
/// that is no number counts as 0.
int colourIndexOf(const QString& field);

/// A Palette entry (blue * 65536 + green * 256 + red) as a colour.
QColor paletteColour(std::int32_t value);
/// The Palette colour of index 0..15 (clamped).
QColor paletteColour(const store::Palette& palette, int index);

} // namespace editor
