#pragma once
// A private virtual desktop for one test program: Xvfb on a free display number, the openbox window
// manager (EWMH) and the trayer tray host (each may be left out), and where asked a session bus with
// the accessibility bus (AT-SPI) of its own, each started and waited for until it is ready. It stops
// exactly the processes it started, by process id and in reverse order, when it goes (also when a
// test failed); should the test program die, they get a signal from the kernel (parent-death signal).
// With PLINKERPAD_E2E_LOGS set to a folder, what Xvfb, openbox and trayer write goes to files there.

#include "childprograms.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <sys/types.h>
#include <vector>

namespace e2e {

class X11Probe;

/// How the virtual desktop looks.
struct DesktopOptions {
    bool trayHost = true;      // trayer in the bottom right corner; false: a desktop without a tray
    bool windowManager = true; // openbox; false: none (the test plays the window manager's part)
    int dpi = 96;              // the screen's dots per inch
    int width = 1280;          // the screen's size in pixels
    int height = 800;
    // A private session bus and accessibility bus (dbus-daemon, at-spi-bus-launcher): the programs
    // started on the desktop publish their controls, which AccessibleTree reads as a screen reader
    // does. Off by default: it makes every program of the desktop answer the bus.
    bool accessibility = false;
};

class VirtualDesktop {
public:
    /// Starts the three; throws std::runtime_error when one of them does not come up.
    explicit VirtualDesktop(const DesktopOptions& options = {});
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    /// The display name, ":7".
    const QString& display() const { return m_display; }
    /// The options it was started with.
    const DesktopOptions& options() const { return m_options; }
    /// A folder for the test's files (logs), removed with the desktop.
    QString workDir() const { return m_work.path(); }
    /// A look at the server on a connection of the harness.
    X11Probe& probe() { return *m_probe; }
    /// The environment for programs on this display (DISPLAY set, Qt on xcb; with accessibility the
    /// session bus, and Qt publishing the controls on it).
    QProcessEnvironment environment() const;
    /// The private session bus's address; empty without accessibility.
    const QString& sessionBus() const { return m_sessionBus; }

    /// Starts a program on the display. It is stopped by stopProgram, or with the desktop before the
    /// desktop's own processes.
    /// `quiet`: what it writes to standard error is dropped.
    QProcess* startProgram(const QString& program, const QStringList& arguments, bool quiet = false);
    void stopProgram(QProcess* process);

    struct Result {
        bool finished = false;
        int exitCode = -1;
        QByteArray output;
        QByteArray errors;
    };
    /// Runs a program on the display to its end (killed after `timeoutMs`), letting the test
    /// program's events run meanwhile.
    Result run(const QString& program, const QStringList& arguments, int timeoutMs = 10000,
               const QByteArray& input = {});
    Result xdotool(const QStringList& arguments) { return run(QStringLiteral("xdotool"), arguments); }
    Result xclip(const QStringList& arguments, const QByteArray& input = {}) {
        return run(QStringLiteral("xclip"), arguments, 10000, input);
    }
    /// Makes xclip the clipboard's owner with `data` as `target`; it serves it until stopped
    /// (stopProgram). Returns when xclip owns the clipboard; null when it did not come to own it.
    QProcess* xclipOffer(const QString& target, const QByteArray& data);

    /// How long the tests wait for a state that an idle machine reaches at once (a window that comes
    /// to the front, a text that arrives), and for a program to start and show its window: long
    /// enough for a loaded 2-core machine running the sanitized build. A wait ends as soon as the
    /// state is there, so a long one costs nothing when all goes well.
    static constexpr int kStateWaitMs = 20000;
    static constexpr int kStartWaitMs = 30000;

    /// Polls `condition` every few milliseconds until it holds or `timeoutMs` has passed, letting the
    /// test program's events run meanwhile. True when it held. Under the sanitizers, which make every
    /// program several times slower, the time is longer in proportion.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = kStateWaitMs);
    /// Watches `condition` for `durationMs`, letting the test program's events run meanwhile: true when
    /// it held all that time, false as soon as it did not. For what must not happen for a while.
    static bool holdsFor(const std::function<bool()>& condition, int durationMs);

    /// The folder of the project's programs (plinkerpad-target ...).
    static QString binDir();

private:
    pid_t spawn(const std::vector<std::string>& argv, int displayFd,
                const std::vector<std::string>& extraEnv = {});
    void startAccessibility();
    void stopInfrastructure();

    DesktopOptions m_options;
    QTemporaryDir m_work;
    QString m_display;
    QString m_sessionBus;
    std::vector<pid_t> m_infrastructure; // Xvfb, openbox, trayer: in the order started
    ChildPrograms m_programs;
    std::unique_ptr<X11Probe> m_probe;
};

/// The active window as the window manager announces it (_NET_ACTIVE_WINDOW), 0 when none: the
/// foreground window as plinkerpad hears of it.
std::uint64_t activeWindow(VirtualDesktop& desktop);

} // namespace e2e
