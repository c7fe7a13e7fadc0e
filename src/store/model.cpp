#include "model.h"

namespace store {

namespace {
constexpr std::int32_t rgb(int r, int g, int b) { return b * 65536 + g * 256 + r; }
} // namespace

FontRecord normalFont() { return FontRecord{QStringLiteral("MS Sans Serif"), 8, false, false}; }

Palette defaultPalette() {
    return Palette{rgb(255, 255, 255), rgb(192, 192, 192), rgb(128, 128, 128), rgb(255, 0, 0),
                   rgb(192, 0, 0),     rgb(255, 255, 0),   rgb(0, 255, 0),     rgb(0, 128, 0),
                   rgb(0, 192, 192),   rgb(0, 0, 255),     rgb(255, 192, 128), rgb(255, 128, 255),
                   rgb(192, 0, 192),   rgb(255, 128, 128), rgb(128, 64, 0),    rgb(0, 0, 0)};
}

const std::array<QString, 16>& weekdayNames() {
    static const std::array<QString, 16> names{
        QString(),           QStringLiteral("Sunday"),   QStringLiteral("Monday"),
        QStringLiteral("Tuesday"), QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
        QStringLiteral("Friday"),  QStringLiteral("Saturday"),  QString(),
        QStringLiteral("Sonntag"), QStringLiteral("Montag"),    QStringLiteral("Dienstag"),
        QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
        QStringLiteral("Sonnabend")};
    return names;
}

const std::array<QString, 26>& monthNames() {
    static const std::array<QString, 26> names{
        QString(),
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"), QStringLiteral("July"),
        QStringLiteral("August"), QStringLiteral("September"), QStringLiteral("October"),
        QStringLiteral("November"), QStringLiteral("December"),
        QString(),
        QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"),
        QStringLiteral("April"), QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli"),
        QStringLiteral("August"), QStringLiteral("September"), QStringLiteral("Oktober"),
        QStringLiteral("November"), QStringLiteral("Dezember")};
    return names;
}

} // namespace store
