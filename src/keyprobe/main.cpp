// Keyprobe: wiring only. --help and --version answer before any window opens; otherwise the window
// opens (it starts plinkerpad from Keyprobe's folder as it loads) and the program ends with it.
#include "frmMain.h"
#include "probeplaces.h"

#include "desktop/displaycheck.h"
#include "desktop/displayscale.h"
#include "desktop/widgets/accessiblenames.h"
#include "desktop/widgets/plaintexts.h"
#include "desktop/widgets/realdesktop.h"
#include "store/commandline.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    const store::CommandLineResult commandLine = store::readCommandLine(argc, argv, store::keyprobeHelp());
    if (commandLine.exitCode) return *commandLine.exitCode;
    // A display that cannot be opened ends the program with a message, where Qt would abort. On a
    // Wayland desktop the program goes its own way.
    if (!commandLine.waylandSession) {
        if (const std::optional<std::string> problem = desktop::unusableDisplay("keyprobe")) {
            std::fprintf(stderr, "%s\n", problem->c_str());
            return 1;
        }
    }

    const std::optional<double> scale = desktop::followDisplayDensity();
    QApplication app(argc, argv);
    desktop::forgetDisplayDensity(scale);
    desktop::nameControlsWhenShown(app);
    desktop::showTextsPlainly(app);
    QApplication::setApplicationName(QStringLiteral("keyprobe"));
    QApplication::setDesktopFileName(QStringLiteral("org.plinkerpad.Keyprobe"));
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<desktop::RealDesktop> desktop = desktop::RealDesktop::create();
    keyprobe::frmMain window(desktop->desktop().input, desktop->desktop().screen, desktop->desktop().programs,
                             keyprobe::Places::current());
    QObject::connect(&window, &keyprobe::frmMain::unloaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return QApplication::exec();
}
