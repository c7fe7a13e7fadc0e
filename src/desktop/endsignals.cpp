#include "endsignals.h"

#include "failures.h"

#if defined(Q_OS_UNIX)
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace desktop {

#if defined(Q_OS_UNIX)

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_pipe[2] = {-1, -1};

extern "C" void onEndSignal(int signal) {
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal that is still to be read: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &number, 1);
    errno = saved;
}

void setHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

} // namespace

EndSignals::EndSignals(std::function<void(int)> end, QObject* parent)
    : QObject(parent), m_end(std::move(end)) {
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcDesktop, "The signals that end the program cannot be watched: %s", std::strerror(errno));
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &EndSignals::readSignals);
    setHandler(onEndSignal);
}

EndSignals::~EndSignals() {
    setHandler(SIG_DFL);
}

void EndSignals::readSignals() {
    unsigned char numbers[16];
    ssize_t read = 0;
    while ((read = ::read(g_pipe[0], numbers, sizeof numbers)) > 0) {
        // Signals that came together ask for the one ending.
        if (m_ending) continue;
        m_ending = true;
        // From here on a signal ends the program at once, as it would without a handler.
        setHandler(SIG_DFL);
        if (m_end) m_end(numbers[0]);
    }
}

#else

EndSignals::EndSignals(std::function<void(int)> end, QObject* parent)
    : QObject(parent), m_end(std::move(end)) {}

EndSignals::~EndSignals() = default;

void EndSignals::readSignals() {}

#endif

} // namespace desktop
