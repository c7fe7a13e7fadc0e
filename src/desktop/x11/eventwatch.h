#pragma once
// Tells the program's event loop when the back end's X connection has something to read. A thread of
// its own waits on the connection's descriptor (it never calls Xlib), hands the news to `wake` and
// waits until the owner has read the events (served()) before it looks again, so one batch of input
// gives one wake-up.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace desktop::x11 {

class EventWatch {
public:
    /// Starts watching `descriptor`; `wake` is called from the watch's thread.
    EventWatch(int descriptor, std::function<void()> wake);
    /// Stops the thread and waits for it.
    ~EventWatch();
    EventWatch(const EventWatch&) = delete;
    EventWatch& operator=(const EventWatch&) = delete;

    /// The owner has read what was there: the watch may look at the descriptor again.
    void served();

private:
    void run();

    int m_descriptor;
    int m_stopPipe[2] = {-1, -1};
    std::function<void()> m_wake;
    std::mutex m_mutex;
    std::condition_variable m_servedChanged;
    bool m_waitingForService = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace desktop::x11
