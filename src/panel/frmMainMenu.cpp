// frmMain: the pop-up menu mnuSystray, the hot keys, the opening of editors and tool windows, and the
// font question.

#include "frmMain.h"

#include "frmMain2.h"
#include "frmMouseHide.h"
#include "guarded.h"
#include "windowstate.h"

#include "assign/textfile.h"
#include "desktop/keys/virtualkeys.h"
#include "desktop/reporterror.h"
#include "store/programpath.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <algorithm>
#include <limits>

namespace panel {

namespace {

using namespace desktop::keys;

constexpr int VK_F2 = VK_F1 + 1;
constexpr int VK_F3 = VK_F1 + 2;
constexpr int VK_F4 = VK_F1 + 3;
constexpr int VK_F5 = VK_F1 + 4;
constexpr int VK_F6 = VK_F1 + 5;
constexpr int VK_F7 = VK_F1 + 6;
constexpr int VK_F8 = VK_F1 + 7;
constexpr int VK_F9 = VK_F1 + 8;
constexpr int VK_F10 = VK_F1 + 9;
constexpr int VK_F11 = VK_F1 + 10;
constexpr int VK_SHIFT_HELD = 1;

} // namespace

// ==================================================================== the pop-up menu

void frmMain::createSystrayMenu() {
    m_systray = std::make_unique<SystrayMenu>(this);
    SystrayMenu& m = *m_systray;
    auto on = [this](QAction* entry, auto action) {
        connect(entry, &QAction::triggered, this, [this, action] { guarded([&] { action(); }); });
    };
    for (int i = 0; i < store::kProfileCount; ++i)
        on(m.mnuProSelct(i), [this, i] { mnuProSelct_Click(i); });
    on(m.mnuAbout, [this] {
        restoreBordered();
        openPanelWindow(PanelWindow::Info);
    });
    on(m.mnuReadme, [this] { panelKeyDown(VK_F1, 0); });
    on(m.mnuSurvey, [this] { panelKeyDown(VK_F10, 0); });
    on(m.mnuPrefs, [this] { panelKeyDown(VK_F12, 0); });
    on(m.mnuFormActiv, [this] { panelKeyDown(VK_F11, 0); });
    on(m.mnuMouseHide, [this] { panelKeyDown(VK_F12, VK_SHIFT_HELD); });
    on(m.mnuClipHistory, [this] { toggleToolWindow(PanelWindow::ClipHistory, m_state.clipHistoryOpen); });
    on(m.mnuImageMem, [this] { toggleToolWindow(PanelWindow::ImageMemory, m_state.imageMemoryOpen); });
    on(m.mnuKeysEdit, [this] {
        restoreBordered();
        openKeysEditFromMenu();
    });
    on(m.mnuProfileSelect, [this] {
        restoreBordered();
        OpenEditor(0);
    });
    on(m.mnuFreezeScreen, [this] { mnuFreezeScreen_Click(); });
    on(m.mnuFreezeSystray, [this] { mnuFreezeSystray_Click(); });
    on(m.mnuBorderOff, [this] { mnuBorderOff_Click(); });
    on(m.mnuHideAfterClick, [this] { mnuHideAfterClick_Click(); });
    on(m.mnuHide, [this] { hidePanel(); });
    on(m.mnuMinimize, [this] { minimisePanel(); });
    on(m.mnuOpen, [this] { openPanel(); });
    on(m.mnuQuit, [this] { mnuQuit_Click(); });
}

void frmMain::SetMenuGroups() {
    m_systray->SetMenuGroups(m_state,
                             MenuFacts{isMinimized(), m_state.borderlessShown && m_main2->isMinimized()});
}

void frmMain::ShowTrayMenu(int mode) {
    SystrayMenu& m = *m_systray;
    // 1. Every entry visible, no profile ticked, the ticks and enabling of the state.
    m.reset(m_state, MenuFacts{isMinimized(), m_state.borderlessShown && m_main2->isMinimized()});
    // 2. Only the groups of the mode.
    m.showMode(mode);
    // 3.
    m.tickProfile(m_state.currentProfile);
    // 4.
    const bool minimised = isMinimized();
    m.mnuOpen->setEnabled(minimised);
    m.mnuMinimize->setEnabled(!minimised);
    // 5. The bordered window in front, so that the menu takes the input (a minimised window is left
    // as it is: activating it would restore it).
    if (isVisible() && !minimised)
        guarded([this] {
            raise();
            activateWindow();
        });
    // 6. The chosen entry's action runs before this returns.
    m_popupRunner(m.menu(), QCursor::pos());
}

void frmMain::mnuProSelct_Click(int index) {
    if (index == m_state.currentProfile) return;
    restoreBordered();
    m_state.currentProfile = index;
    MakeMatrix();
}

void frmMain::mnuFreezeScreen_Click() {
    if (m_state.freezeOnScreen) {
        m_state.freezeOnScreen = false;
        return;
    }
    m_state.freezeOnScreen = true;
    m_state.freezeInTray = false;
    ShowPanel();
}

void frmMain::mnuFreezeSystray_Click() {
    if (m_state.freezeInTray) {
        m_state.freezeInTray = false;
        ShowPanel();
        return;
    }
    m_state.freezeInTray = true;
    m_state.freezeOnScreen = false;
    hidePanel();
}

void frmMain::mnuBorderOff_Click() {
    m_state.borderState = m_state.borderState == 0 ? 1 : 0;
    SwitchBorder();
}

void frmMain::mnuHideAfterClick_Click() {
    m_state.hideAfterClick = !m_state.hideAfterClick;
}

void frmMain::mnuQuit_Click() {
    const desktop::MessageResult answer =
        m_desktop.messageBox(QStringLiteral("Are you sure?"), QStringLiteral("Quit Plinkerpad"),
                             desktop::MessageIcon::Exclamation, desktop::MessageButtons::YesNo);
    if (answer == desktop::MessageResult::Yes) quit();
}

void frmMain::restoreBordered() {
    restoreNormal(*this);
}

void frmMain::toggleToolWindow(PanelWindow window, bool open) {
    if (!open) {
        openPanelWindow(window);
        return;
    }
    const WindowHooks* h = hooks(window);
    // The Image Memory window is brought back to the normal state before it closes.
    if (window == PanelWindow::ImageMemory && h->restore) h->restore();
    if (h->close) h->close();
}

// ==================================================================== hot keys

void frmMain::panelKeyDown(int virtualKey, int shift) {
    // Every key first brings the panel windows back to the normal state.
    if (m_state.borderlessShown) restoreNormal(*m_main2);
    restoreNormal(*this);

    const bool modifier = (shift & 7) != 0; // Shift, Ctrl or Alt
    if (virtualKey >= VK_0 + 1 && virtualKey <= VK_9) {
        showProfile(virtualKey - VK_0 - 1);
    } else if (virtualKey == VK_0) {
        showProfile(9);
    } else {
        switch (virtualKey) {
        case VK_F1:
            Readme();
            break;
        case VK_F2:
            OpenEditor(modifier ? 0 : 1);
            break;
        case VK_F3:
            m_state.currentButton = 0;
            OpenEditor(2);
            startFlash();
            break;
        case VK_F4:
            if (modifier)
                quit();
            else
                openPanelWindow(PanelWindow::Info);
            break;
        case VK_F5:
            showProfile(m_state.currentProfile <= 0 || m_state.currentProfile >= store::kProfileCount
                            ? store::kProfileCount - 1
                            : m_state.currentProfile - 1);
            break;
        case VK_F6:
            showProfile(m_state.currentProfile >= store::kProfileCount - 1 || m_state.currentProfile < 0
                            ? 0
                            : m_state.currentProfile + 1);
            break;
        case VK_F7:
            if (modifier)
                minimisePanel();
            else
                hidePanel();
            break;
        case VK_F8:
            if (modifier)
                m_state.store.activeFont = store::normalFont();
            else
                runFontChooser();
            AskFontSave();
            break;
        case VK_F9:
            if (!modifier)
                openPanelWindow(PanelWindow::ImageMemory);
            else if (m_state.store.preferences.clipHistoryRecording != 0)
                openPanelWindow(PanelWindow::ClipHistory);
            else
                m_desktop.beep();
            break;
        case VK_F10:
            survey();
            break;
        case VK_F11:
            openPanelWindow(PanelWindow::FormActivator);
            break;
        case VK_F12:
            if (modifier)
                openMouseHide();
            else if (openPanelWindow(PanelWindow::Preferences))
                MakeMatrix();
            break;
        default:
            break;
        }
    }
    m_state.panelShiftState = shift;
}

void frmMain::showProfile(int p) {
    m_state.currentProfile = p;
    MakeMatrix();
}

void frmMain::Readme() {
    try {
        // readme.txt ships in the program folder, wherever the current folder happens to be.
        const QString text = assign::readTextLines(store::ProgramPath(QStringLiteral("readme.txt")));
        m_state.viewText += text;
        showViewer(QImage());
    } catch (const desktop::Failure& e) {
        desktop::ReportError(m_desktop, e.description());
    }
}

void frmMain::survey() {
    m_state.surveyChosen = false;
    if (!openPanelWindow(PanelWindow::Survey)) return;
    // Closed with Send or Edit: the chosen button is played as if the user had released it.
    if (m_state.surveyChosen) keyMouseUp(m_state.currentButton, m_state.currentSide, 0);
}

// ==================================================================== windows

void frmMain::openWindow(assign::ShellWindow window) {
    switch (window) {
    case assign::ShellWindow::Info:
        openPanelWindow(PanelWindow::Info);
        break;
    case assign::ShellWindow::FormActivator:
        openPanelWindow(PanelWindow::FormActivator);
        break;
    case assign::ShellWindow::MouseHide:
        openMouseHide();
        break;
    case assign::ShellWindow::Preferences:
        openPanelWindow(PanelWindow::Preferences);
        break;
    case assign::ShellWindow::ClipHistory:
        openPanelWindow(PanelWindow::ClipHistory);
        break;
    case assign::ShellWindow::ImageMemory:
        openPanelWindow(PanelWindow::ImageMemory);
        break;
    }
}

void frmMain::openMouseHide() {
    frmMouseHide window(
        m_state, m_desktop, timMousePos, [this] { save(); }, this);
    window.exec();
}

// ==================================================================== editors

void frmMain::OpenEditor(int mode) {
    // 1. MakeMatrix starts the tracking again.
    timChckActiveWin.stop();
    // 2. The editors work with the bordered panel.
    m_state.savedBorderState = m_state.borderState;
    if (m_state.borderState == 1) {
        m_state.borderState = 0;
        SwitchBorder();
    }
    auto restoreBorder = [this] {
        if (m_state.savedBorderState == 1) {
            m_state.borderState = 1;
            SwitchBorder();
        }
    };
    switch (mode) {
    case 0:
        openPanelWindow(PanelWindow::ProfileEdit);
        MakeMatrix();
        restoreBorder();
        break;
    case 1:
        openPanelWindow(PanelWindow::ProfileSelect);
        if (m_state.profileEditPending) openPanelWindow(PanelWindow::ProfileEdit);
        restoreBorder();
        // Profile Select closed with Cancel lays nothing out; the tracking must not stay stopped,
        // or the runner would take its target from a stale history.
        if (!timChckActiveWin.isActive()) timChckActiveWin.start();
        break;
    case 2:
        m_state.currentSide = 1;
        if (!openPanelWindow(PanelWindow::KeysEditor)) {
            // No editor to give the border and the tracking back when it closes.
            restoreBorder();
            if (!timChckActiveWin.isActive()) timChckActiveWin.start();
            break;
        }
        FillDates();
        setSelectionPointer(true);
        break;
    default:
        if (!timChckActiveWin.isActive()) timChckActiveWin.start();
        restoreBorder();
        break;
    }
}

void frmMain::openKeysEditFromMenu() {
    m_state.currentButton = 0;
    OpenEditor(2);
    startFlash();
}

void frmMain::FillDates() {
    const WindowHooks* editor = hooks(PanelWindow::KeysEditor);
    if (editor->fill) editor->fill();
}

// ==================================================================== font

void frmMain::runFontChooser() {
    desktop::FontChoice chosen;
    if (!m_desktop.chooseFont(this, panelFont(), chosen)) return;
    store::FontRecord& font = m_state.store.activeFont;
    if (!chosen.faceName.isEmpty()) font.fontName = chosen.faceName.left(31);
    const int size = chosen.sizeTenths / 10;
    font.fontSize =
        static_cast<std::int16_t>(std::clamp(size, 0, int{std::numeric_limits<std::int16_t>::max()}));
    font.fontBold = chosen.weight == 700;
    font.fontItalic = chosen.italic;
}

void frmMain::chooseFont() {
    guarded([this] { m_desktop.activateApp(windowTitle()); });
    runFontChooser();
}

void frmMain::AskFontSave() {
    MakeMatrix();
    const store::FontRecord& saved = m_state.store.savedFont;
    const store::FontRecord& active = m_state.store.activeFont;
    if ((saved.fontName.isEmpty() || saved.fontName == active.fontName) &&
        saved.fontSize == active.fontSize && saved.fontBold == active.fontBold &&
        saved.fontItalic == active.fontItalic)
        return;
    const desktop::MessageResult answer =
        m_desktop.messageBox(QStringLiteral("Save font selection?"), QStringLiteral("Font has been changed"),
                             desktop::MessageIcon::Question, desktop::MessageButtons::YesNo);
    if (answer != desktop::MessageResult::Yes) return;
    m_state.store.savedFont = m_state.store.activeFont;
    save();
}

} // namespace panel
