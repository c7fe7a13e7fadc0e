#pragma once
// The real plinkerpad on the virtual desktop, as the end-to-end tests look at it: started on a
// program folder of the test's making, its windows found by their captions, its panel buttons
// clicked with the real mouse. It stops the program when it goes and waits until the program's
// windows are gone, so that every test slot can start from a known state.

#include "panelhome.h"
#include "virtualdesktop.h"
#include "x11probe.h"

#include "store/appstate.h"

#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace e2e {

class RunningPanel {
public:
    /// Starts plinkerpad with `state`'s store; the bordered panel is recognised by the names of the
    /// store's profiles.
    RunningPanel(VirtualDesktop& desktop, const store::AppState& state);
    ~RunningPanel();
    RunningPanel(const RunningPanel&) = delete;
    RunningPanel& operator=(const RunningPanel&) = delete;

    /// Waits until the bordered panel is mapped with the caption `caption`, framed and on the screen.
    bool shows(const QString& caption, int timeoutMs = VirtualDesktop::kStartWaitMs);
    QProcess* process() const { return m_process; }
    /// Waits until the program has ended.
    bool ended(int timeoutMs = VirtualDesktop::kStateWaitMs);

    /// The bordered panel window (the mapped one named after a profile), 0 when none is mapped.
    std::uint64_t bordered();
    /// The borderless panel window, 0 when none is mapped.
    std::uint64_t borderless();
    /// The panel window in use: the borderless one while it is mapped, else the bordered one.
    std::uint64_t active();
    /// The program's icon embedded in the tray host, 0 when none.
    std::uint64_t trayIcon();
    /// Waits for the tray icon and clicks it with `click` (xdotool's arguments after moving the
    /// pointer onto it); false when no icon came.
    [[nodiscard]] bool clickTrayIcon(const QStringList& click);
    /// A mapped window of the program whose caption begins with `prefix`, 0 when none.
    std::uint64_t windowStartingWith(const QString& prefix);

    /// The window's caption as the window manager has it.
    QString caption(std::uint64_t window);
    /// The frame's top-left of a window, (-1, -1) when it is not mapped.
    QPoint framePlace(std::uint64_t window);
    /// The client area's place and size of a window: x, y, width, height.
    std::vector<int> client(std::uint64_t window) { return m_desktop.probe().geometry(window); }
    /// Whether the window comes to be framed by the window manager with its frame wholly on a
    /// screen of `screen`'s size, and stays so for half a second. `where` says where the frame was.
    bool staysFramedOnScreen(std::uint64_t window, QSize screen, QString* where);

    /// Presses and releases mouse button `xButton` (1 left, 3 right) over panel button `index` of
    /// the panel window in use. False when no panel window is mapped.
    bool clickButton(int index, int xButton = 1);
    /// The point (screen pixels) at the centre of panel button `index` of `window`.
    QPoint buttonCentre(std::uint64_t window, int index);
    /// Activates the bordered panel, as a click into it would, and waits until it has the focus.
    bool focus();

private:
    bool isProfileName(const QString& caption) const;

    VirtualDesktop& m_desktop;
    store::AppState m_layout; // the store the program started with
    QStringList m_profileNames;
    QProcess* m_process = nullptr;
};

} // namespace e2e
