#pragma once
// The back end used where no display server can be reached (QT_QPA_PLATFORM=offscreen, a lost
// display): typing and clicking fail with a description, queries answer "nothing", so the runtime
// services of QtDesktop keep working.

#include "desktop/os.h"

namespace desktop {

class NullBackend : public os::Backend {
public:
    void type(const std::vector<keys::KeyAction>& actions, bool wait) override;
    void postKey(int virtualKey, int scanCode, bool extended, bool down) override;
    int keyToScanCode(int virtualKey) override;
    int keyToChar(int virtualKey) override;
    bool isKeyDown(int) override { return false; }
    void pointerPosition(int& x, int& y) override;
    void setPointerPosition(int x, int y) override;
    void postMouse(int button, bool down) override;
    os::WindowId foregroundWindow() override { return 0; }
    std::string windowTitle(os::WindowId) override { return {}; }
    std::vector<os::ClientWindow> clientWindows() override { return {}; }
    bool activateWindow(os::WindowId, int) override { return false; }
    os::WindowPlacement windowPlacement(os::WindowId) override { return {}; }
    void setAbove(os::WindowId, bool) override {}
    void processEvents() override {}
    void screenPixels(int& width, int& height) override;

private:
    int m_x = 0;
    int m_y = 0;
};

} // namespace desktop
