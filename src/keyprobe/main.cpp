// Keyprobe: wiring only. --help and --version answer before any window opens; otherwise the window
// opens (it starts plinkerpad from Keyprobe's folder as it loads) and the program ends with it.
#include "frmMain.h"
#include "probeplaces.h"

#include "desktop/accessiblenames.h"
#include "desktop/displayscale.h"
#include "desktop/qt/qtdesktop.h"
#include "store/commandline.h"

#include <QApplication>

#include <memory>
#include <optional>

int main(int argc, char** argv) {
    const store::CommandLineResult commandLine = store::readCommandLine(argc, argv, store::keyprobeHelp());
    if (commandLine.exitCode) return *commandLine.exitCode;

    const std::optional<double> scale = desktop::followDisplayDensity();
    QApplication app(argc, argv);
    desktop::forgetDisplayDensity(scale);
    desktop::nameControlsWhenShown(app);
    QApplication::setApplicationName(QStringLiteral("keyprobe"));
    QApplication::setDesktopFileName(QStringLiteral("org.plinkerpad.Keyprobe"));
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<desktop::QtDesktop> desktop = desktop::QtDesktop::create();
    keyprobe::frmMain window(*desktop, *desktop, *desktop, keyprobe::Places::current());
    QObject::connect(&window, &keyprobe::frmMain::unloaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return QApplication::exec();
}
