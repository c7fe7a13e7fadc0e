#include "programwindows.h"

#include "frmMouseHide.h"
#include "panellog.h"

#include "assign/textfile.h"
#include "desktop/failures.h"
#include "desktop/reporterror.h"
#include "store/programpath.h"

namespace panel {

using assign::AppWindow;
using assign::EditorMode;

ProgramWindows::ProgramWindows(store::AppState& state, frmMain& view, dialogs::WindowRegistry& windows,
                               PanelTimers& timers, WindowModes& modes, PanelLayout& layout,
                               ClickDispatch& clicks, RunnerWindows& runnerWindows,
                               const desktop::Desktop& desktop, desktop::Stacking& stacking,
                               SaveFunction save)
    : m_state(state), m_view(view), m_windows(windows), m_timers(timers), m_modes(modes), m_layout(layout),
      m_clicks(clicks), m_runnerWindows(runnerWindows), m_desktop(desktop), m_stacking(stacking),
      m_save(std::move(save)) {
    registerOwnWindows();
}

void ProgramWindows::registerOwnWindows() {
    m_windows.add(AppWindow::MouseHide, dialogs::WindowRegistry::Modality::Modal, [this] {
        return std::make_unique<frmMouseHide>(m_state, m_desktop.screen, m_stacking, m_timers.timMousePos,
                                              m_save, &m_view);
    });
}

void ProgramWindows::openWindow(AppWindow window) {
    if (!m_windows.open(window)) desktop::skipFailure(lcPanel(), "beep", [this] { m_desktop.sound.beep(); });
}

void ProgramWindows::toggleToolWindow(AppWindow window, bool open) {
    if (!open) {
        openWindow(window);
        return;
    }
    // The Image Memory window is brought back to the normal state before it closes. Either closes as
    // its OK button does.
    if (window == AppWindow::ImageMemory) m_windows.restore(window);
    m_windows.confirm(window);
}

// ==================================================================== editors

void ProgramWindows::OpenEditor(EditorMode mode) {
    // MakeMatrix starts the tracking again.
    m_timers.timChckActiveWin.stop();
    // The editors work with the bordered panel. A Keys editor that is open already keeps the border
    // state it found, which it gives back when it closes.
    const bool keysEditOpen = mode == EditorMode::KeysEdit && m_windows.isOpen(AppWindow::KeysEditor);
    if (!keysEditOpen) m_state.savedBorderState = m_state.borderState;
    if (m_state.borderState == 1) {
        m_state.borderState = 0;
        m_modes.SwitchBorder();
    }
    auto restoreBorder = [this] {
        if (m_state.savedBorderState == 1) {
            m_state.borderState = 1;
            m_modes.SwitchBorder();
        }
    };
    auto trackAgain = [this] {
        // A window closed without a new layout must not leave the tracking stopped, or the runner
        // would take its target from a stale history.
        if (!m_timers.timChckActiveWin.isActive()) m_timers.timChckActiveWin.start();
    };
    switch (mode) {
    case EditorMode::ProfileEdit:
        openWindow(AppWindow::ProfileEdit);
        m_layout.MakeMatrix();
        restoreBorder();
        break;
    case EditorMode::ProfileSelect:
        openWindow(AppWindow::ProfileSelect);
        if (m_state.profileEditPending) {
            openWindow(AppWindow::ProfileEdit);
            // Profile Edit clears it as it closes; should it not have opened, the panel must not
            // stay pinned to its place.
            m_state.profileEditPending = false;
        }
        restoreBorder();
        trackAgain();
        break;
    case EditorMode::KeysEdit:
        m_state.currentSide = 1;
        if (!m_windows.open(AppWindow::KeysEditor)) {
            // No editor to give the border and the tracking back when it closes.
            m_desktop.sound.beep();
            restoreBorder();
            trackAgain();
            break;
        }
        FillDates();
        m_clicks.setSelectionPointer(true);
        break;
    }
}

void ProgramWindows::openKeysEditFromMenu() {
    m_state.currentButton = 0;
    OpenEditor(EditorMode::KeysEdit);
    m_clicks.startFlash();
}

void ProgramWindows::FillDates() {
    m_windows.fill(AppWindow::KeysEditor);
}

// ==================================================================== readme and survey

void ProgramWindows::showReadme() {
    try {
        // readme.txt ships in the program folder, wherever the current folder happens to be.
        const QString text = assign::readTextLines(store::ProgramPath(QStringLiteral("readme.txt")));
        m_state.viewText += text;
        m_runnerWindows.showViewer(QImage());
    } catch (const desktop::Failure& e) {
        desktop::ReportError(m_desktop.messageBoxes, e.description());
    }
}

void ProgramWindows::openSurvey() {
    m_state.surveyChosen = false;
    if (!m_windows.has(AppWindow::Survey)) {
        m_desktop.sound.beep();
        return;
    }
    openWindow(AppWindow::Survey);
    // Closed with Send or Edit: the chosen button is played as if the user had released it.
    if (m_state.surveyChosen) m_clicks.keyMouseUp(m_state.currentButton, m_state.currentSide, 0);
}

// ==================================================================== font

void ProgramWindows::runFontChooser() {
    // The font chooser frmFont sets activeFont when the user confirms the system font dialog.
    openWindow(AppWindow::FontChooser);
}

void ProgramWindows::chooseFont() {
    desktop::skipFailure(lcPanel(), "activate the panel",
                         [this] { m_desktop.windows.activateApp(m_view.windowTitle()); });
    runFontChooser();
}

void ProgramWindows::AskFontSave() {
    m_layout.MakeMatrix();
    const store::FontRecord& saved = m_state.store.savedFont;
    const store::FontRecord& active = m_state.store.activeFont;
    if ((saved.fontName.isEmpty() || saved.fontName == active.fontName) &&
        saved.fontSize == active.fontSize && saved.fontBold == active.fontBold &&
        saved.fontItalic == active.fontItalic)
        return;
    const desktop::MessageResult answer = m_desktop.messageBoxes.messageBox(
        QStringLiteral("Save font selection?"), QStringLiteral("Font has been changed"),
        desktop::MessageIcon::Question, desktop::MessageButtons::YesNo);
    if (answer != desktop::MessageResult::Yes) return;
    m_state.store.savedFont = m_state.store.activeFont;
    m_save();
}

} // namespace panel
