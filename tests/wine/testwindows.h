#pragma once
// Target windows for the Windows back end's tests: top-level windows with a multi-line EDIT control
// (which takes the focus whenever the window is active) above a strip that records the mouse
// buttons pressed on it. They live on a thread of their own with its own message loop, so that the
// test's thread drives the back end as another program would, and reads the windows' state by
// messages.

#include "desktop/win32/win32api.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace wintest {

struct Click {
    int button = 0; // 1 left, 2 right
    int x = 0;      // client coordinates of the window
    int y = 0;
    friend bool operator==(const Click&, const Click&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Click& click) {
        return out << (click.button == 1 ? "left" : "right") << " at " << click.x << "," << click.y;
    }
};

class TestWindows {
public:
    /// The height of the strip below the EDIT control that records clicks.
    static constexpr int kStripHeight = 60;

    TestWindows();
    ~TestWindows();
    TestWindows(const TestWindows&) = delete;
    TestWindows& operator=(const TestWindows&) = delete;

    /// A new shown window; its frame's top left corner at x, y.
    HWND open(const std::wstring& title, int x, int y, int width = 500, int height = 300);
    void close(HWND window);

    /// Runs `work` on the windows' thread and returns when it has run.
    void onThread(const std::function<void()>& work);

    std::wstring text(HWND window);
    void setText(HWND window, const std::wstring& text);
    /// Polls the EDIT text until it equals `expected` or `timeoutMs` has passed; the text at the end.
    std::wstring waitForText(HWND window, const std::wstring& expected, int timeoutMs = 5000);
    /// Polls until the EDIT text has not changed for `quietMs`; the text at the end.
    std::wstring waitForQuiet(HWND window, int quietMs = 300, int timeoutMs = 10000);

    std::vector<Click> clicks(HWND window);
    /// Polls until the window has recorded `count` clicks or `timeoutMs` has passed.
    std::vector<Click> waitForClicks(HWND window, std::size_t count, int timeoutMs = 3000);

    /// The screen position of a client point of the window.
    POINT toScreen(HWND window, int x, int y);

private:
    static DWORD WINAPI threadMain(void* self);
    HANDLE m_thread = nullptr;
    DWORD m_threadId = 0;
    HWND m_control = nullptr; // message-only window of the thread that runs onThread's work
    HANDLE m_ready = nullptr;
};

/// Polls `done` every few milliseconds until it is true or `timeoutMs` has passed; its last result.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

/// For the program's own second process: one window with this title on the calling thread, until it
/// is closed. The exit status.
int runWindowProcess(const std::wstring& title);

} // namespace wintest
