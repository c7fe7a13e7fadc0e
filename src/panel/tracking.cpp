#include "tracking.h"

#include "matrixlayout.h"
#include "panellog.h"

#include "desktop/failures.h"
#include "store/numbers.h"

#include <cmath>
#include <limits>

namespace panel {

namespace {

/// The title buffer holds 128 characters, so at most 127 of a title are seen.
constexpr qsizetype kTitleLimit = 127;

bool fitsInt16(double v) {
    return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}

} // namespace

Tracker::Tracker(store::AppState& state, const PanelState& panel, desktop::Windows& windows,
                 desktop::Screen& screen, TrackingHost& host)
    : m_state(state), m_panel(panel), m_windows(windows), m_screen(screen), m_host(host) {}

bool Tracker::running() {
    // The tracking rests while the panel is hidden (unless auto hide may have hidden it) or minimised.
    bool go = false;
    desktop::containFailure(lcPanel(), "look at the panel", [&] {
        go = (m_host.panelVisible() || m_state.store.preferences.autoHide != 0) && !m_host.panelMinimised();
    });
    return go;
}

bool Tracker::pushForeground(desktop::WindowId& fg) {
    // The history of foreground windows, newest first.
    if (!desktop::containFailure(lcPanel(), "read the foreground window",
                                 [&] { fg = m_windows.foregroundWindow(); }))
        return false;
    if (fg != m_state.windowHistory[0]) {
        for (std::size_t i = m_state.windowHistory.size() - 1; i > 0; --i)
            m_state.windowHistory[i] = m_state.windowHistory[i - 1];
        m_state.windowHistory[0] = fg;
    }
    return true;
}

void Tracker::recordForeground() {
    if (!running()) return;
    desktop::WindowId fg = 0;
    pushForeground(fg);
}

void Tracker::tick() {
    desktop::containFailure(lcPanel(), "clip-history recording", [this] { m_host.clipHistoryStep(); });

    if (!running()) {
        m_tracking.lastTitle.clear();
        m_tracking.autoHidden = false;
        return;
    }

    desktop::WindowId fg = 0;
    const bool haveForeground = pushForeground(fg);

    // The title test: automatic switch and hide, unless something suspends it.
    if (haveForeground && !m_panel.freezeOnScreen && !m_panel.freezeInTray && !m_panel.edgeHidden &&
        m_state.store.preferences.autoSwitch == 1 && !m_state.keysEditActive)
        desktop::containFailure(lcPanel(), "title test", [&] { titleTest(fg); });

    desktop::containFailure(lcPanel(), "position memory", [this] { positionMemory(); });
}

QString Tracker::titleOf(desktop::WindowId window) {
    const std::uint64_t serial = m_windows.titleSerial();
    if (!m_titleKnown || window != m_titleWindow || serial != m_titleSerial) {
        m_titleKnown = false;
        m_title = m_windows.windowTitle(window).left(kTitleLimit);
        ++m_titleReads;
        m_titleWindow = window;
        m_titleSerial = serial;
        m_titleKnown = true;
    }
    return m_title;
}

void Tracker::titleTest(desktop::WindowId fg) {
    // The program's own windows are never tested, whatever their title says at this moment: a window
    // the user opened from the panel (Preferences, the survey, a question) must not hide it, and the
    // title the desktop reports can lag behind a caption the panel has just changed (hover text).
    if (fg != 0 && m_host.isOwnWindow(fg)) return;
    const QString title = titleOf(fg);
    if (title.isEmpty() || title == m_tracking.lastTitle) return;
    if (title.startsWith(m_host.panelCaption())) return;
    if (m_state.borderlessShown && title.startsWith(QLatin1String(kBorderlessCaption))) return;
    if (title.startsWith(QLatin1String(kImageMemoryCaption))) return;
    if (title.startsWith(QLatin1String(kClipHistoryCaption))) return;

    if (m_state.borderlessShown) m_tracking.rememberedTitle = title;

    bool matched = false;
    for (int p = 0; p < store::kProfileCount && !matched; ++p) {
        const auto& fragments = m_state.store.profile(p).autoSwitchTitles;
        for (const QString& fragment : fragments) {
            if (fragment.isEmpty() || !title.contains(fragment, Qt::CaseSensitive)) continue;
            if (m_tracking.autoHidden) {
                m_host.showBorderedPanel();
                m_tracking.autoHidden = false;
            }
            m_state.currentProfile = p;
            matched = true;
            desktop::containFailure(lcPanel(), "lay out the switched profile", [this] { m_host.layOut(); });
            break;
        }
    }

    m_tracking.lastTitle = title;

    if (!matched && m_state.store.preferences.autoHide == 1) {
        m_tracking.autoHidden = desktop::containFailure(lcPanel(), "hide the panel automatically",
                                                        [this] { m_host.autoHidePanel(); });
    }
}

void Tracker::positionMemory() {
    if (!m_host.panelVisible() || m_host.panelMinimised() || m_state.borderlessShown ||
        m_state.store.mouseHide.followPointer != 0)
        return;
    const QPointF topLeft = m_host.panelTopLeftTwips();
    const double top = store::roundHalfEven(topLeft.y());
    const double left = store::roundHalfEven(topLeft.x());
    if (!(top < m_screen.screenSize().height)) return;
    // The remembered place is kept in 16 bits; a place beyond that (a very wide desktop) is not kept.
    if (!fitsInt16(top) || !fitsInt16(left)) return;
    auto& place = m_tracking.recentPosition.at(static_cast<std::size_t>(m_state.currentProfile));
    place.top = static_cast<std::int16_t>(top);
    place.left = static_cast<std::int16_t>(left);
}

void Tracker::w95FocusTick() {
    desktop::skipFailure(lcPanel(), "give the focus back",
                         [this] { m_windows.activateApp(m_tracking.rememberedTitle); });
    m_tracking.rememberedTitle.clear();
}

} // namespace panel
