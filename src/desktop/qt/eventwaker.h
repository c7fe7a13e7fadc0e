#pragma once
// Wakes the event loop of the thread that armed it at a given time, from a thread of its own. The
// waits that hold back timers cannot use a timer to end: they sleep in the event loop until an event
// comes or this wakes them.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

class QAbstractEventDispatcher;

namespace desktop {

class EventWaker {
public:
    using Clock = std::chrono::steady_clock;

    EventWaker() = default;
    ~EventWaker();
    EventWaker(const EventWaker&) = delete;
    EventWaker& operator=(const EventWaker&) = delete;

    /// Wakes the calling thread's event loop at `at` (replacing an earlier request).
    void wakeAt(Clock::time_point at);
    /// Drops the request.
    void cancel();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Clock::time_point> m_at;
    QAbstractEventDispatcher* m_dispatcher = nullptr;
    bool m_stopping = false;
    std::thread m_thread; // started by the first request
};

} // namespace desktop
