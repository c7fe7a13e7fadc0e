#include "edgehide.h"

#include "panellog.h"

#include "desktop/failures.h"
#include "store/numbers.h"

#include <cmath>
#include <cstdint>

namespace panel {

namespace {

constexpr double kFactorX = 15.013;
constexpr double kFactorY = 15.017;
constexpr double kDesignTwipsPerPixel = 15.0;

} // namespace

desktop::Point pointerTwips(int px, int py, double twipsPerPixel) {
    // The factors belong to a screen of 15 twips per pixel; on a denser screen a pixel is fewer twips,
    // and unscaled factors would stretch the right and bottom zones over most of the screen.
    const double scale =
        twipsPerPixel > 0 && std::isfinite(twipsPerPixel) ? twipsPerPixel / kDesignTwipsPerPixel : 1.0;
    return desktop::Point{static_cast<int>(store::roundHalfEven(px * kFactorX * scale)),
                          static_cast<int>(store::roundHalfEven(py * kFactorY * scale))};
}

bool edgeZoneTouched(int k, int x, int y, const desktop::Size& screen) {
    const int m = EdgeHide::kMargin;
    const bool top = y < m;
    const bool bottom = y > screen.height - m;
    const bool left = x < m;
    const bool right = x > screen.width - m;
    switch (k) {
    case 0:
        return top;
    case 1:
        return bottom;
    case 2:
        return left;
    case 3:
        return right;
    case 4:
        return left && top;
    case 5:
        return right && top;
    case 6:
        return left && bottom;
    case 7:
        return right && bottom;
    default:
        return false;
    }
}

bool edgeTouched(const store::MouseHideSettings& settings, int x, int y, const desktop::Size& screen) {
    for (int k = 0; k < 8; ++k)
        if (settings.hideEdges[static_cast<std::size_t>(k)] == 1 && edgeZoneTouched(k, x, y, screen))
            return true;
    return false;
}

EdgeHide::EdgeHide(store::AppState& state, PanelState& panel, desktop::Input& input, desktop::Screen& screen,
                   desktop::Clock& clock, EdgeHideHost& host)
    : m_state(state), m_panel(panel), m_input(input), m_screen(screen), m_clock(clock), m_host(host) {}

bool EdgeHide::suspended() {
    if (m_panel.freezeOnScreen && m_host.freezeOnScreenEnabled()) return true;
    if (m_panel.freezeInTray && m_host.freezeInTrayEnabled()) return true;
    if (m_state.hideLock || m_state.dialogOpen) return true;
    // The button is asked only when a click must confirm the touch: asking clears its "pressed since
    // the last query" mark, which other readers of the mouse (the recorder) rely on.
    if (m_state.store.mouseHide.clickConfirmation == 1 && m_input.isKeyDown(desktop::kVkLeftButton) == 0)
        return true;
    return false;
}

void EdgeHide::tick() {
    // A vanished window or a failing desktop call: this tick does nothing more.
    desktop::containFailure(lcPanel(), "edge hide", [this] {
        if (suspended()) return;

        const desktop::Point pointer = m_input.lastMessagePos();
        const double tpp = desktop::valueOrSkip(lcPanel(), "read the screen's density", kDesignTwipsPerPixel,
                                                [this] { return m_screen.twipsPerPixel(); });
        const desktop::Point at = pointerTwips(pointer.x, pointer.y, tpp);
        const desktop::Size screen = m_screen.screenSize();

        const double now = m_clock.secondsSinceMidnight();
        const bool touched = edgeTouched(m_state.store.mouseHide, at.x, at.y, screen);
        if (!touched) m_panel.edgeLeft = true;
        // One toggle per entry into a zone: a pointer that rests there does not toggle the panel on
        // and off. With click confirmation each click in the zone is an entry of its own.
        const bool entry = m_panel.edgeLeft || m_state.store.mouseHide.clickConfirmation == 1;
        if (touched && entry && now > m_panel.lastEdgeToggle + 1) {
            toggle(at, screen);
            m_panel.lastEdgeToggle = static_cast<int>(store::roundHalfEven(now));
            m_panel.edgeLeft = false;
        }
        // After midnight the time of day starts again below the last toggle.
        if (now < m_panel.lastEdgeToggle)
            m_panel.lastEdgeToggle = static_cast<int>(store::roundHalfEven(now));
    });
}

void EdgeHide::toggle(const desktop::Point& at, const desktop::Size& screen) {
    if (m_host.activePanelVisible()) {
        m_panel.edgeHidden = true;
        m_host.edgeHidePanel();
        m_host.minimiseToolWindows();
        return;
    }
    m_host.ShowPanel();
    if (m_state.store.mouseHide.followPointer != 0) followPointer(at, screen);
    m_host.restoreToolWindows();
}

void EdgeHide::followPointer(const desktop::Point& at, const desktop::Size& screen) {
    const QSizeF outer = m_host.panelOuterSizeTwips();
    const double w = outer.width();
    const double h = outer.height();
    double top = at.y - h / 2;
    double left = at.x - w / 2;
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    if (top + h > screen.height) top = screen.height - h;
    if (left + w > screen.width) left = screen.width - w;
    m_host.moveActivePanelTwips(top, left);
}

} // namespace panel
