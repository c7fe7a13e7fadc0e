#pragma once
// The main function of an end-to-end test program: the virtual desktop comes up first, the Qt
// application (on that display) and the test object after it, and they go in reverse order.
//
//   class tst_Typing : public QObject { Q_OBJECT
//   public: explicit tst_Typing(e2e::VirtualDesktop& desktop); ... };
//   PLINKERPAD_E2E_MAIN(tst_Typing)

#include "virtualdesktop.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace e2e {

/// Brings up a virtual desktop of `options`, makes it this process's display, runs `work` (taking the
/// desktop, returning the exit status) under a Qt application on it, and takes the application and
/// then the desktop down. 1 when the desktop did not start.
template <class Work>
int onVirtualDesktop(int argc, char** argv, const DesktopOptions& options, Work&& work) {
    std::unique_ptr<VirtualDesktop> desktop;
    try {
        desktop = std::make_unique<VirtualDesktop>(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The virtual desktop did not start: %s\n", e.what());
        return 1;
    }
    qputenv("DISPLAY", desktop->display().toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", desktop->workDir().toUtf8());
    int result = 0;
    {
        QApplication app(argc, argv);
        result = work(*desktop);
    }
    desktop.reset();
    return result;
}

template <class TestObject> int runTests(int argc, char** argv, const DesktopOptions& options = {}) {
    return onVirtualDesktop(argc, argv, options, [&](VirtualDesktop& desktop) {
        TestObject test(desktop);
        return QTest::qExec(&test, argc, argv);
    });
}

} // namespace e2e

/// Runs a statement that must not throw; a failure becomes the test's failure with its description.
#define E2E_NO_THROW(statement)                                                                              \
    do {                                                                                                     \
        try {                                                                                                \
            statement;                                                                                       \
        } catch (const std::exception& e) {                                                                  \
            QFAIL(e.what());                                                                                 \
        }                                                                                                    \
    } while (false)

#define PLINKERPAD_E2E_MAIN(TestObject)                                                                      \
    int main(int argc, char** argv) {                                                                        \
        return e2e::runTests<TestObject>(argc, argv);                                                        \
    }

/// The same on a desktop of other options: PLINKERPAD_E2E_MAIN_WITH(tst_NoTray, {.trayHost = false})
#define PLINKERPAD_E2E_MAIN_WITH(TestObject, ...)                                                            \
    int main(int argc, char** argv) {                                                                        \
        return e2e::runTests<TestObject>(argc, argv, e2e::DesktopOptions __VA_ARGS__);                       \
    }
