#include "eventwatch.h"

#include "desktop/os.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace desktop::x11 {

EventWatch::EventWatch(int descriptor, std::function<void()> wake)
    : m_descriptor(descriptor), m_wake(std::move(wake)) {
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0) throw os::OsFailure("No pipe for the event watch.");
    m_thread = std::thread([this] { run(); });
}

EventWatch::~EventWatch() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_servedChanged.notify_all();
    const char stop = 1;
    while (::write(m_stopPipe[1], &stop, 1) < 0 && errno == EINTR) {
    }
    if (m_thread.joinable()) m_thread.join();
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
}

void EventWatch::served() {
    {
        std::lock_guard lock(m_mutex);
        m_waitingForService = false;
    }
    m_servedChanged.notify_all();
}

void EventWatch::run() {
    for (;;) {
        pollfd fds[2] = {{m_descriptor, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            os::logWarning("x11",
                           std::string("the event watch ends: waiting for the display's events failed: ") +
                               std::strerror(errno));
            return;
        }
        if (fds[1].revents != 0) return;
        if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            os::logWarning("x11", "the event watch ends: the connection to the display is gone");
            return;
        }
        if ((fds[0].revents & POLLIN) == 0) continue;
        std::unique_lock lock(m_mutex);
        if (m_stopping) return;
        m_waitingForService = true;
        lock.unlock();
        m_wake();
        lock.lock();
        m_servedChanged.wait(lock, [this] { return !m_waitingForService || m_stopping; });
        if (m_stopping) return;
    }
}

} // namespace desktop::x11
