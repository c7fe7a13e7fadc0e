// PanelController: the window modes, the tray icon, the edge hide's host, the close button and the
// unload step.

#include "panelcontroller.h"

#include "panellog.h"
#include "windowstate.h"

#include "desktop/failures.h"

#include <QApplication>

#include <vector>

namespace panel {

// ==================================================================== window modes

QWidget& PanelController::activePanelWindow() {
    if (m_state.borderlessShown) return *m_borderless;
    return *m_view;
}

void PanelController::closeBorderless() {
    if (m_state.borderlessShown || m_borderless->isVisible()) m_borderless->hide();
    m_borderless->unload();
    m_state.borderlessShown = false;
}

void PanelController::SwitchBorder() {
    const double screenHeight = m_units.screenTwips().height;
    if (m_state.borderState == 1) {
        const store::Preferences& prefs = m_state.store.preferences;
        // Without a tray icon the borderless panel must be found the usual way when minimised.
        m_borderless->build(m_state.store, m_state.currentProfile,
                            prefs.showToolTips == 1 || prefs.toolTipInTitle == 1, !trayAvailable());
        m_state.borderlessShown = true;
        const QPointF at = m_view->topLeftTwips(); // just placed by the program (MakeMatrix) or long settled
        m_borderless->setTopTwips(at.y());
        m_borderless->setLeftTwips(at.x());
        m_view->setTopTwips(screenHeight);
        m_view->park();
        m_borderless->show();
    } else {
        const QPointF kept = placeOnScreenTwips(*m_borderless, m_borderless->topLeftTwips());
        closeBorderless();
        m_view->unparkAt(kept.x(), kept.y());
    }
}

QPointF PanelController::placeOnScreenTwips(QWidget& window, QPointF known) {
    // Qt's place of a window that was mapped a moment ago can read 0,0 for a while (a configure
    // event taken while the window manager was still framing it); the display server knows better.
    if (!window.isVisible()) return known;
    const std::optional<desktop::Point> at =
        desktop::valueOrSkip(lcPanel(), "ask where the window stands", std::optional<desktop::Point>(), [&] {
            return m_desktop.windows.windowPosition(static_cast<desktop::WindowId>(window.winId()));
        });
    if (!at) return known;
    return QPointF(m_units.screenPixelsToTwips(at->x), m_units.screenPixelsToTwips(at->y));
}

void PanelController::borderlessClosed(bool byUser) {
    m_state.borderlessShown = false;
    // The user closed the borderless window itself (the task switcher's close): the bordered panel
    // comes back at its place, so that the panel is never lost.
    if (!byUser || !m_view->parked()) return;
    m_state.borderState = 0;
    const QPointF at = m_borderless->topLeftTwips();
    m_view->unparkAt(at.x(), at.y());
}

bool PanelController::trayAvailable() {
    return desktop::valueOrSkip(lcPanel(), "look for a tray", false,
                                [this] { return m_widgets.tray.trayAvailable(); });
}

void PanelController::hideActivePanelWindow() {
    activePanelWindow().hide();
}

void PanelController::hidePanel() {
    // Only the tray icon brings a hidden panel back; where there is no tray, the panel is minimised
    // instead, so that it cannot be lost.
    if (!trayAvailable()) {
        minimisePanel();
        return;
    }
    hideActivePanelWindow();
}

void PanelController::minimisePanel() {
    activePanelWindow().showMinimized();
}

void PanelController::openPanel() {
    activePanelWindow().showNormal();
}

void PanelController::ShowPanel() {
    desktop::containFailure(lcPanel(), "show the panel", [this] {
        QWidget& active = activePanelWindow();
        active.show();
        active.showNormal();
    });
    m_panelState.freezeInTray = false;
    m_panelState.edgeHidden = false;
}

void PanelController::panelWindowStateChanged() {
    // The bordered panel cannot be minimised while the Keys editor works with it.
    if (m_state.keysEditActive && m_view->isMinimized())
        QMetaObject::invokeMethod(m_view.get(), &QWidget::showNormal, Qt::QueuedConnection);
}

// ==================================================================== TrackingHost

bool PanelController::panelVisible() {
    return m_view->isVisible() || m_view->parked();
}

bool PanelController::panelMinimised() {
    return m_view->isMinimized();
}

QString PanelController::panelCaption() {
    return m_view->windowTitle();
}

void PanelController::showBorderedPanel() {
    if (!m_view->parked()) m_view->show();
}

// ==================================================================== tray icon

void PanelController::trayEvent(desktop::TrayEvent event) {
    if (m_state.hideLock) return;
    if (event == desktop::TrayEvent::LeftDoubleClick) {
        ShowPanel();
    } else if (event == desktop::TrayEvent::RightButtonDown) {
        if (activePanelWindow().isVisible())
            ShowTrayMenu(assign::MenuMode::All);
        else
            ShowPanel();
    }
}

// ==================================================================== edge hide

bool PanelController::freezeOnScreenEnabled() {
    return m_systray->mnuFreezeScreen->isEnabled();
}

bool PanelController::freezeInTrayEnabled() {
    return m_systray->mnuFreezeSystray->isEnabled();
}

void PanelController::moveActivePanelTwips(double top, double left) {
    if (m_state.borderlessShown) {
        m_borderless->setTopTwips(top);
        m_borderless->setLeftTwips(left);
    } else {
        m_view->setTopTwips(top);
        m_view->setLeftTwips(left);
    }
}

void PanelController::minimiseToolWindows() {
    if (m_state.clipHistoryOpen) m_windows.minimise(assign::AppWindow::ClipHistory);
    if (m_state.imageMemoryOpen) m_windows.minimise(assign::AppWindow::ImageMemory);
}

void PanelController::restoreToolWindows() {
    if (m_state.clipHistoryOpen) m_windows.restore(assign::AppWindow::ClipHistory);
    if (m_state.imageMemoryOpen) m_windows.restore(assign::AppWindow::ImageMemory);
}

// ==================================================================== close and unload

bool PanelController::panelCloseRequested(bool byUser) {
    // The user's close (the close button, the system menu): refused while the Keys editor is open,
    // a hide when closeHides is set. Any other close is never refused.
    if (byUser && !m_unloaded) {
        if (m_state.keysEditActive) {
            desktop::skipFailure(lcPanel(), "beep", [this] { m_desktop.sound.beep(); });
            return false;
        }
        if (m_state.store.preferences.closeHides == 1) {
            if (trayAvailable())
                m_view->hide();
            else
                m_view->showMinimized();
            return false;
        }
    }
    unload();
    return true;
}

void PanelController::quit() {
    m_view->close();
}

void PanelController::unload() {
    if (m_unloaded) return;
    m_unloaded = true;
    if (m_trayAdded) {
        m_trayAdded = false;
        desktop::skipFailure(lcPanel(), "remove the tray icon", [this] { m_widgets.tray.removeTrayIcon(); });
    }
    for (QTimer* timer :
         {&m_timChckActiveWin, &m_timMousePos, &m_timFlash, &m_timTitleOff, &m_timStartmode, &m_timW95Focus})
        timer->stop();
    closeStopWindow();
    closeBorderless();
    m_windows.closeAll();
    closeOtherWindows();
    // Nothing is saved here: every change was saved when it was confirmed.
    emit unloaded();
}

void PanelController::closeOtherWindows() {
    std::vector<QPointer<QWidget>> others;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window != m_view.get() && window->isVisible()) others.emplace_back(window);
    for (const QPointer<QWidget>& window : others)
        if (window) desktop::containFailure(lcPanel(), "close a window", [&] { window->close(); });
}

} // namespace panel
