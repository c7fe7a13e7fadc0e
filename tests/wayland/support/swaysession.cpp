#include "swaysession.h"

#include "e2e/support/virtualdesktop.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLibraryInfo>
#include <QStandardPaths>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace wl {

namespace {

using Clock = std::chrono::steady_clock;

// The user sway runs as when the tests run as root.
constexpr const char* kSwayUser = "plinkerpad-sway";

void stopPid(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

/// The unprivileged user for sway under root, made when missing.
passwd* swayUser() {
    if (passwd* user = getpwnam(kSwayUser)) return user;
    QProcess add;
    add.start(QStringLiteral("useradd"),
              {QStringLiteral("--system"), QStringLiteral("--no-create-home"), QStringLiteral("--shell"),
               QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(kSwayUser)});
    add.waitForFinished(20000);
    if (passwd* user = getpwnam(kSwayUser)) return user;
    throw std::runtime_error("the user " + std::string(kSwayUser) +
                             " for sway cannot be made: " + add.readAllStandardError().toStdString());
}

void collect(const QJsonObject& node, bool floating, std::vector<SwayWindow>& out) {
    const QString type = node.value(QStringLiteral("type")).toString();
    if ((type == QLatin1String("con") || type == QLatin1String("floating_con")) &&
        node.contains(QStringLiteral("pid")) && node.value(QStringLiteral("pid")).toInt() > 0) {
        SwayWindow w;
        w.title = node.value(QStringLiteral("name")).toString();
        w.appId = node.value(QStringLiteral("app_id")).toString();
        w.xwayland = node.value(QStringLiteral("shell")).toString() == QLatin1String("xwayland");
        w.x11Class = node.value(QStringLiteral("window_properties"))
                         .toObject()
                         .value(QStringLiteral("class"))
                         .toString();
        w.focused = node.value(QStringLiteral("focused")).toBool();
        w.floating = floating || type == QLatin1String("floating_con");
        const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
        const QJsonObject inner = node.value(QStringLiteral("window_rect")).toObject();
        w.x = rect.value(QStringLiteral("x")).toInt() + inner.value(QStringLiteral("x")).toInt();
        w.y = rect.value(QStringLiteral("y")).toInt() + inner.value(QStringLiteral("y")).toInt();
        w.width = inner.value(QStringLiteral("width")).toInt();
        w.height = inner.value(QStringLiteral("height")).toInt();
        out.push_back(w);
    }
    for (const QJsonValue child : node.value(QStringLiteral("nodes")).toArray())
        collect(child.toObject(), floating, out);
    for (const QJsonValue child : node.value(QStringLiteral("floating_nodes")).toArray())
        collect(child.toObject(), true, out);
}

} // namespace

QStringList missingTools() {
    QStringList missing;
    for (const char* tool : {"sway", "swaymsg", "Xwayland", "foot", "wtype", "xterm", "xhost"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing << QString::fromLatin1(tool);
    // Qt's Wayland platform, for the native target
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                       QStringLiteral("/platforms/libqwayland-generic.so")))
        missing << QStringLiteral("qt6-wayland");
    return missing;
}

SwaySession::SwaySession(const QByteArray& extraConfig) {
    if (!m_work.isValid()) throw std::runtime_error("cannot create a work folder");
    const bool root = geteuid() == 0;
    uid_t uid = geteuid();
    gid_t gid = getegid();
    if (root) {
        const passwd* user = swayUser();
        uid = user->pw_uid;
        gid = user->pw_gid;
    }
    // sway's runtime folder: its own, reachable for it (not inside the root-only work folder).
    char pattern[] = "/tmp/plinkerpad-sway-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot create sway's runtime folder");
    m_runtime = QString::fromLocal8Bit(pattern);
    if (root && chown(pattern, uid, gid) != 0)
        throw std::runtime_error("cannot hand the runtime folder to sway's user");
    chmod(pattern, 0700);

    const QString displayFile = m_runtime + QStringLiteral("/x11-display");
    const QString config = m_runtime + QStringLiteral("/config");
    {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write sway's configuration");
        file.write("output * resolution 1280x800 position 0 0\n"
                   "xwayland enable\n"
                   "default_border normal\n"
                   "focus_follows_mouse no\n");
        file.write(extraConfig);
        // XWayland's display number, as sway gives it to the programs it starts; under root the test's
        // programs (root's) may use it too.
        const QString grant = root ? QStringLiteral("xhost +si:localuser:root >/dev/null 2>&1; ") : QString();
        file.write(
            QStringLiteral("exec sh -c '%1echo \"$DISPLAY\" > %2'\n").arg(grant, displayFile).toUtf8());
    }
    // sway, running as its own user, must be able to read its configuration.
    if (root && chown(config.toLocal8Bit().constData(), uid, gid) != 0)
        throw std::runtime_error("cannot give sway's configuration to its user");

