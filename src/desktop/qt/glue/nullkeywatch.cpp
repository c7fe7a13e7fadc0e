// The key press watch where the toolkit's own events cannot be read: it sees nothing, and the key
// events of the widgets are all there is.

#include "desktop/keywatch.h"

namespace desktop {

struct KeyPressWatch::Impl {};

KeyPressWatch::KeyPressWatch(std::function<bool(const NativeKeyPress&)> handler)
    : m_impl(std::make_unique<Impl>()) {
    (void)handler;
}

KeyPressWatch::~KeyPressWatch() = default;

bool KeyPressWatch::watching() const {
    return false;
}

} // namespace desktop
