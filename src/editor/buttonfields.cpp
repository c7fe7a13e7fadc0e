#include "buttonfields.h"

#include "store/numbers.h"

#include <algorithm>

namespace editor {

QString& field(store::ButtonRecord& button, int k) {
    switch (k) {
    case 0:
        return button.caption;
    case 1:
        return button.toolTip;
    case 2:
        return button.leftAssign;
    case 3:
        return button.rightAssign;
    case 4:
        return button.backColorIndex;
    default:
        return button.fontColorIndex;
    }
}

const QString& field(const store::ButtonRecord& button, int k) {
    return field(const_cast<store::ButtonRecord&>(button), k);
}

ButtonFields fieldsOf(const store::ButtonRecord& button) {
    ButtonFields fields;
    for (int k = 0; k < kFieldCount; ++k)
        fields.at(static_cast<std::size_t>(k)) = field(button, k);
    return fields;
}

void setFields(store::ButtonRecord& button, const ButtonFields& fields) {
    for (int k = 0; k < kFieldCount; ++k)
        field(button, k) = fields.at(static_cast<std::size_t>(k));
}

int colourIndexOf(const QString& text) {
    const std::optional<int> value = store::strictNearestInt(text);
    return std::clamp(value.value_or(0), 0, store::kPaletteSize - 1);
}

QColor paletteColour(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

QColor paletteColour(const store::Palette& palette, int index) {
    return paletteColour(palette.at(static_cast<std::size_t>(std::clamp(index, 0, store::kPaletteSize - 1))));
}

std::int16_t rectValue(double twips) {
    return static_cast<std::int16_t>(std::clamp(twips, -32768.0, 32767.0));
}

} // namespace editor
