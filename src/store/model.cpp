#include "model.h"

namespace store {

namespace {
constexpr std::int32_t rgb(int r, int g, int b) {
    return b * 65536 + g * 256 + r;
}
} // namespace

FontRecord normalFont() {
    return FontRecord{QStringLiteral("MS Sans Serif"), 8, false, false};
}

Palette defaultPalette() {
    return Palette{rgb(255, 255, 255), rgb(192, 192, 192), rgb(128, 128, 128), rgb(255, 0, 0),
                   rgb(192, 0, 0),     rgb(255, 255, 0),   rgb(0, 255, 0),     rgb(0, 128, 0),
                   rgb(0, 192, 192),   rgb(0, 0, 255),     rgb(255, 192, 128), rgb(255, 128, 255),
                   rgb(192, 0, 192),   rgb(255, 128, 128), rgb(128, 64, 0),    rgb(0, 0, 0)};
}

void clearProfile(ProfileStore& store, int p) {
    for (ButtonRecord& b : store.buttons.at(static_cast<std::size_t>(p)))
        b = ButtonRecord{QString(), QString(),           QString(),
                         QString(), QStringLiteral("0"), QStringLiteral("15")};
    store.button(p, 0) =
        ButtonRecord{QStringLiteral("Opt"),
                     QStringLiteral("Left mouse button : view popmenu * Right : switch border on/off"),
                     QStringLiteral("{/ME.POP.OPTION}"),
                     QStringLiteral("{/ME.BORDER.SWITCH}"),
                     QStringLiteral("12"),
                     QStringLiteral("0")};
    ProfileRecord& profile = store.profile(p);
    profile.name = QStringLiteral("#%1 - free").arg(p + 1);
    profile.columns = QStringLiteral("25");
    profile.rows = QStringLiteral("10");
    profile.isDefault = QStringLiteral("0");
    profile.windowBottomOffset = QStringLiteral("0");
    profile.windowLeft = QStringLiteral("0");
}

ProfileStore shippedStore() {
    ProfileStore store;
    store.savedFont = normalFont();
    store.activeFont = normalFont();
    for (int p = 0; p < kProfileCount; ++p)
        clearProfile(store, p);
    return store;
}

const std::array<QString, 16>& weekdayNames() {
    static const std::array<QString, 16> names{QString(),
                                               QStringLiteral("Sunday"),
                                               QStringLiteral("Monday"),
                                               QStringLiteral("Tuesday"),
                                               QStringLiteral("Wednesday"),
                                               QStringLiteral("Thursday"),
                                               QStringLiteral("Friday"),
                                               QStringLiteral("Saturday"),
                                               QString(),
                                               QStringLiteral("Sonntag"),
                                               QStringLiteral("Montag"),
                                               QStringLiteral("Dienstag"),
                                               QStringLiteral("Mittwoch"),
                                               QStringLiteral("Donnerstag"),
                                               QStringLiteral("Freitag"),
                                               QStringLiteral("Sonnabend")};
    return names;
}

const std::array<QString, 26>& monthNames() {
    static const std::array<QString, 26> names{QString(),
                                               QStringLiteral("January"),
                                               QStringLiteral("February"),
                                               QStringLiteral("March"),
                                               QStringLiteral("April"),
                                               QStringLiteral("May"),
                                               QStringLiteral("June"),
                                               QStringLiteral("July"),
                                               QStringLiteral("August"),
                                               QStringLiteral("September"),
                                               QStringLiteral("October"),
                                               QStringLiteral("November"),
                                               QStringLiteral("December"),
                                               QString(),
                                               QStringLiteral("Januar"),
                                               QStringLiteral("Februar"),
                                               QStringLiteral("März"),
                                               QStringLiteral("April"),
                                               QStringLiteral("Mai"),
                                               QStringLiteral("Juni"),
                                               QStringLiteral("Juli"),
                                               QStringLiteral("August"),
                                               QStringLiteral("September"),
                                               QStringLiteral("Oktober"),
                                               QStringLiteral("November"),
                                               QStringLiteral("Dezember")};
    return names;
}

} // namespace store
