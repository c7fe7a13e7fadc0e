#pragma once
// The windows of the desktop: which one is in front, their titles, bringing one to the front, and
// where a window stands.

#include "basics.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace desktop {

/// Result of windowPlacement.
struct Placement {
    bool maximised = false; // the window is maximised now (and restores to maximised)
    int left = 0;           // left and top of the frame of the normal rectangle, in pixels
    int top = 0;
};

class Windows {
public:
    virtual ~Windows() = default;

    /// The foreground (active) top-level window, 0 when none. Cheap: answered from state the back
    /// end keeps current, so it can be called twenty times a second.
    virtual WindowId foregroundWindow() = 0;

    /// Calls `changed` on the program's thread whenever the foreground window has changed, as soon as
    /// the desktop learns of it (a click on the panel right after another window came to the front
    /// must find that window, however soon it comes); an empty function stops the calls. The
    /// default never calls: callers poll foregroundWindow.
    virtual void setForegroundListener(std::function<void()> changed) { (void)changed; }

    /// The window's title, at most 127 characters; empty for 0 or on failure.
    virtual QString windowTitle(WindowId window) = 0;

    /// A number that changes whenever the foreground window's title may have changed: a back end that
    /// watches the active window's title (PropertyNotify of _NET_WM_NAME / WM_NAME) changes it on each
    /// such event and on every change of the foreground window. A caller that polls may keep the title
    /// it read for a window while this number stays the same. The default gives a new number on every
    /// call, so such callers read the title afresh each time.
    virtual std::uint64_t titleSerial() { return ++m_titleSerialFallback; }

    /// Brings to the front the window whose title equals `title`, else the first whose title begins
    /// with it, and waits briefly until it is really active. Throws when no window matches (also for
    /// an empty title) or the window does not become active.
    virtual void activateApp(const QString& title) = 0;

    /// Maximised flag and the frame's left and top of a window.
    virtual Placement windowPlacement(WindowId window) = 0;

    /// Where one of the program's own windows really stands (frame top-left, screen pixels), asked of
    /// the display server; none when the desktop cannot tell. The toolkit's own idea of a window that
    /// has just been mapped can be wrong for a while.
    virtual std::optional<Point> windowPosition(WindowId window) {
        (void)window;
        return std::nullopt;
    }

private:
    std::uint64_t m_titleSerialFallback = 0;
};

} // namespace desktop
