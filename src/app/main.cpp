// The program's entry: wiring only. The store's start steps, then the panel with the program's
// windows registered: its load step (tray icon, menu captions, layout), its showing with the
// edge-hide timer, and 50 ms later the start mode. The program ends when the panel is unloaded
// (SH+F4, "Quit", the close button without closeHides); a Profiles.dat that cannot be loaded ends it
// before any window or tray icon exists.
#include "waylandnotice.h"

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

#include <memory>
#include <optional>

int main(int argc, char** argv) {
    // --help and --version answer before any window or display connection exists.
    const store::CommandLineResult commandLine = store::readCommandLine(argc, argv, store::plinkerpadHelp());
    if (commandLine.exitCode) return *commandLine.exitCode;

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

    std::unique_ptr<desktop::RealDesktop> desktop = desktop::RealDesktop::create();
    auto state = std::make_unique<store::AppState>();
    std::unique_ptr<panel::PanelController> panel =
        panel::startProgram(*state, desktop->desktop(), desktop->widgets(), app::registerWindows);
    if (!panel) return 1; // Profiles.dat could not be loaded; the error message has been shown
    if (commandLine.waylandSession) app::announceWaylandLimits(store::programFolder());

    QObject::connect(panel.get(), &panel::PanelController::unloaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return QApplication::exec();
}
