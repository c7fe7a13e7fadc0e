#include "nullbackend.h"

#include "desktop/keys/virtualkeys.h"

namespace desktop {

namespace {
[[noreturn]] void noDisplay(const char* what) {
    throw os::OsFailure(std::string(what) + " cannot be sent: no X11 display is connected.");
}
} // namespace

void NullBackend::type(const std::vector<keys::KeyAction>& actions, bool) {
    if (!actions.empty()) noDisplay("Keys");
}

void NullBackend::postKey(int, int, bool, bool) {
    noDisplay("Keys");
}

int NullBackend::keyToScanCode(int virtualKey) {
    return keys::pcScanCode(virtualKey);
}

int NullBackend::keyToChar(int virtualKey) {
    return static_cast<int>(keys::usKeyCharacter(virtualKey));
}

void NullBackend::pointerPosition(int& x, int& y) {
    x = m_x;
    y = m_y;
}

void NullBackend::setPointerPosition(int x, int y) {
    m_x = x;
    m_y = y;
}

void NullBackend::postMouse(int, bool) {
    noDisplay("Mouse clicks");
}

void NullBackend::screenPixels(int& width, int& height) {
    width = 0;
    height = 0;
}

} // namespace desktop
