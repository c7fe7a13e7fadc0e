#include "virtualdesktop.h"

#include "x11probe.h"

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// How much slower the programs run in this build: the sanitizers' checks make what a test waits for
// come several times later (ThreadSanitizer most).
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PLINKERPAD_SLOWER_BY 4
#elif __has_feature(address_sanitizer)
#define PLINKERPAD_SLOWER_BY 2
#endif
#elif defined(__SANITIZE_THREAD__)
#define PLINKERPAD_SLOWER_BY 4
#elif defined(__SANITIZE_ADDRESS__)
#define PLINKERPAD_SLOWER_BY 2
#endif
#ifndef PLINKERPAD_SLOWER_BY
#define PLINKERPAD_SLOWER_BY 1
#endif
constexpr int kSlowerBy = PLINKERPAD_SLOWER_BY;

bool pollUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        if (QCoreApplication::instance())
            QTest::qWait(5);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void stopPid(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

VirtualDesktop::VirtualDesktop(const DesktopOptions& options) : m_options(options) {
    if (!m_work.isValid()) throw std::runtime_error("cannot create a work folder");

    // Xvfb picks a free display number and writes it to the descriptor when it is ready.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
    const pid_t xvfb = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp",
                              "-noreset", "-dpi", std::to_string(options.dpi)},
                             fds[1]);
    close(fds[1]);
    m_infrastructure.push_back(xvfb);
    std::string number;
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        if (read(fds[0], &c, 1) != 1) break;
        if (c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        stopInfrastructure();
        throw std::runtime_error("Xvfb did not start");
    }
    m_display = QStringLiteral(":") + QString::fromStdString(number);

    try {
        X11Probe probe(m_display.toStdString());
        if (options.windowManager) {
            m_infrastructure.push_back(spawn({"openbox", "--sm-disable"}, -1));
            if (!pollUntil([&] { return probe.rootHasProperty("_NET_SUPPORTING_WM_CHECK"); }, 10000))
                throw std::runtime_error("openbox did not start");
        }
        if (options.trayHost) {
            m_infrastructure.push_back(spawn({"trayer", "--SetDockType", "true", "--edge", "bottom",
                                              "--align", "right", "--widthtype", "request", "--height", "24"},
                                             -1));
            if (!pollUntil([&] { return probe.selectionHasOwner("_NET_SYSTEM_TRAY_S0"); }, 10000))
                throw std::runtime_error("trayer did not start");
        }
        if (options.accessibility) startAccessibility();
        m_probe = std::make_unique<X11Probe>(m_display.toStdString());
    } catch (...) {
        stopInfrastructure();
        throw;
    }
}

VirtualDesktop::~VirtualDesktop() {
    m_programs.stopAll();
    m_probe.reset();
    stopInfrastructure();
}

void VirtualDesktop::stopInfrastructure() {
    for (auto it = m_infrastructure.rbegin(); it != m_infrastructure.rend(); ++it)
        stopPid(*it);
    m_infrastructure.clear();
}

void VirtualDesktop::startAccessibility() {
    // The session bus says its address on descriptor 3 when it is ready.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    m_infrastructure.push_back(spawn({"dbus-daemon", "--session", "--nofork", "--print-address=3"}, fds[1]));
    close(fds[1]);
    std::string address;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        address += c;
    }
    close(fds[0]);
    if (address.empty()) throw std::runtime_error("the session bus did not start");
    m_sessionBus = QString::fromStdString(address);
    // The launcher registers org.a11y.Bus on the session bus and starts the accessibility bus, its
    // socket in the desktop's own folder; AccessibleTree waits until it answers.
    m_infrastructure.push_back(
        spawn({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, -1,
              {"DBUS_SESSION_BUS_ADDRESS=" + address, "XDG_RUNTIME_DIR=" + m_work.path().toStdString()}));
}

