#pragma once
// The store the panel tests of every level start from: ten small profiles at one place.

#include "store/model.h"

#include <QString>

namespace testing {

/// Names the ten profiles "Profile 1" .. "Profile 10" and makes each 5 x 2 buttons, its window's
/// left edge `left` twips from the screen's left and its top `bottomOffset` twips above the
/// screen's bottom (written as Profiles.dat holds them, with a leading space).
inline void makeTenSmallProfiles(store::ProfileStore& store, const QString& left = QStringLiteral(" 6000"),
                                 const QString& bottomOffset = QStringLiteral(" 4500")) {
    for (int p = 0; p < store::kProfileCount; ++p) {
        store::ProfileRecord& r = store.profile(p);
        r.name = QStringLiteral("Profile %1").arg(p + 1);
        r.columns = QStringLiteral("5");
        r.rows = QStringLiteral("2");
        r.windowBottomOffset = bottomOffset;
        r.windowLeft = left;
    }
}

/// Every button of every profile grey (palette entry 1) with black lettering (entry 15).
inline void makeButtonsGrey(store::ProfileStore& store) {
    for (int p = 0; p < store::kProfileCount; ++p)
        for (int b = 0; b < store::kButtonCount; ++b) {
            store.button(p, b).backColorIndex = QStringLiteral("1");
            store.button(p, b).fontColorIndex = QStringLiteral("15");
        }
}

} // namespace testing
