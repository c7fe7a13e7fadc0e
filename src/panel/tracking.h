#pragma once
// Tracking of the foreground window: the 50 ms tick of the bordered panel (timChckActiveWin) keeps the
// history of foreground windows that the runner takes its target from, switches the profile when the
// foreground title names one, hides the panel at titles that no profile names, and remembers where the
// panel stood for each profile. The one-shot timW95Focus gives the focus back after the borderless
// panel was rebuilt.
//
// The logic lives here, apart from the window, so that it runs against the fake desktop and a small
// host in tests. It is cheap per tick: the foreground window is state the desktop keeps current, and a
// title is read only when the window or its title serial changed.

#include "panelstate.h"

#include "desktop/screen.h"
#include "desktop/windows.h"
#include "store/appstate.h"

#include <QPointF>
#include <QString>

#include <array>
#include <cstdint>

namespace panel {

/// What the tick needs from the panel windows.
class TrackingHost {
public:
    virtual ~TrackingHost() = default;
    /// The bordered panel window is visible (also while it waits below the screen).
    virtual bool panelVisible() = 0;
    /// The bordered panel window is minimised.
    virtual bool panelMinimised() = 0;
    /// The bordered panel window's caption as it is now.
    virtual QString panelCaption() = 0;
    /// Whether a window is one of the program's own: the two panel windows (the borderless one only
    /// while it is shown), the windows it opens, its message boxes.
    virtual bool isOwnWindow(desktop::WindowId window) = 0;
    /// Makes the bordered panel window visible again (after an automatic hide).
    virtual void showBorderedPanel() = 0;
    /// Lays the panel out for currentProfile.
    virtual void layOut() = 0;
    /// Hides the active panel window for the automatic hide; throws when that fails.
    virtual void autoHidePanel() = 0;
    /// Frame top and left of the bordered panel window, in twips.
    virtual QPointF panelTopLeftTwips() = 0;
    /// The clip-history recording step that runs first in every tick.
    virtual void clipHistoryStep() = 0;
};

/// Captions of the program's own tool windows; titles that begin with them pass no title test.
inline constexpr const char* kImageMemoryCaption = "Image Memory [F9]";
inline constexpr const char* kClipHistoryCaption = "Clip History [SH+F9]";

/// Where the panel stood for a profile: top and left in twips; 0 and 0 mean "none yet".
struct RecentPosition {
    std::int16_t top = 0;
    std::int16_t left = 0;
};

/// What the tracking keeps for itself: the title test's state and the panel's place per profile.
struct TrackingState {
    std::array<RecentPosition, store::kProfileCount> recentPosition{};
    QString lastTitle;
    bool autoHidden = false;
    QString rememberedTitle; // the title the focus goes back to after the borderless panel was rebuilt
};

class Tracker {
public:
    /// Writes windowHistory and currentProfile of `state`; reads the panel's freeze marks and edge
    /// hide from `panel`.
    Tracker(store::AppState& state, const PanelState& panel, desktop::Windows& windows,
            desktop::Screen& screen, TrackingHost& host);

    TrackingState& state() { return m_tracking; }

    /// One tick of timChckActiveWin. Never throws: a failing step is skipped.
    void tick();

    /// The history step alone, at once: the desktop tells that the foreground window changed. Like
    /// the tick, it rests while the panel is hidden or minimised. Never throws.
    void recordForeground();

    /// The tick of timW95Focus: gives the focus back to the window titled rememberedTitle.
    void w95FocusTick();

    /// How many titles the tick has read from the desktop (for tests and the benchmark).
    std::uint64_t titleReads() const { return m_titleReads; }

private:
    bool running();
    bool pushForeground(desktop::WindowId& fg);
    void titleTest(desktop::WindowId fg);
    void positionMemory();
    QString titleOf(desktop::WindowId window);

    store::AppState& m_state;
    const PanelState& m_panel;
    TrackingState m_tracking;
    desktop::Windows& m_windows;
    desktop::Screen& m_screen;
    TrackingHost& m_host;

    // The last title read, for which window and at which title serial.
    bool m_titleKnown = false;
    desktop::WindowId m_titleWindow = 0;
    std::uint64_t m_titleSerial = 0;
    QString m_title;
    std::uint64_t m_titleReads = 0;
};

} // namespace panel
