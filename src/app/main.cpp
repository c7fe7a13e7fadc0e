// The program's entry: wiring only. The store's start steps 1 to 6, then the panel (steps 7 to 9: its
// load step lays the panel out, timStartmode applies the start mode 50 ms after it is shown).
#include "desktop/qt/qtdesktop.h"
#include "desktop/reporterror.h"
#include "panel/frmMain.h"
#include "store/appstate.h"
#include "store/startup.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plinkerpad"));
    // The program ends when the panel is unloaded, not when its last window is hidden or closed.
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<desktop::QtDesktop> desktop = desktop::QtDesktop::create();
    auto state = std::make_unique<store::AppState>();
    try {
        store::prepareStart(*state);
    } catch (const store::LoadError& e) {
        // No window and no tray icon exist yet: the error message, then the end.
        desktop::ReportError(*desktop, e.description());
        return 1;
    }

    panel::frmMain panel(*state, *desktop);
    QObject::connect(&panel, &panel::frmMain::unloaded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    panel.Show();
    return QApplication::exec();
}
