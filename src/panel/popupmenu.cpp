#include "popupmenu.h"

#include "panellog.h"

#include "desktop/failures.h"
#include "desktop/keys/virtualkeys.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>

namespace panel {

namespace {

using namespace desktop::keys;

constexpr int VK_F10 = VK_F1 + 9;
constexpr int VK_F11 = VK_F1 + 10;

using assign::AppWindow;
using assign::EditorMode;
using assign::MenuMode;

} // namespace

PopupMenu::PopupMenu(store::AppState& state, const PanelState& panel, SystrayMenu& menu, frmMain& view,
                     frmMain2& borderless, WindowModes& modes, PanelLayout& layout, ProgramWindows& windows,
                     HotKeys& hotKeys, const desktop::Desktop& desktop, const PopupRunner& popup,
                     assign::Shell& shell)
    : m_state(state), m_panel(panel), m_menu(menu), m_view(view), m_borderless(borderless), m_modes(modes),
      m_layout(layout), m_windows(windows), m_hotKeys(hotKeys), m_desktop(desktop), m_popup(popup),
      m_shell(shell) {
    connectEntries();
}

void PopupMenu::connectEntries() {
    SystrayMenu& m = m_menu;
    auto on = [this](QAction* entry, const char* what, auto action) {
        QObject::connect(entry, &QAction::triggered, &m_menu.menu(),
                         [what, action] { desktop::containFailure(lcPanel(), what, action); });
    };
    for (int i = 0; i < store::kProfileCount; ++i)
        on(m.mnuProSelct(i), "profile entry", [this, i] { mnuProSelct_Click(i); });
    on(m.mnuAbout, "About...", [this] {
        m_modes.restoreBordered();
        m_windows.openWindow(AppWindow::Info);
    });
    // These entries do what their hot keys do.
    on(m.mnuReadme, "Readme", [this] { m_hotKeys.panelKeyDown(VK_F1, 0); });
    on(m.mnuSurvey, "Button Survey", [this] { m_hotKeys.panelKeyDown(VK_F10, 0); });
    on(m.mnuPrefs, "Preferences", [this] { m_hotKeys.panelKeyDown(VK_F12, 0); });
    on(m.mnuFormActiv, "Form Activator", [this] { m_hotKeys.panelKeyDown(VK_F11, 0); });
    on(m.mnuMouseHide, "Hide at Mouse Position",
       [this] { m_hotKeys.panelKeyDown(VK_F12, store::kShiftHeld); });
    on(m.mnuClipHistory, "Clip History",
       [this] { m_windows.toggleToolWindow(AppWindow::ClipHistory, m_state.clipHistoryOpen); });
    on(m.mnuImageMem, "Image Memory",
       [this] { m_windows.toggleToolWindow(AppWindow::ImageMemory, m_state.imageMemoryOpen); });
    on(m.mnuKeysEdit, "Edit Keys", [this] {
        m_modes.restoreBordered();
        m_windows.openKeysEditFromMenu();
    });
    on(m.mnuProfileSelect, "Edit Profile", [this] {
        m_modes.restoreBordered();
        m_windows.OpenEditor(EditorMode::ProfileEdit);
    });
    on(m.mnuFreezeScreen, "Freeze on Screen", [this] { m_modes.toggleFreezeOnScreen(); });
    on(m.mnuFreezeSystray, "Freeze in Systray", [this] { m_modes.toggleFreezeInTray(); });
    on(m.mnuBorderOff, "Border off", [this] { m_modes.toggleBorder(); });
    on(m.mnuHideAfterClick, "Hide after a Button-Click", [this] { m_modes.toggleHideAfterClick(); });
    on(m.mnuHide, "Hide", [this] { m_modes.hidePanel(); });
    on(m.mnuMinimize, "Minimize", [this] { m_modes.minimisePanel(); });
    on(m.mnuOpen, "Open", [this] { m_modes.openPanel(); });
    on(m.mnuQuit, "Quit", [this] { mnuQuit_Click(); });
}

MenuFacts PopupMenu::menuFacts() const {
    return MenuFacts{m_view.isMinimized(), m_state.borderlessShown && m_borderless.isMinimized(),
                     m_panel.freezeOnScreen, m_panel.freezeInTray};
}

void PopupMenu::SetMenuGroups() {
    m_menu.SetMenuGroups(m_state, menuFacts());
}

void PopupMenu::ShowTrayMenu(MenuMode mode) {
    SystrayMenu& m = m_menu;
    // The window the user works in: the menu takes the focus for the panel, and gives it back there.
    const QString userWindow = titleOfUserWindow();
    // Every entry visible, no profile ticked, the ticks and enabling of the state; then only the
    // groups of the mode, and the current profile ticked.
    m.reset(m_state, menuFacts());
    m.showMode(mode);
    m.tickProfile(m_state.currentProfile);
    const bool minimised = m_view.isMinimized();
    m.mnuOpen->setEnabled(minimised);
    m.mnuMinimize->setEnabled(!minimised);
    // The bordered window in front, so that the menu takes the input (a minimised window is left as
    // it is: activating it would restore it).
    if (m_view.isVisible() && !minimised)
        desktop::containFailure(lcPanel(), "bring the panel to the front", [this] {
            m_view.raise();
            m_view.activateWindow();
        });
    // The chosen entry's action runs before this returns.
    m_popup(m.menu(), QCursor::pos());
    giveFocusBack(userWindow);
}

QString PopupMenu::titleOfUserWindow() {
    const desktop::WindowId window =
        desktop::valueOrSkip(lcPanel(), "read the foreground window", desktop::WindowId(0),
                             [this] { return m_desktop.windows.foregroundWindow(); });
    if (window == 0 || m_modes.isPanelWindow(window)) return {};
    return desktop::valueOrSkip(lcPanel(), "read the foreground title", QString(),
                                [&] { return m_desktop.windows.windowTitle(window); });
}

void PopupMenu::giveFocusBack(const QString& title) {
    if (title.isEmpty()) return;
    // An entry that opened a window of its own (Keys Edit, the Clip History) leaves the focus there;
    // otherwise the panel, which took it for the menu, would keep it, and the next key typed would
    // switch its profile.
    QWidget* active = QApplication::activeWindow();
    if (active && active != &m_view && active != &m_borderless) return;
    desktop::skipFailure(lcPanel(), "give the focus back", [&] { m_desktop.windows.activateApp(title); });
}

void PopupMenu::renameProfileEntries() {
    m_menu.setProfileCaptions(m_state.store);
}

void PopupMenu::mnuProSelct_Click(int index) {
    if (index == m_state.currentProfile) return;
    m_modes.restoreBordered();
    m_layout.showProfile(index);
}

void PopupMenu::mnuQuit_Click() {
    const desktop::MessageResult answer =
        m_desktop.messageBoxes.messageBox(QStringLiteral("Are you sure?"), QStringLiteral("Quit Plinkerpad"),
                                          desktop::MessageIcon::Exclamation, desktop::MessageButtons::YesNo);
    if (answer == desktop::MessageResult::Yes) m_shell.quit();
}

} // namespace panel
