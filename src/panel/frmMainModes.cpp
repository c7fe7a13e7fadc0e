// frmMain: load and show, the window modes, the tray icon, the edge hide's host, the close button and
// the unload step.

#include "frmMain.h"

#include "frmMain2.h"
#include "guarded.h"
#include "programicon.h"
#include "windowstate.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>

#include <vector>

namespace panel {

namespace {

constexpr const char* kTrayTip = "Plinkerpad";

} // namespace

// ==================================================================== load and show

void frmMain::load() {
    if (m_loaded) return;
    m_loaded = true;
    // 1.-2. The tray icon; its mouse messages come to trayMessage.
    guarded([this] {
        m_desktop.addTrayIcon(programIcon(), QString::fromLatin1(kTrayTip),
                              [this](desktop::TrayEvent event) { guarded([&] { trayMessage(event); }); });
        m_trayAdded = true;
    });
    // 3. The profile entries of the pop-up menu.
    m_systray->setProfileCaptions(m_state.store);
    // 4.
    MakeMatrix();
    // 5. The buttons show the normal pointer until the Keys editor opens (setSelectionPointer).
    setSelectionPointer(false);
}

void frmMain::Show() {
    load();
    show();
    if (m_state.store.mouseHide.mouseHideEnabled == 1)
        timMousePos.start();
    else
        timMousePos.stop();
}

void frmMain::timStartmodeTick() {
    m_state.borderState = m_state.store.preferences.startBorderless;
    if (m_state.borderState == 1) SwitchBorder();
    if (m_state.store.preferences.startMode == 1)
        minimisePanel();
    else if (m_state.store.preferences.startMode == 2)
        hidePanel();
}

// ==================================================================== window modes

QWidget& frmMain::activePanelWindow() {
    if (m_state.borderlessShown) return *m_main2;
    return *this;
}

void frmMain::closeBorderless() {
    if (m_state.borderlessShown || m_main2->isVisible()) m_main2->hide();
    m_main2->unload();
    m_state.borderlessShown = false;
}

void frmMain::SwitchBorder() {
    const double screenHeight = screenTwips().height;
    if (m_state.borderState == 1) {
        m_main2->build();
        const QPointF at = topLeftTwips(); // just placed by the program (MakeMatrix) or long settled
        m_main2->setTopTwips(at.y());
        m_main2->setLeftTwips(at.x());
        setTopTwips(screenHeight);
        parkBelowScreen();
        m_main2->show();
    } else {
        const QPointF kept = placeOnScreenTwips(*m_main2, m_main2->topLeftTwips());
        closeBorderless();
        unparkAt(kept.x(), kept.y());
    }
}

void frmMain::parkBelowScreen() {
    m_parked = true;
    m_parkedFrameOffset = geometry().topLeft() - frameGeometry().topLeft();
    hide();
}

void frmMain::unparkAt(double left, double top) {
    setLeftTwips(left);
    setTopTwips(top);
    if (!m_parked) return;
    m_parked = false;
    // Mapped anew, the window has no frame until the window manager gives it one, and Qt places its
    // client area where the frame should go: the client is put inside the frame it had, and the place
    // is checked once more when the window is framed (moveEvent).
    const QPoint wanted = pos();
    show();
    if (frameGeometry().size() == size()) move(wanted + m_parkedFrameOffset);
    m_unparkPlace = wanted;
    QTimer::singleShot(1000, this, [this] { m_unparkPlace.reset(); });
}

QPointF frmMain::placeOnScreenTwips(QWidget& window, QPointF known) {
    // Qt's place of a window that was mapped a moment ago can read 0,0 for a while (a configure
    // event taken while the window manager was still framing it); the display server knows better.
    if (window.isVisible()) {
        std::optional<desktop::Point> at;
        guarded([&] { at = m_desktop.windowPosition(static_cast<desktop::WindowId>(window.winId())); });
        if (at) {
            const double tpp = m_desktop.twipsPerPixel();
            return QPointF(at->x * tpp, at->y * tpp);
        }
    }
    return known;
}

void frmMain::borderlessClosedByUser() {
    if (!m_parked) return;
    m_state.borderState = 0;
    const QPointF at = m_main2->topLeftTwips();
    unparkAt(at.x(), at.y());
}

bool frmMain::trayAvailable() {
    bool available = false;
    guarded([&] { available = m_desktop.trayAvailable(); });
    return available;
}

void frmMain::hideActivePanelWindow() {
    activePanelWindow().hide();
}

void frmMain::hidePanel() {
    // Only the tray icon brings a hidden panel back; where there is no tray, the panel is minimised
    // instead, so that it cannot be lost.
    if (!trayAvailable()) {
        minimisePanel();
        return;
    }
    hideActivePanelWindow();
}

void frmMain::minimisePanel() {
    activePanelWindow().showMinimized();
}

void frmMain::openPanel() {
    activePanelWindow().showNormal();
}

void frmMain::ShowPanel() {
    guarded([this] {
        QWidget& active = activePanelWindow();
        active.show();
        active.showNormal();
    });
    m_state.freezeInTray = false;
    m_state.edgeHidden = false;
}

// ==================================================================== tray icon

void frmMain::trayMessage(desktop::TrayEvent event) {
    if (m_state.hideLock) return;
    if (event == desktop::TrayEvent::LeftDoubleClick) {
        ShowPanel();
    } else if (event == desktop::TrayEvent::RightButtonDown) {
        if (activePanelWindow().isVisible())
            ShowTrayMenu(0);
        else
            ShowPanel();
    }
}

// ==================================================================== edge hide

bool frmMain::freezeOnScreenEnabled() {
    return m_systray->mnuFreezeScreen->isEnabled();
}

bool frmMain::freezeInTrayEnabled() {
    return m_systray->mnuFreezeSystray->isEnabled();
}

void frmMain::moveActivePanelTwips(double top, double left) {
    if (m_state.borderlessShown) {
        m_main2->setTopTwips(top);
        m_main2->setLeftTwips(left);
    } else {
        setTopTwips(top);
        setLeftTwips(left);
    }
}

void frmMain::minimiseToolWindows() {
    const WindowHooks* clip = hooks(PanelWindow::ClipHistory);
    if (m_state.clipHistoryOpen && clip->minimise) clip->minimise();
    const WindowHooks* images = hooks(PanelWindow::ImageMemory);
    if (m_state.imageMemoryOpen && images->minimise) images->minimise();
}

void frmMain::restoreToolWindows() {
    const WindowHooks* clip = hooks(PanelWindow::ClipHistory);
    if (m_state.clipHistoryOpen && clip->restore) clip->restore();
    const WindowHooks* images = hooks(PanelWindow::ImageMemory);
    if (m_state.imageMemoryOpen && images->restore) images->restore();
}

// ==================================================================== windows of later parts

const WindowHooks* frmMain::hooks(PanelWindow window) const {
    return &m_windowHooks.at(static_cast<std::size_t>(window));
}

void frmMain::setWindowHooks(PanelWindow window, WindowHooks hooks) {
    m_windowHooks.at(static_cast<std::size_t>(window)) = std::move(hooks);
}

bool frmMain::openPanelWindow(PanelWindow window) {
    const WindowHooks* h = hooks(window);
    if (!h->open) {
        guarded([this] { m_desktop.beep(); });
        return false;
    }
    h->open();
    return true;
}

void frmMain::setSelectionPointer(bool on) {
    for (int i = 0; i < store::kButtonCount; ++i)
        key(i)->setSelectionPointer(on);
}

// ==================================================================== close and unload

void frmMain::closeEvent(QCloseEvent* event) {
    // The user's close (the close button, the system menu): refused while the Keys editor is open,
    // a hide when closeHides is set. Any other close is never refused.
    if (event->spontaneous() && !m_unloaded) {
        if (m_state.keysEditActive) {
            guarded([this] { m_desktop.beep(); });
            event->ignore();
            return;
        }
        if (m_state.store.preferences.closeHides == 1) {
            event->ignore();
            if (trayAvailable())
                hide();
            else
                showMinimized();
            return;
        }
    }
    unload();
    event->accept();
}

void frmMain::quit() {
    close();
}

void frmMain::unload() {
    if (m_unloaded) return;
    m_unloaded = true;
    if (m_trayAdded) {
        m_trayAdded = false;
        guarded([this] { m_desktop.removeTrayIcon(); });
    }
    timChckActiveWin.stop();
    timMousePos.stop();
    timFlash.stop();
    timTitleOff.stop();
    timStartmode.stop();
    timW95Focus.stop();
    closeStopWindow();
    closeBorderless();
    closeOtherWindows();
    // Nothing is saved here: every change was saved when it was confirmed.
    emit unloaded();
}

void frmMain::closeOtherWindows() {
    std::vector<QPointer<QWidget>> others;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window != this && window->isVisible()) others.emplace_back(window);
    for (const QPointer<QWidget>& window : others)
        if (window) guarded([&] { window->close(); });
}

} // namespace panel
