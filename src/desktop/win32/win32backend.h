#pragma once
// The Windows operating-system back end: SendInput for keys and the mouse, GetAsyncKeyState for key
// state, the window manager functions of user32 for windows. Its events arrive with the thread's
// own messages, so it keeps no connection and needs no wake-up. Window ids are HWND values.

#include "desktop/os.h"

#include <string>
#include <vector>

namespace desktop::win32 {

class Win32Backend final : public os::Backend {
public:
    Win32Backend();

    /// Executes the key actions: a character that the keyboard layout of the foreground window has
    /// on a key is typed on that key (with the Shift, Control and Alt its level needs, and the
    /// modifiers the notation holds); every other character is sent as a Unicode character event.
    /// With `wait`, returns once the foreground window's thread answers messages again after the
    /// events were queued (at most one second).
    void type(const std::vector<keys::KeyAction>& actions, bool wait) override;
    void postKey(int virtualKey, int scanCode, bool extended, bool down) override;
    /// The scan code of the key on the foreground window's keyboard layout.
    int keyToScanCode(int virtualKey) override;
    /// The character the key types without modifiers on the foreground window's layout (letters in
    /// lower case; Enter 13, Tab 9, Backspace 8, Escape 27), 0 when none.
    int keyToChar(int virtualKey) override;
    /// GetAsyncKeyState: down now, or pressed since the last call for that code. The mouse buttons
    /// are the logical ones, also when the user swapped them.
    bool isKeyDown(int virtualKey) override;

    void pointerPosition(int& x, int& y) override;
    void setPointerPosition(int x, int y) override;
    /// The logical button (1 left, 2 right) at the current pointer position.
    void postMouse(int button, bool down) override;

    os::WindowId foregroundWindow() override;
    std::string windowTitle(os::WindowId window) override;
    /// The visible top-level windows (cloaked ones left out), bottom first.
    std::vector<os::ClientWindow> clientWindows() override;
    /// Restores a minimised window and brings it to the front: SetForegroundWindow, then the same
    /// with this thread's input attached to the foreground window's thread, then with an Alt key
    /// held (the system lets the program that had the last input move the foreground). Each step
    /// is confirmed by polling GetForegroundWindow; false when the window is not in front at the
    /// end of the timeout.
    bool activateWindow(os::WindowId window, int timeoutMs) override;
    /// Maximised (or minimised from maximised) and the frame's left and top: where it stands when it
    /// is normal, else the left and top of its normal place, in screen pixels.
    os::WindowPlacement windowPlacement(os::WindowId window) override;
    /// HWND_TOPMOST or HWND_NOTOPMOST, without moving, sizing or activating the window.
    void setAbove(os::WindowId window, bool above) override;

    void processEvents() override {}
    /// The PC scan codes 2..11 (without the extended bit) are the digit row 1..0.
    int virtualKeyOfKey(unsigned nativeScanCode, unsigned nativeVirtualKey) override;
    void screenPixels(int& width, int& height) override;
};

} // namespace desktop::win32
