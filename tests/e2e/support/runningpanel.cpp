#include "runningpanel.h"

#include "panel/matrixlayout.h"

#include <algorithm>

namespace e2e {

RunningPanel::RunningPanel(VirtualDesktop& desktop, const store::AppState& state) : m_desktop(desktop) {
    for (int p = 0; p < store::kProfileCount; ++p)
        m_profileNames << state.store.profile(p).name;
    m_process = startPlinkerpad(desktop, state);
    m_layout = state;
}

RunningPanel::~RunningPanel() {
    if (!m_process) return;
    m_desktop.stopProgram(m_process);
    // The server destroys the windows of a client that has gone a moment later.
    VirtualDesktop::waitUntil([&] { return m_desktop.probe().windowsOfClass("plinkerpad").empty(); });
}

bool RunningPanel::shows(const QString& caption, int timeoutMs) {
    return VirtualDesktop::waitUntil(
        [&] {
            const std::uint64_t w = bordered();
            if (w == 0 || this->caption(w) != caption) return false;
            const std::vector<int> frame = m_desktop.probe().frameGeometry(w);
            const std::vector<int> inner = client(w);
            // Framed (the window manager's frame lies around the client area) and on the screen (a panel
            // being laid out again waits below it for a moment).
            return frame.size() == 4 && inner.size() == 4 && frame[3] > inner[3] && frame[1] >= 0 &&
                   frame[1] + frame[3] <= m_desktop.options().height;
        },
        timeoutMs);
}

bool RunningPanel::ended(int timeoutMs) {
    return VirtualDesktop::waitUntil([&] { return m_process->state() == QProcess::NotRunning; }, timeoutMs);
}

bool RunningPanel::isProfileName(const QString& caption) const {
    return m_profileNames.contains(caption);
}

QString RunningPanel::caption(std::uint64_t window) {
    if (!window) return {};
    return QString::fromUtf8(
               m_desktop.xdotool({QStringLiteral("getwindowname"), QString::number(window)}).output)
        .trimmed();
}

std::uint64_t RunningPanel::bordered() {
    for (std::uint64_t w : m_desktop.probe().windowsOfClass("plinkerpad"))
        if (isProfileName(caption(w))) return w;
    return 0;
}

std::uint64_t RunningPanel::borderless() {
    return windowStartingWith(QLatin1String(panel::kBorderlessCaption));
}

std::uint64_t RunningPanel::active() {
    const std::uint64_t w = borderless();
    return w ? w : bordered();
}

std::uint64_t RunningPanel::windowStartingWith(const QString& prefix) {
    for (std::uint64_t w : m_desktop.probe().windowsOfClass("plinkerpad"))
        if (caption(w).startsWith(prefix)) return w;
    return 0;
}

std::uint64_t RunningPanel::trayIcon() {
    const std::vector<std::uint64_t> ours = m_desktop.probe().windowsOfClass("plinkerpad");
    for (std::uint64_t icon : m_desktop.probe().trayIcons())
        if (std::find(ours.begin(), ours.end(), icon) != ours.end()) return icon;
    return 0;
}

bool RunningPanel::clickTrayIcon(const QStringList& click) {
    std::uint64_t icon = 0;
    if (!VirtualDesktop::waitUntil([&] { return (icon = trayIcon()) != 0; }, VirtualDesktop::kStartWaitMs))
        return false;
    const std::vector<int> g = m_desktop.probe().geometry(icon);
    m_desktop.xdotool(
        {QStringLiteral("mousemove"), QString::number(g[0] + g[2] / 2), QString::number(g[1] + g[3] / 2)});
    m_desktop.xdotool(click);
    return true;
}

QPoint RunningPanel::framePlace(std::uint64_t window) {
    if (!window) return QPoint(-1, -1);
    const std::vector<int> g = m_desktop.probe().frameGeometry(window);
    return g.size() == 4 ? QPoint(g[0], g[1]) : QPoint(-1, -1);
}

bool RunningPanel::staysFramedOnScreen(std::uint64_t window, QSize screen, QString* where) {
    auto onScreen = [&] {
        const std::vector<int> frame = m_desktop.probe().frameGeometry(window);
        const std::vector<int> inside = client(window);
        return frame.size() == 4 && inside.size() == 4 && frame[3] > inside[3] && frame[0] >= 0 &&
               frame[1] >= 0 && frame[0] + frame[2] <= screen.width() &&
               frame[1] + frame[3] <= screen.height();
    };
    const bool stays = VirtualDesktop::waitUntil(onScreen) && VirtualDesktop::holdsFor(onScreen, 500);
    const std::vector<int> f = m_desktop.probe().frameGeometry(window);
    *where =
        f.size() == 4 ? QStringLiteral("%1,%2 %3x%4").arg(f[0]).arg(f[1]).arg(f[2]).arg(f[3]) : QString();
    return stays;
}

QPoint RunningPanel::buttonCentre(std::uint64_t window, int index) {
    const std::vector<int> g = client(window);
    if (g.size() != 4) return QPoint(-1, -1);
    // The button's place in twips (the profile shown is the one named in the bordered caption, else
    // the first), at the desktop's density.
    int buttonWidth = 0;
    const int shown = static_cast<int>(m_profileNames.indexOf(caption(bordered())));
    if (shown >= 0) buttonWidth = panel::matrixSize(m_layout.store.profile(shown)).buttonWidth;
    const double tpp = 1440.0 / m_desktop.options().dpi;
    const int pitch = panel::columnPitch(buttonWidth);
    const double x = (index % store::kMatrixColumns) * pitch + panel::buttonWidthTwips(buttonWidth) / 2.0;
    const double y = (index / store::kMatrixColumns) * panel::kRowPitch + panel::kButtonHeight / 2.0;
    return QPoint(g[0] + static_cast<int>(x / tpp), g[1] + static_cast<int>(y / tpp));
}

bool RunningPanel::clickButton(int index, int xButton) {
    const std::uint64_t w = active();
    if (!w) return false;
    const QPoint at = buttonCentre(w, index);
    m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    m_desktop.xdotool({QStringLiteral("click"), QString::number(xButton)});
    return true;
}

bool RunningPanel::focus() {
    const std::uint64_t w = bordered();
    if (!w) return false;
    m_desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(w)});
    return VirtualDesktop::waitUntil([&] { return activeWindow(m_desktop) == w; });
}

} // namespace e2e
