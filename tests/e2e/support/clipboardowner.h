#pragma once
// A clipboard owner of the test's own that misbehaves as some programs do: it takes the clipboard on
// a connection of its own and then answers no request at all (a hung program), or answers the list
// of its formats with a very long one (each number a format) and its text in UTF8_STRING. It serves
// from a thread of its own until it goes. Standard C++ in the interface; Xlib in the source.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace e2e {

class ClipboardOwner {
public:
    struct Behaviour {
        bool answers = true;          // false: every request stays unanswered
        std::string text;             // offered as UTF8_STRING
        std::size_t extraFormats = 0; // further formats listed before UTF8_STRING (the numbers 1..n)
    };

    /// Takes the clipboard on `display`; owns() tells when it does. Throws std::runtime_error when
    /// the display cannot be reached.
    ClipboardOwner(const std::string& display, Behaviour behaviour);
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    bool owns() const { return m_owns; }
    /// The requests for the clipboard it has had so far (answered or not).
    std::size_t requests() const { return m_requests; }

private:
    void serve();

    Behaviour m_behaviour;
    void* m_display = nullptr;
    unsigned long m_window = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_owns{false};
    std::atomic<std::size_t> m_requests{0};
    std::thread m_thread;
};

} // namespace e2e
