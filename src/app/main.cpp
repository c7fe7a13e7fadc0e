// Draft of the program's entry: the start steps of the store; the panel adds steps 7 to 9.
#include "store/appstate.h"
#include "store/startup.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plinkerpad"));

    auto state = std::make_unique<store::AppState>();
    try {
        store::prepareStart(*state); // palette, name tables, defaults, version, LoadStore, profile
    } catch (const store::LoadError& e) {
        // No window and no tray icon exist yet: the error message, then the end. With the desktop in
        // place this is desktop::ReportError(desktop, e.description()).
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Error message"), e.description(),
                        QMessageBox::Ok);
        box.exec();
        return 1;
    }
    // Steps 7 to 9: show frmMain (its load step adds the tray icon and lays out the panel), start
    // timMousePos when mouseHideEnabled is 1, and timStartmode applies the start mode 50 ms later.
    return 0;
}
