// The program's entry: wiring only. One program per program folder (a second start hands over to the
// first and ends); the keys a killed run left down released; the store's start steps, then the panel
// with the program's windows registered: its load step (tray icon, menu captions, layout), its showing
// with the edge-hide timer, and 50 ms later the start mode. The program ends when the panel is
// unloaded (SH+F4, "Quit", the close button without closeHides, SIGTERM, SIGINT or SIGHUP); a
// Profiles.dat that cannot be loaded ends it before any window or tray icon exists.
#include "programlife.h"
#include "waylandnotice.h"

#include "desktop/displaycheck.h"
#include "desktop/displayscale.h"
#include "desktop/widgets/accessiblenames.h"
#include "desktop/widgets/plaintexts.h"
#include "desktop/widgets/realdesktop.h"
#include "panel/programicon.h"
#include "panel/programstart.h"
#include "registerwindows.h"
#include "store/appstate.h"
#include "store/commandline.h"
#include "store/programpath.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    // --help and --version answer before any window or display connection exists.
    const store::CommandLineResult commandLine = store::readCommandLine(argc, argv, store::plinkerpadHelp());
    if (commandLine.exitCode) return *commandLine.exitCode;
    // A display that cannot be opened ends the program with a message, where Qt would abort. On a
    // Wayland desktop the program goes its own way.
    if (!commandLine.waylandSession) {
        if (const std::optional<std::string> problem = desktop::unusableDisplay("plinkerpad")) {
            std::fprintf(stderr, "%s\n", problem->c_str());
            return 1;
        }
    }

    // The windows follow the screen's density where Qt would not by itself.
    const std::optional<double> scale = desktop::followDisplayDensity();
    QApplication app(argc, argv);
    desktop::forgetDisplayDensity(scale);
    desktop::nameControlsWhenShown(app);
    desktop::showTextsPlainly(app);
    QApplication::setApplicationName(QStringLiteral("plinkerpad"));
    QApplication::setDesktopFileName(QStringLiteral("org.plinkerpad.Plinkerpad"));
    QApplication::setWindowIcon(panel::programIcon());
    // The program ends when the panel is unloaded, not when its last window is hidden or closed.
    QApplication::setQuitOnLastWindowClosed(false);

    // One program per program folder: a second start brings the running panel to the front and ends.
    const std::unique_ptr<desktop::FolderInstance> folder = app::claimProgramFolder();
    if (!folder) return 0;

    std::unique_ptr<desktop::RealDesktop> desktop = desktop::RealDesktop::create();
    app::releaseKeysLeftDown(desktop->desktop().input);
    auto state = std::make_unique<store::AppState>();
    std::unique_ptr<panel::PanelController> panel =
        panel::startProgram(*state, desktop->desktop(), desktop->widgets(), app::registerWindows);
    if (!panel) return 1; // Profiles.dat could not be loaded; the error message has been shown
    if (commandLine.waylandSession) app::announceWaylandLimits(store::programFolder());

    const app::RunningProgram running(*folder, *panel, desktop->desktop());
    QObject::connect(panel.get(), &panel::PanelController::unloaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    const int result = QApplication::exec();
    return running.signalExitCode() ? running.signalExitCode() : result;
}
