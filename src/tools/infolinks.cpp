#include "infolinks.h"

namespace tools {

InfoLinks programInfoLinks() {
    // PLACEHOLDERS until the project has real addresses (example.org is reserved for examples).
    return InfoLinks{
        QStringLiteral("plinkerpad@example.org"),
        QStringLiteral("https://example.org/plinkerpad"),
        QStringLiteral("https://example.org/plinkerpad/download"),
    };
}

} // namespace tools
