#pragma once
// A private headless sway (a wlroots compositor) with XWayland for one test program: its own runtime
// folder, a configuration with one output of 1280 x 800, no input devices until a client adds one.
// sway refuses to run as root: under root it runs as the unprivileged user "plinkerpad-sway", made
// when missing; the test's own programs connect to it by the socket's full path. It stops the
// processes it started, by process id, when it goes (and they get a signal should the test die).
// With PLINKERPAD_E2E_LOGS set to a folder, what sway writes goes to a file there.

#include "e2e/support/childprograms.h"

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace wl {

/// What a session needs that this machine lacks ("sway", "foot" ...), empty when nothing.
QStringList missingTools();

/// A window as sway's tree shows it.
struct SwayWindow {
    QString title;
    QString appId;    // native windows
    QString x11Class; // XWayland windows
    bool xwayland = false;
    bool focused = false;
    bool floating = false;
    int x = 0, y = 0, width = 0, height = 0; // the client area, layout pixels
};

class SwaySession {
public:
    /// Starts sway with `extraConfig` after its configuration and waits until it and its XWayland can
    /// be reached; throws std::runtime_error when they do not come up.
    explicit SwaySession(const QByteArray& extraConfig = {});
    ~SwaySession();
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    /// The full path of the Wayland socket (a WAYLAND_DISPLAY for any user).
    const QString& waylandDisplay() const { return m_waylandDisplay; }
    /// XWayland's display (":5").
    const QString& x11Display() const { return m_x11Display; }
    /// A folder for the test's files, removed with the session.
    QString workDir() const { return m_work.path(); }
    /// The environment for programs in the session (Qt's platform left to the program).
    QProcessEnvironment environment() const;
    /// Makes this process a client of the session (WAYLAND_DISPLAY, DISPLAY, XDG_RUNTIME_DIR).
    void enter() const;

    /// Starts a program in the session; stopped by stopProgram or with the session.
    QProcess* startProgram(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment);
    QProcess* startProgram(const QString& program, const QStringList& arguments) {
        return startProgram(program, arguments, environment());
    }
    void stopProgram(QProcess* process);

    /// Runs swaymsg with the arguments; its output.
    QByteArray swaymsg(const QStringList& arguments);
    /// The windows of the tree, in its order.
    std::vector<SwayWindow> windows();
    /// The window whose title is `title`.
    std::optional<SwayWindow> window(const QString& title);
    /// The focused window, none when the focus is on no window.
    std::optional<SwayWindow> focused();

    /// Polls `condition` until it holds or `timeoutMs` passes, letting the events run meanwhile.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
    /// Watches `condition` for `durationMs`: true when it held all that time, false as soon as it did
    /// not. For what must not happen for a while.
    static bool holdsFor(const std::function<bool()>& condition, int durationMs);
    /// The folder of the project's programs.
    static QString binDir();

private:
    QTemporaryDir m_work; // the test's files and the clients' runtime folder
    QString m_runtime;    // sway's runtime folder, owned by the user it runs as
    QString m_waylandDisplay;
    QString m_swaySocket;
    QString m_x11Display;
    pid_t m_sway = -1;
    e2e::ChildPrograms m_programs;
};

} // namespace wl
