#include "hotkeys.h"

#include "panellog.h"
#include "windowstate.h"

#include "desktop/failures.h"
#include "desktop/keys/virtualkeys.h"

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

using assign::AppWindow;
using assign::EditorMode;

} // namespace

HotKeys::HotKeys(store::AppState& state, assign::RunState& run, frmMain& view, frmMain2& borderless,
                 PanelLayout& layout, WindowModes& modes, ProgramWindows& windows, ClickDispatch& clicks,
                 desktop::Sound& sound, assign::Shell& shell)
    : m_state(state), m_run(run), m_view(view), m_borderless(borderless), m_layout(layout), m_modes(modes),
      m_windows(windows), m_clicks(clicks), m_sound(sound), m_shell(shell) {}

void HotKeys::panelKeyEvent(int virtualKey, Qt::KeyboardModifiers modifiers, bool down) {
    int shift = shiftState(modifiers);
    // The state after the event: a modifier key's own press counts, its release does not.
    const int own = virtualKey == VK_SHIFT     ? store::kShiftHeld
                    : virtualKey == VK_CONTROL ? store::kCtrlHeld
                    : virtualKey == VK_MENU    ? store::kAltHeld
                                               : 0;
    shift = down ? (shift | own) : (shift & ~own);
    m_run.panelShiftState = shift;
    if (down) desktop::containFailure(lcPanel(), "hot key", [&] { panelKeyDown(virtualKey, shift); });
}

void HotKeys::panelKeyDown(int virtualKey, int shift) {
    // Every key first brings the panel windows back to the normal state.
    if (m_state.borderlessShown) restoreNormal(m_borderless);
    restoreNormal(m_view);

    const bool modifier = (shift & (store::kShiftHeld | store::kCtrlHeld | store::kAltHeld)) != 0;
    if (virtualKey >= VK_0 + 1 && virtualKey <= VK_9) {
        m_layout.showProfile(virtualKey - VK_0 - 1);
    } else if (virtualKey == VK_0) {
        m_layout.showProfile(9);
    } else {
        switch (virtualKey) {
        case VK_F1:
            m_windows.showReadme();
            break;
        case VK_F2:
            m_windows.OpenEditor(modifier ? EditorMode::ProfileEdit : EditorMode::ProfileSelect);
            break;
        case VK_F3:
            m_state.currentButton = 0;
            m_windows.OpenEditor(EditorMode::KeysEdit);
            m_clicks.startFlash();
            break;
        case VK_F4:
            if (modifier)
                m_shell.quit();
            else
                m_windows.openWindow(AppWindow::Info);
            break;
        case VK_F5:
            m_layout.showPreviousProfile();
            break;
        case VK_F6:
            m_layout.showNextProfile();
            break;
        case VK_F7:
            if (modifier)
                m_modes.minimisePanel();
            else
                m_modes.hidePanel();
            break;
        case VK_F8:
            if (modifier)
                m_state.store.activeFont = store::normalFont();
            else
                m_windows.runFontChooser();
            m_windows.AskFontSave();
            break;
        case VK_F9:
            if (!modifier)
                m_windows.openWindow(AppWindow::ImageMemory);
            else if (m_state.store.preferences.clipHistoryRecording != 0)
                m_windows.openWindow(AppWindow::ClipHistory);
            else
                m_sound.beep();
            break;
        case VK_F10:
            m_windows.openSurvey();
            break;
        case VK_F11:
            m_windows.openWindow(AppWindow::FormActivator);
            break;
        case VK_F12:
            if (modifier) {
                m_windows.openWindow(AppWindow::MouseHide);
            } else if (m_windows.has(AppWindow::Preferences)) {
                m_windows.openWindow(AppWindow::Preferences);
                m_layout.MakeMatrix();
            } else {
                m_sound.beep();
            }
            break;
        default:
            break;
        }
    }
    m_run.panelShiftState = shift;
}

} // namespace panel
