#include "win32backend.h"

#include "desktop/keys/virtualkeys.h"
#include "win32api.h"
#include "wintext.h"

#include <dwmapi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace desktop::win32 {

namespace {

using Clock = std::chrono::steady_clock;

HWND toHwnd(os::WindowId id) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id));
}

os::WindowId toId(HWND window) {
    return static_cast<os::WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

HWND existingWindow(os::WindowId id) {
    HWND window = toHwnd(id);
    if (!window || !IsWindow(window)) throw os::OsFailure("The window no longer exists.");
    return window;
}

/// Runs the messages other threads send to this one (activation changes are announced that way)
/// without taking any posted message from the queue, and waits up to `ms` for more.
void serveSentMessages(DWORD ms) {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

/// Polls until `window` is the foreground window or `until` has passed.
bool waitForeground(HWND window, Clock::time_point until) {
    for (;;) {
        if (GetForegroundWindow() == window) return true;
        const auto now = Clock::now();
        if (now >= until) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
        serveSentMessages(static_cast<DWORD>(std::clamp<long long>(left, 1, 5)));
    }
}

bool cloaked(HWND window) {
    DWORD value = 0;
    return SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_CLOAKED, &value, sizeof value)) && value != 0;
}

void sendAlt(bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(keys::VK_MENU);
    input.ki.wScan = static_cast<WORD>(keys::pcScanCode(keys::VK_MENU));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof(INPUT));
}

} // namespace

Win32Backend::Win32Backend() = default;

// ----------------------------------------------------------------------------------------- windows

os::WindowId Win32Backend::foregroundWindow() {
    return toId(GetForegroundWindow());
}

std::string Win32Backend::windowTitle(os::WindowId id) {
    HWND window = toHwnd(id);
    if (!window || !IsWindow(window)) return {};
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, title.data(), length + 1);
    title.resize(static_cast<std::size_t>(std::max(got, 0)));
    return toUtf8(title);
}

std::vector<os::ClientWindow> Win32Backend::clientWindows() {
    std::vector<HWND> topFirst;
    EnumWindows(
        [](HWND window, LPARAM collected) -> BOOL {
            if (IsWindowVisible(window) && !cloaked(window))
                reinterpret_cast<std::vector<HWND>*>(collected)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&topFirst));
    std::vector<os::ClientWindow> windows;
    windows.reserve(topFirst.size());
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it)
        windows.push_back({toId(*it), windowTitle(toId(*it))});
    return windows;
}

bool Win32Backend::activateWindow(os::WindowId id, int timeoutMs) {
    HWND window = toHwnd(id);
    if (!window || !IsWindow(window)) return false;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::milliseconds(std::max(timeoutMs, 0));
    // Each step gets a share of the time before the next one is tried; the last one the rest.
    const auto stepTime = std::chrono::milliseconds(std::clamp(timeoutMs / 4, 10, 100));

    const DWORD ownThread = GetCurrentThreadId();
    const DWORD windowThread = GetWindowThreadProcessId(window, nullptr);
    if (IsIconic(window)) {
        // Asynchronous for another thread's window: a hung program cannot stop this one.
        if (windowThread == ownThread)
            ShowWindow(window, SW_RESTORE);
        else
            ShowWindowAsync(window, SW_RESTORE);
    }
    if (GetForegroundWindow() == window && !IsIconic(window)) return true;

    // 1. Allowed when this program is in front or had the last input (a click on the panel).
    SetForegroundWindow(window);
    if (waitForeground(window, std::min(deadline, Clock::now() + stepTime))) return true;

    // 2. With this thread's input attached to the foreground window's thread, the foreground
    //    thread's rights are this thread's.
    {
        HWND foreground = GetForegroundWindow();
        const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
        const bool attached = foregroundThread && foregroundThread != ownThread &&
                              AttachThreadInput(ownThread, foregroundThread, TRUE);
        const bool attachedToWindow = windowThread != ownThread && windowThread != foregroundThread &&
                                      AttachThreadInput(ownThread, windowThread, TRUE);
        BringWindowToTop(window);
        SetForegroundWindow(window);
        if (attachedToWindow) AttachThreadInput(ownThread, windowThread, FALSE);
        if (attached) AttachThreadInput(ownThread, foregroundThread, FALSE);
    }
    if (waitForeground(window, std::min(deadline, Clock::now() + stepTime))) return true;

    // 3. An Alt key event makes this program the one with the last input. Its release goes to the
    //    new foreground window, which has not seen the press: no window opens its menu.
    sendAlt(true);
    SetForegroundWindow(window);
    sendAlt(false);
    return waitForeground(window, deadline);
}