    const std::string runtime = m_runtime.toStdString();
    std::vector<std::string> envStrings{"PATH=/usr/local/bin:/usr/bin:/bin",
                                        "HOME=" + runtime,
                                        "XDG_RUNTIME_DIR=" + runtime,
                                        "WLR_BACKENDS=headless",
                                        "WLR_RENDERER=pixman",
                                        "WLR_LIBINPUT_NO_DEVICES=1",
                                        "LANG=C.UTF-8"};
    std::vector<char*> envp;
    for (auto& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{"sway", "-c", config.toStdString()};
    std::vector<char*> argp;
    for (auto& s : args)
        argp.push_back(s.data());
    argp.push_back(nullptr);
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    int errors = devNull;
    if (const char* logs = std::getenv("PLINKERPAD_E2E_LOGS")) {
        const std::string path = std::string(logs) + "/sway.log";
        errors = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (errors < 0) errors = devNull;
    }
    // sway draws into shared memory (/dev/shm). A minimal root may have there only the bare folder
    // of the host's device tree, writable by root alone: sway then gets a tmpfs of its own there,
    // in a mount namespace of its own, which nothing outside it sees.
    struct stat shm {};
    const bool ownShm = root && (stat("/dev/shm", &shm) != 0 || (shm.st_mode & S_IWOTH) == 0);
    const pid_t parent = getpid();
    // Between fork and exec only async-signal-safe calls.
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        if (ownShm &&
            (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
             mount("tmpfs", "/dev/shm", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0))
            _exit(125);
        if (root) {
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(126);
            prctl(PR_SET_PDEATHSIG, SIGTERM); // cleared by the change of user
        }
        if (chdir(runtime.c_str()) != 0) _exit(126);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(errors, 2);
        execvpe(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    if (errors != devNull && errors >= 0) close(errors);
    if (devNull >= 0) close(devNull);
    m_sway = pid;

    const bool up = waitUntil(
        [&] {
            if (waitpid(m_sway, nullptr, WNOHANG) == m_sway) {
                m_sway = -1;
                return true;
            }
            const QStringList sockets =
                QDir(m_runtime).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
            QFile display(displayFile);
            if (sockets.isEmpty() || !QFile::exists(m_runtime + QStringLiteral("/wayland-1")) ||
                !display.open(QIODevice::ReadOnly))
                return false;
            m_x11Display = QString::fromUtf8(display.readAll()).trimmed();
            m_swaySocket = m_runtime + u'/' + sockets.front();
            m_waylandDisplay = m_runtime + QStringLiteral("/wayland-1");
            return !m_x11Display.isEmpty();
        },
        20000);
    if (!up || m_sway < 0) {
        stopPid(m_sway);
        QDir(m_runtime).removeRecursively();
        throw std::runtime_error("sway did not start (PLINKERPAD_E2E_LOGS=<folder> keeps what it said)");
    }
}

SwaySession::~SwaySession() {
    m_programs.stopAll();
    stopPid(m_sway);
    QDir(m_runtime).removeRecursively();
}

QProcessEnvironment SwaySession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    env.insert(QStringLiteral("DISPLAY"), m_x11Display);
    env.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_work.path());
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("XAUTHORITY"));
    return env;
}

void SwaySession::enter() const {
    qputenv("WAYLAND_DISPLAY", m_waylandDisplay.toUtf8());
    qputenv("DISPLAY", m_x11Display.toUtf8());
    qputenv("SWAYSOCK", m_swaySocket.toUtf8());
    qputenv("XDG_RUNTIME_DIR", m_work.path().toUtf8());
}

QProcess* SwaySession::startProgram(const QString& program, const QStringList& arguments,
                                    const QProcessEnvironment& environment) {
    return m_programs.start(program, arguments, environment, e2e::ChildPrograms::Output::OutputDropped);
}

void SwaySession::stopProgram(QProcess* process) {
    m_programs.stop(process);
}

QByteArray SwaySession::swaymsg(const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral("swaymsg"), QStringList{QStringLiteral("-s"), m_swaySocket} + arguments);
    process.waitForFinished(10000);
    return process.readAllStandardOutput();
}

std::vector<SwayWindow> SwaySession::windows() {
    const QJsonDocument tree = QJsonDocument::fromJson(
        swaymsg({QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")}));
    std::vector<SwayWindow> out;
    collect(tree.object(), false, out);
    return out;
}

std::optional<SwayWindow> SwaySession::window(const QString& title) {
    for (const SwayWindow& w : windows())
        if (w.title == title) return w;
    return std::nullopt;
}

std::optional<SwayWindow> SwaySession::focused() {
    for (const SwayWindow& w : windows())
        if (w.focused) return w;
    return std::nullopt;
}

bool SwaySession::waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    return e2e::VirtualDesktop::waitUntil(condition, timeoutMs);
}

bool SwaySession::holdsFor(const std::function<bool()>& condition, int durationMs) {
    return e2e::VirtualDesktop::holdsFor(condition, durationMs);
}

QString SwaySession::binDir() {
    return QStringLiteral(PLINKERPAD_BIN_DIR);
}

} // namespace wl
