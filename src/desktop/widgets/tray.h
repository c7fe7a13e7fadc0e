#pragma once
// The program's icon in the desktop's notification area (the tray).

#include <QString>

#include <functional>

class QIcon;

namespace desktop {

/// What the user did to the tray icon, as the panel's handling knows it.
enum class TrayEvent {
    LeftDoubleClick, // a double click with the left button (or the one activation a host offers)
    RightButtonDown, // the right button pressed: the icon's menu is wanted
};

class Tray {
public:
    virtual ~Tray() = default;

    /// Whether a notification area (tray host) exists.
    virtual bool trayAvailable() = 0;

    /// Adds or replaces the tray icon (tip of at most 63 characters). What the user does to it reaches
    /// `onEvent`, from the event loop after the icon's own mouse event.
    virtual void addTrayIcon(const QIcon& icon, const QString& tip,
                             std::function<void(TrayEvent)> onEvent) = 0;
    /// Removes the tray icon; `onEvent` is not called any more.
    virtual void removeTrayIcon() = 0;
    /// Shows a message beside the tray icon (a balloon or a notification, as the desktop shows them)
    /// that goes by itself. Needs the icon.
    virtual void showTrayMessage(const QString& title, const QString& text) = 0;
};

} // namespace desktop
