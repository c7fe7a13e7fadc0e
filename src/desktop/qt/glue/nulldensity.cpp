// The display density where the toolkit follows the system's own setting (Windows).
#include "displaydensity.h"

namespace desktop {

AnnouncedDensity announcedDensity() {
    return AnnouncedDensity{0, true};
}

} // namespace desktop
