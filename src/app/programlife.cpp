#include "programlife.h"

#include "desktop/failures.h"
#include "store/programpath.h"

#include <QDir>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QWidget>

namespace app {

namespace {

Q_LOGGING_CATEGORY(lcProgram, "plinkerpad.program", QtWarningMsg)

} // namespace

std::unique_ptr<desktop::FolderInstance> claimProgramFolder() {
    std::unique_ptr<desktop::FolderInstance> folder = desktop::FolderInstance::claim(store::programFolder());
    if (folder->first()) {
        folder->listen();
        return folder;
    }
    if (!folder->askToShow()) {
        // It does not answer (it hangs, or it is another user's): say why this start ends.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Plinkerpad"),
                        QStringLiteral("Plinkerpad runs on the folder \"%1\" already, but does not answer. "
                                       "Only one Plinkerpad at a time can use a folder.")
                            .arg(QDir::toNativeSeparators(store::programFolder())),
                        QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    return nullptr;
}

void releaseKeysLeftDown(desktop::Input& input) {
    desktop::skipFailure(lcProgram(), "release the keys left down", [&] { input.releaseAbandonedInput(); });
}

RunningProgram::RunningProgram(desktop::FolderInstance& folder, panel::PanelController& panel,
                               const desktop::Desktop& desktop)
    : m_panel(panel), m_desktop(desktop), m_signals([this](int signal) { endOnSignal(signal); }) {
    QObject::connect(&folder, &desktop::FolderInstance::showRequested, &panel,
                     [this] { bringPanelToFront(); });
}

void RunningProgram::bringPanelToFront() {
    // Out of the tray, a minimised state or the edge, and activated as a pager activates a window (a
    // program's own request from the background is one a window manager may refuse).
    m_panel.modes().ShowPanel();
    m_panel.modes().activePanelWindow().raise();
    desktop::skipFailure(lcProgram(), "bring the panel to the front",
                         [this] { m_desktop.windows.activateApp(m_panel.modes().activePanelCaption()); });
}

void RunningProgram::endOnSignal(int signal) {
    qCDebug(lcProgram, "ending on signal %d", signal);
    m_signalExitCode = 128 + signal;
    desktop::skipFailure(lcProgram(), "release the keys held",
                         [this] { m_desktop.input.releaseHeldInput(); });
    // The end of SH+F4 (no question), and every assign run ends at once.
    m_panel.runner().quitProgram();
}

} // namespace app
