// The display check where the program's windows need no display server of their own (Windows).
#include "desktop/displaycheck.h"

namespace desktop {

std::optional<std::string> unusableDisplay(const std::string&) {
    return std::nullopt;
}

} // namespace desktop
