#include "testwindows.h"

#include <algorithm>
#include <chrono>

namespace wintest {

namespace {

constexpr wchar_t kWindowClass[] = L"PlinkerpadTestWindow";
constexpr wchar_t kControlClass[] = L"PlinkerpadTestControl";
constexpr int kEditId = 1;
constexpr UINT kRunWork = WM_APP + 1;

struct WindowState {
    HWND edit = nullptr;
    std::vector<Click> clicks;
    bool quitOnDestroy = false;
};

WindowState* stateOf(HWND window) {
    return reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowState* state = stateOf(window);
    switch (message) {
    case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        state = new WindowState;
        state->quitOnDestroy = create->lpCreateParams != nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
        // No scroll bar: Wine redraws it on every typed character, which makes typing six times slower.
        state->edit =
            CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, 0, 10,
                            10, window, reinterpret_cast<HMENU>(kEditId), create->hInstance, nullptr);
        SendMessageW(state->edit, EM_SETLIMITTEXT, 0, 0);
        return state->edit ? 0 : -1;
    }
    case WM_SIZE:
        if (state && state->edit)
            MoveWindow(state->edit, 0, 0, LOWORD(lParam),
                       std::max(0, static_cast<int>(HIWORD(lParam)) - TestWindows::kStripHeight), TRUE);
        return 0;
    case WM_SETFOCUS:
        if (state && state->edit) SetFocus(state->edit);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (state)
            state->clicks.push_back({message == WM_LBUTTONDOWN ? 1 : 2, static_cast<short>(LOWORD(lParam)),
                                     static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_DESTROY:
        if (state && state->quitOnDestroy) PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        delete state;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK controlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunWork) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerClasses() {
    static const bool registered = [] {
        WNDCLASSW window{};
        window.lpfnWndProc = windowProc;
        window.hInstance = GetModuleHandleW(nullptr);
        window.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        window.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        window.lpszClassName = kWindowClass;
        RegisterClassW(&window);
        WNDCLASSW control{};
        control.lpfnWndProc = controlProc;
        control.hInstance = GetModuleHandleW(nullptr);
        control.lpszClassName = kControlClass;
        RegisterClassW(&control);
        return true;
    }();
    (void)registered;
}

HWND createWindow(const std::wstring& title, int x, int y, int width, int height, bool quitOnDestroy) {
    registerClasses();
    HWND window = CreateWindowExW(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, x, y, width, height,
                                  nullptr, nullptr, GetModuleHandleW(nullptr),
                                  quitOnDestroy ? reinterpret_cast<void*>(1) : nullptr);
    if (window) {
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    }
    return window;
}

HWND editOf(HWND window) {
    return GetDlgItem(window, kEditId);
}

} // namespace

TestWindows::TestWindows() {
    registerClasses();
    m_ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_thread = CreateThread(nullptr, 0, threadMain, this, 0, &m_threadId);
    WaitForSingleObject(m_ready, INFINITE);
}

TestWindows::~TestWindows() {
    onThread([] {
        // Every window of the thread goes with it; the message loop ends.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM) -> BOOL {
                DestroyWindow(window);
                return TRUE;
            },
            0);
        PostQuitMessage(0);
    });
    WaitForSingleObject(m_thread, 10000);
    CloseHandle(m_thread);
    CloseHandle(m_ready);
}

DWORD WINAPI TestWindows::threadMain(void* parameter) {
    auto* self = static_cast<TestWindows*>(parameter);
    self->m_control = CreateWindowExW(0, kControlClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    SetEvent(self->m_ready);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (IsWindow(self->m_control)) DestroyWindow(self->m_control);
    return 0;
}

void TestWindows::onThread(const std::function<void()>& work) {
    SendMessageW(m_control, kRunWork, 0, reinterpret_cast<LPARAM>(&work));
}

HWND TestWindows::open(const std::wstring& title, int x, int y, int width, int height) {
    HWND window = nullptr;
    onThread([&] { window = createWindow(title, x, y, width, height, false); });
    return window;
}

void TestWindows::close(HWND window) {
    onThread([&] { DestroyWindow(window); });
}

std::wstring TestWindows::text(HWND window) {
    HWND edit = editOf(window);
    const auto length = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto got = SendMessageW(edit, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                  reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

void TestWindows::setText(HWND window, const std::wstring& text) {
    SendMessageW(editOf(window), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring TestWindows::waitForText(HWND window, const std::wstring& expected, int timeoutMs) {
    std::wstring now;
    waitUntil([&] { return (now = text(window)) == expected; }, timeoutMs);
    return now;
}

std::wstring TestWindows::waitForQuiet(HWND window, int quietMs, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    std::wstring last = text(window);
    auto changed = Clock::now();
    waitUntil(
        [&] {
            std::wstring now = text(window);
            if (now != last) {
                last = std::move(now);
                changed = Clock::now();
            }
            return Clock::now() - changed >= std::chrono::milliseconds(quietMs);
        },
        timeoutMs);
    return last;
}

std::vector<Click> TestWindows::clicks(HWND window) {
    std::vector<Click> clicks;
    onThread([&] {
        if (WindowState* state = stateOf(window)) clicks = state->clicks;
    });
    return clicks;
}

std::vector<Click> TestWindows::waitForClicks(HWND window, std::size_t count, int timeoutMs) {
    std::vector<Click> now;
    waitUntil([&] { return (now = clicks(window)).size() >= count; }, timeoutMs);
    return now;
}

POINT TestWindows::toScreen(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return done();
        Sleep(5);
    }
}

int runWindowProcess(const std::wstring& title) {
    if (!createWindow(title, 600, 400, 400, 250, true)) return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

} // namespace wintest
