#include "eventwaker.h"

#include <QAbstractEventDispatcher>

namespace desktop {

EventWaker::~EventWaker() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void EventWaker::wakeAt(Clock::time_point at) {
    {
        std::lock_guard lock(m_mutex);
        m_at = at;
        m_dispatcher = QAbstractEventDispatcher::instance();
        if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

void EventWaker::cancel() {
    std::lock_guard lock(m_mutex);
    m_at.reset();
}

void EventWaker::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_stopping) return;
        if (!m_at) {
            m_changed.wait(lock);
            continue;
        }
        const Clock::time_point at = *m_at;
        if (m_changed.wait_until(lock, at, [&] { return m_stopping || m_at != at; })) continue;
        m_at.reset();
        // wakeUp may be called from any thread.
        if (m_dispatcher) m_dispatcher->wakeUp();
    }
}

} // namespace desktop
