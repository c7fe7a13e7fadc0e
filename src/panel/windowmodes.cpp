#include "windowmodes.h"

#include "panellog.h"
#include "programicon.h"
#include "windowstate.h"

#include "desktop/failures.h"

namespace panel {

namespace {

constexpr const char* kTrayTip = "Plinkerpad";

} // namespace

WindowModes::WindowModes(store::AppState& state, PanelState& panel, frmMain& view, frmMain2& borderless,
                         const desktop::Desktop& desktop, desktop::Tray& tray, desktop::Stacking& stacking,
                         const SystrayMenu& menu, dialogs::WindowRegistry& windows, assign::Shell& shell)
    : m_state(state), m_panel(panel), m_view(view), m_borderless(borderless), m_windows(desktop.windows),
      m_tray(tray), m_stacking(stacking), m_units(desktop.screen), m_menu(menu), m_registry(windows),
      m_shell(shell) {}

// ==================================================================== the window in use

QWidget& WindowModes::activePanelWindow() {
    if (m_state.borderlessShown) return m_borderless;
    return m_view;
}

store::WindowHandle WindowModes::panelWindow() {
    return static_cast<store::WindowHandle>(m_view.winId());
}

store::WindowHandle WindowModes::borderlessWindow() {
    return m_state.borderlessShown ? static_cast<store::WindowHandle>(m_borderless.winId()) : 0;
}

bool WindowModes::isPanelWindow(desktop::WindowId window) {
    return window == panelWindow() || (m_state.borderlessShown && window == borderlessWindow());
}

QString WindowModes::activePanelCaption() {
    return m_state.borderlessShown ? m_borderless.windowTitle() : m_view.windowTitle();
}

QRectF WindowModes::panelFrameTwips() {
    const QWidget& window = activePanelWindow();
    const QRect frame = window.frameGeometry();
    return QRectF(m_units.toTwips(frame.x()), m_units.toTwips(frame.y()), m_units.toTwips(frame.width()),
                  m_units.toTwips(frame.height()));
}

void WindowModes::moveActivePanelTwips(double top, double left) {
    if (m_state.borderlessShown) {
        m_borderless.setTopTwips(top);
        m_borderless.setLeftTwips(left);
    } else {
        m_view.setTopTwips(top);
        m_view.setLeftTwips(left);
    }
}

// ==================================================================== border

void WindowModes::closeBorderless() {
    if (m_state.borderlessShown || m_borderless.isVisible()) m_borderless.hide();
    m_borderless.unload();
    m_state.borderlessShown = false;
}

void WindowModes::SwitchBorder() {
    const double screenHeight = m_units.screenTwips().height;
    if (m_state.borderState == 1) {
        const store::Preferences& prefs = m_state.store.preferences;
        // Without a tray icon the borderless panel must be found the usual way when minimised.
        m_borderless.build(m_state.store, m_state.currentProfile,
                           prefs.showToolTips == 1 || prefs.toolTipInTitle == 1, !trayAvailable());
        m_state.borderlessShown = true;
        const QPointF at = m_view.topLeftTwips(); // just placed by the program (MakeMatrix) or long settled
        m_borderless.setTopTwips(at.y());
        m_borderless.setLeftTwips(at.x());
        m_view.setTopTwips(screenHeight);
        m_view.park();
        m_borderless.show();
    } else {
        const QPointF kept = placeOnScreenTwips(m_borderless, m_borderless.topLeftTwips());
        closeBorderless();
        m_view.unparkAt(kept.x(), kept.y());
    }
}

QPointF WindowModes::placeOnScreenTwips(QWidget& window, QPointF known) {
    // Qt's place of a window that was mapped a moment ago can read 0,0 for a while (a configure
    // event taken while the window manager was still framing it); the display server knows better.
    if (!window.isVisible()) return known;
    const std::optional<desktop::Point> at =
        desktop::valueOrSkip(lcPanel(), "ask where the window stands", std::optional<desktop::Point>(), [&] {
            return m_windows.windowPosition(static_cast<desktop::WindowId>(window.winId()));
        });
    if (!at) return known;
    return QPointF(m_units.screenPixelsToTwips(at->x), m_units.screenPixelsToTwips(at->y));
}

void WindowModes::borderlessClosed(bool byUser) {
    m_state.borderlessShown = false;
    // The user closed the borderless window itself (the task switcher's close): the bordered panel
    // comes back at its place, so that the panel is never lost.
    if (!byUser || !m_view.parked()) return;
    m_state.borderState = 0;
    const QPointF at = m_borderless.topLeftTwips();
    m_view.unparkAt(at.x(), at.y());
}

void WindowModes::toggleBorder() {
    m_state.borderState = m_state.borderState == 0 ? 1 : 0;
    SwitchBorder();
}

// ==================================================================== shown, hidden, minimised

void WindowModes::hideActivePanelWindow() {
    activePanelWindow().hide();
}

void WindowModes::hidePanel() {
    // Only the tray icon brings a hidden panel back; where there is no tray, the panel is minimised
    // instead, so that it cannot be lost.
    if (!trayAvailable()) {
        minimisePanel();
        return;
    }
    hideActivePanelWindow();
}

void WindowModes::minimisePanel() {
    activePanelWindow().showMinimized();
}

void WindowModes::openPanel() {
    activePanelWindow().showNormal();
}

void WindowModes::restoreBordered() {
    restoreNormal(m_view);
}

void WindowModes::ShowPanel() {
    desktop::containFailure(lcPanel(), "show the panel", [this] {
        QWidget& active = activePanelWindow();
        active.show();
        active.showNormal();
    });
    m_panel.freezeInTray = false;
    m_panel.edgeHidden = false;
}

void WindowModes::panelWindowStateChanged() {
    // The bordered panel cannot be minimised while the Keys editor works with it.
    if (m_state.keysEditActive && m_view.isMinimized())
        QMetaObject::invokeMethod(&m_view, &QWidget::showNormal, Qt::QueuedConnection);
}

void WindowModes::setFocusOnClick(bool takesFocus) {
    for (QWidget* window : {static_cast<QWidget*>(&m_view), static_cast<QWidget*>(&m_borderless)})
        desktop::skipFailure(lcPanel(), "keep the focus off the panel",
                             [&] { m_stacking.setFocusOnClick(*window, takesFocus); });
}

bool WindowModes::panelVisible() {
    return m_view.isVisible() || m_view.parked();
}

bool WindowModes::panelMinimised() {
    return m_view.isMinimized();
}

QString WindowModes::panelCaption() {
    return m_view.windowTitle();
}

void WindowModes::showBorderedPanel() {
    if (!m_view.parked()) m_view.show();
}

// ==================================================================== freezing

void WindowModes::toggleFreezeOnScreen() {
    if (m_panel.freezeOnScreen) {
        m_panel.freezeOnScreen = false;
        return;
    }
    m_panel.freezeOnScreen = true;
    m_panel.freezeInTray = false;
    ShowPanel();
}

void WindowModes::toggleFreezeInTray() {
    if (m_panel.freezeInTray) {
        m_panel.freezeInTray = false;
        ShowPanel();
        return;
    }
    m_panel.freezeInTray = true;
    m_panel.freezeOnScreen = false;
    hidePanel();
}

void WindowModes::toggleHideAfterClick() {
    m_state.hideAfterClick = !m_state.hideAfterClick;
}

bool WindowModes::freezeOnScreenEnabled() {
    return m_menu.mnuFreezeScreen->isEnabled();
}

bool WindowModes::freezeInTrayEnabled() {
    return m_menu.mnuFreezeSystray->isEnabled();
}

// ==================================================================== the tray icon

bool WindowModes::trayAvailable() {
    return desktop::valueOrSkip(lcPanel(), "look for a tray", false,
                                [this] { return m_tray.trayAvailable(); });
}

void WindowModes::addTrayIcon() {
    desktop::skipFailure(lcPanel(), "add the tray icon", [this] {
        m_tray.addTrayIcon(programIcon(), QString::fromLatin1(kTrayTip), [this](desktop::TrayEvent event) {
            desktop::containFailure(lcPanel(), "tray icon", [&] { trayEvent(event); });
        });
        m_trayAdded = true;
    });
}

void WindowModes::removeTrayIcon() {
    if (!m_trayAdded) return;
    m_trayAdded = false;
    desktop::skipFailure(lcPanel(), "remove the tray icon", [this] { m_tray.removeTrayIcon(); });
}

bool WindowModes::showTrayNotice(const QString& title, const QString& text) {
    if (!m_trayAdded || !trayAvailable()) return false;
    return desktop::containFailure(lcPanel(), "show a message beside the tray icon",
                                   [&] { m_tray.showTrayMessage(title, text); });
}

void WindowModes::trayEvent(desktop::TrayEvent event) {
    if (m_state.hideLock) return;
    if (event == desktop::TrayEvent::LeftDoubleClick) {
        ShowPanel();
    } else if (event == desktop::TrayEvent::RightButtonDown) {
        if (activePanelWindow().isVisible())
            m_shell.ShowTrayMenu(assign::MenuMode::All);
        else
            ShowPanel();
    }
}

// ==================================================================== the tool windows

void WindowModes::minimiseToolWindows() {
    if (m_state.clipHistoryOpen) m_registry.minimise(assign::AppWindow::ClipHistory);
    if (m_state.imageMemoryOpen) m_registry.minimise(assign::AppWindow::ImageMemory);
}

void WindowModes::restoreToolWindows() {
    if (m_state.clipHistoryOpen) m_registry.restore(assign::AppWindow::ClipHistory);
    if (m_state.imageMemoryOpen) m_registry.restore(assign::AppWindow::ImageMemory);
}

} // namespace panel
