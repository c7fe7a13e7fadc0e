// A build without libwayland-client: no compositor is ever reached, so the X11 back end is used.
#include "session.h"

namespace desktop::wayland {

CompositorOffer probeCompositor() {
    return {};
}

std::unique_ptr<os::Backend> createBackend(std::unique_ptr<os::Backend>&) {
    throw os::OsFailure("This build of Plinkerpad has no Wayland back end.");
}

} // namespace desktop::wayland