pid_t VirtualDesktop::spawn(const std::vector<std::string>& argv, int displayFd,
                            const std::vector<std::string>& extraEnv) {
    // Everything the child needs is made before fork: between fork and exec it only calls
    // async-signal-safe functions.
    const auto replaced = [&](const char* entry) {
        if (std::strncmp(entry, "DISPLAY=", 8) == 0) return true;
        for (const std::string& extra : extraEnv)
            if (std::strncmp(entry, extra.c_str(), extra.find('=') + 1) == 0) return true;
        return false;
    };
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e)
        if (!replaced(*e)) envStrings.emplace_back(*e);
    if (!m_display.isEmpty()) envStrings.push_back("DISPLAY=" + m_display.toStdString());
    envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& s : args)
        argp.push_back(s.data());
    argp.push_back(nullptr);
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    // With PLINKERPAD_E2E_LOGS set to a folder, what the desktop's programs say is kept there.
    int errors = devNull;
    if (const char* logs = std::getenv("PLINKERPAD_E2E_LOGS")) {
        const std::string path = std::string(logs) + "/" + argv.front() + ".log";
        errors = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (errors < 0) errors = devNull;
    }
    const pid_t parent = getpid();

    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(errors, 2);
        if (displayFd == 3)
            fcntl(3, F_SETFD, 0);
        else if (displayFd >= 0)
            dup2(displayFd, 3); // dup2 clears close-on-exec on the copy
        execvpe(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    if (errors != devNull && errors >= 0) close(errors);
    if (devNull >= 0) close(devNull);
    return pid;
}

QProcessEnvironment VirtualDesktop::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XAUTHORITY"));
    if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_work.path());
    if (!m_sessionBus.isEmpty()) {
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionBus);
        // Qt publishes its controls when a screen reader asks; here no one asks first.
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    }
    return env;
}

QProcess* VirtualDesktop::startProgram(const QString& program, const QStringList& arguments, bool quiet) {
    QProcess* p =
        m_programs.start(program, arguments, environment(),
                         quiet ? ChildPrograms::Output::ErrorsHidden : ChildPrograms::Output::ErrorsShown);
    p->waitForStarted(10000);
    return p;
}

void VirtualDesktop::stopProgram(QProcess* process) {
    m_programs.stop(process);
}

VirtualDesktop::Result VirtualDesktop::run(const QString& program, const QStringList& arguments,
                                           int timeoutMs, const QByteArray& input) {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, arguments);
    Result result;
    if (!process.waitForStarted(10000)) return result;
    if (!input.isEmpty()) process.write(input);
    process.closeWriteChannel();
    // The test program's events keep running meanwhile: the program may have to answer for a
    // selection it owns (the clipboard) while xclip reads it.
    if (QCoreApplication::instance())
        result.finished = pollUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    else
        result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(3000);
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    return result;
}

QProcess* VirtualDesktop::xclipOffer(const QString& target, const QByteArray& data) {
    X11Probe probe(display().toStdString());
    const std::uint64_t before = probe.selectionOwner("CLIPBOARD");
    QProcess* xclip =
        startProgram(QStringLiteral("xclip"),
                     {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                      QStringLiteral("-t"), target, QStringLiteral("-quiet")},
                     true);
    xclip->write(data);
    xclip->closeWriteChannel();
    // xclip owns the clipboard once it has read its input.
    const bool owns = waitUntil([&] {
        const std::uint64_t owner = probe.selectionOwner("CLIPBOARD");
        return owner != 0 && owner != before;
    });
    if (owns) return xclip;
    stopProgram(xclip);
    return nullptr;
}

bool VirtualDesktop::waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    return pollUntil(condition, timeoutMs * kSlowerBy);
}

bool VirtualDesktop::holdsFor(const std::function<bool()>& condition, int durationMs) {
    return !pollUntil([&] { return !condition(); }, durationMs);
}

std::uint64_t activeWindow(VirtualDesktop& desktop) {
    const VirtualDesktop::Result r = desktop.xdotool({QStringLiteral("getactivewindow")});
    bool ok = false;
    const std::uint64_t w = QString::fromUtf8(r.output).trimmed().toULongLong(&ok);
    return ok ? w : 0;
}

QString VirtualDesktop::binDir() {
    return QStringLiteral(PLINKERPAD_BIN_DIR);
}

} // namespace e2e