os::WindowPlacement Win32Backend::windowPlacement(os::WindowId id) {
    HWND window = existingWindow(id);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement)) throw os::OsFailure("The window's place cannot be read.");
    os::WindowPlacement result;
    result.maximised = placement.showCmd == SW_SHOWMAXIMIZED || IsZoomed(window) ||
                       (IsIconic(window) && (placement.flags & WPF_RESTORETOMAXIMIZED));
    RECT frame{};
    if (!IsIconic(window) && !result.maximised && GetWindowRect(window, &frame)) {
        result.left = frame.left;
        result.top = frame.top;
        return result;
    }
    // The normal place is given in work-area coordinates, except for tool windows.
    result.left = placement.rcNormalPosition.left;
    result.top = placement.rcNormalPosition.top;
    if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoW(MonitorFromRect(&placement.rcNormalPosition, MONITOR_DEFAULTTONEAREST),
                            &monitor)) {
            result.left += monitor.rcWork.left - monitor.rcMonitor.left;
            result.top += monitor.rcWork.top - monitor.rcMonitor.top;
        }
    }
    return result;
}

void Win32Backend::setAbove(os::WindowId id, bool above) {
    HWND window = existingWindow(id);
    if (!SetWindowPos(window, above ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                      SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE))
        throw os::OsFailure("The window could not be moved in the stacking order.");
}

// ------------------------------------------------------------------------------- pointer, screen

void Win32Backend::pointerPosition(int& x, int& y) {
    POINT point{};
    if (!GetCursorPos(&point)) throw os::OsFailure("The pointer position cannot be read.");
    x = point.x;
    y = point.y;
}

void Win32Backend::setPointerPosition(int x, int y) {
    if (!SetCursorPos(x, y)) throw os::OsFailure("The pointer cannot be moved.");
}

void Win32Backend::postMouse(int button, bool down) {
    if (button != 1 && button != 2)
        throw os::OsFailure("Unknown mouse button " + std::to_string(button) + ".");
    // SendInput names the physical buttons; with swapped buttons the logical left one is the right.
    const bool left = (button == 1) != (GetSystemMetrics(SM_SWAPBUTTON) != 0);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = left ? (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP)
                            : (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP);
    if (SendInput(1, &input, sizeof(INPUT)) != 1)
        throw os::OsFailure("Windows did not take the mouse event (error " + std::to_string(GetLastError()) +
                            ").");
}

void Win32Backend::screenPixels(int& width, int& height) {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
}

int Win32Backend::virtualKeyOfKey(unsigned nativeScanCode, unsigned nativeVirtualKey) {
    // The key event carries the layout's own code.
    if (nativeVirtualKey > 0 && nativeVirtualKey < 255) return static_cast<int>(nativeVirtualKey);
    // Scan code 2 is the key "1", 10 the key "9", 11 the key "0".
    if (nativeScanCode < 2 || nativeScanCode > 11) return 0;
    return nativeScanCode == 11 ? keys::VK_0 : keys::VK_0 + static_cast<int>(nativeScanCode) - 1;
}

} // namespace desktop::win32

namespace desktop::os {

std::unique_ptr<Backend> createBackend(const std::string& display) {
    (void)display; // Windows has one desktop per session: there is nothing to name.
    return std::make_unique<win32::Win32Backend>();
}

} // namespace desktop::os
