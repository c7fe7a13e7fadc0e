#pragma once
// What the fuzz targets share: a Qt application for the code that needs one (fonts, text documents,
// the clipboard of the fake desktop), on the offscreen platform, made once per process.

#include <QByteArray>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>

namespace fuzzing {

/// Makes the one QApplication of the process (offscreen, no display needed), and points the program
/// folder at an empty temporary folder, so that nothing a target runs reads or seeds the user's.
inline void ensureApplication() {
    static QTemporaryDir* home = nullptr;
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives as long as the process
    home = new QTemporaryDir;
    qputenv("PLINKERPAD_HOME", home->path().toUtf8());
}

} // namespace fuzzing
