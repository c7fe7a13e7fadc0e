#include "runnerwindows.h"

#include "dialogs/frmascask.h"
#include "dialogs/frminput.h"
#include "dialogs/frmstop.h"
#include "dialogs/frmviewimg.h"

namespace panel {

RunnerWindows::RunnerWindows(store::AppState& state, assign::RunState& run, frmMain& view,
                             frmMain2& borderless, WindowModes& modes, const desktop::Desktop& desktop,
                             desktop::Stacking& stacking)
    : m_state(state), m_run(run), m_view(view), m_borderless(borderless), m_modes(modes),
      m_screen(desktop.screen), m_sound(desktop.sound), m_stacking(stacking) {}

RunnerWindows::~RunnerWindows() = default;

void RunnerWindows::showStopWindow() {
    if (!m_stop) {
        m_stop = new dialogs::frmStop(m_run, m_screen, m_stacking, &m_modes.activePanelWindow());
        m_stop->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_stop->show();
}

void RunnerWindows::closeStopWindow() {
    if (m_stop) m_stop->close();
}

void RunnerWindows::showViewer(const QImage& picture) {
    // Over the program's window that asks (the Keys editor's Help), else over the panel.
    QWidget* owner = desktop::windowInUse();
    dialogs::frmViewImg::showModal(m_state, m_screen, m_stacking, picture,
                                   owner ? owner : &m_modes.activePanelWindow());
}

std::optional<QString> RunnerWindows::askCode() {
    dialogs::frmASCASK prompt(m_state, m_screen, m_sound, m_stacking, &m_view,
                              m_state.borderlessShown ? &m_borderless : nullptr);
    prompt.exec();
    return prompt.answer();
}

std::optional<QString> RunnerWindows::askText() {
    dialogs::frmInput prompt(m_state, m_screen, m_stacking, &m_modes.activePanelWindow());
    prompt.exec();
    return prompt.answer();
}

} // namespace panel
