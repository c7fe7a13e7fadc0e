// The Windows back end against real windows: typing the key-string notation into an EDIT control,
// keys, key state, the pointer and the mouse, activation by title, placement and stacking. Runs on
// Windows or under Wine (scripts/run-wine).

#include "testwindows.h"
#include "wintest.h"

#include "desktop/keys/keystring.h"
#include "desktop/keys/virtualkeys.h"
#include "desktop/os.h"
#include "desktop/win32/win32api.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using desktop::keys::KeyAction;
namespace keys = desktop::keys;
namespace os = desktop::os;
using wintest::TestWindows;

constexpr wchar_t kOtherProcessTitle[] = L"Plinkerpad Wine other process";

os::Backend& backend() {
    static std::unique_ptr<os::Backend> instance = os::createBackend();
    return *instance;
}

TestWindows& windows() {
    static TestWindows instance;
    return instance;
}

os::WindowId idOf(HWND window) {
    return static_cast<os::WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

std::string utf8(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}

/// The window that typing tests type into, in front and empty.
HWND typingTarget() {
    static HWND target = windows().open(L"Plinkerpad Wine typing", 40, 40, 700, 400);
    REQUIRE(backend().activateWindow(idOf(target), 2000));
    windows().setText(target, L"");
    return target;
}

KeyAction character(char32_t c, unsigned modifiers = keys::NoModifier) {
    return {KeyAction::Kind::Character, c, 0, modifiers};
}

KeyAction virtualKey(int code, unsigned modifiers = keys::NoModifier) {
    return {KeyAction::Kind::VirtualKey, 0, code, modifiers};
}

std::vector<KeyAction> characters(std::u32string_view text) {
    std::vector<KeyAction> actions;
    for (char32_t c : text)
        actions.push_back(character(c));
    return actions;
}

void tap(int vk, int scan, bool extended = false) {
    backend().postKey(vk, scan, extended, true);
    backend().postKey(vk, scan, extended, false);
}

/// Which of the client windows activateApp chooses: the topmost whose title equals `title`, else the
/// topmost whose title begins with it.
std::optional<os::WindowId> windowForTitle(const std::string& title) {
    const std::vector<os::ClientWindow> all = backend().clientWindows();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->title == title) return it->id;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->title.starts_with(title)) return it->id;
    return std::nullopt;
}

/// Where in the bottom-first stacking order the window stands; -1 when it is not listed.
int stackingPlace(HWND window) {
    const std::vector<os::ClientWindow> all = backend().clientWindows();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].id == idOf(window)) return static_cast<int>(i);
    return -1;
}

/// Waits until the window stands above every other window that is not topmost: an activated window
/// is raised by its own thread as it takes the activation, a moment after it is in front.
bool waitRaised(HWND window) {
    return wintest::waitUntil(
        [&] {
            const std::vector<os::ClientWindow> all = backend().clientWindows();
            bool after = false;
            for (const os::ClientWindow& w : all) {
                if (after && !(GetWindowLongPtrW(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(w.id)),
                                                 GWL_EXSTYLE) &
                               WS_EX_TOPMOST))
                    return false;
                after = after || w.id == idOf(window);
            }
            return after;
        },
        2000);
}

// ------------------------------------------------------------------------------------------- typing

WIN_TEST(typesTheNotation) {
    struct Row {
        std::u8string_view keys;
        std::wstring_view expected;
    };
    const Row rows[] = {
        {u8"Hello, World! 123 <>?[]|\\`'\"_=@#$&*", L"Hello, World! 123 <>?[]|\\`'\"_=@#$&*"},
        {u8"{+}{^}{%}{~}{(}{)}{{}{}}", L"+^%~(){}"},
        {u8"a~b\rc\r\nd{ENTER}e{RETURN}f", L"a\r\nb\r\nc\r\nd\r\ne\r\nf"},
        {u8"x{TAB}y\tz", L"x\ty\tz"},
        {u8"+a+(bc)d%+", L"ABCd"},
        {u8"{a 3}{+ 2}{} 2}{LEFT 0}", L"aaa++}}"},
        {u8"abc{LEFT}{LEFT}X{END}Y{HOME}Z", L"ZaXbcY"},
        {u8"abcd{BS}{BACKSPACE}{BKSP}e", L"ae"},
        {u8"abc{HOME}{DEL}{DELETE}", L"c"},
        {u8"a{ENTER}b{UP}x{DOWN}{PGUP}{HOME}y{PGDN}{END}z", L"yax\r\nbz"},
        {u8"a{ENTER}bc^{HOME}x^{END}y", L"xa\r\nbcy"},
        {u8"hello+{HOME}bye", L"bye"},
        {u8"{ESC}{F1}{F16}{NUMLOCK}{NUMLOCK}{SCROLLLOCK}{SCROLLLOCK}{CAPSLOCK}{CAPSLOCK}{INSERT}{INSERT}"
         u8"{BREAK}{HELP}{PRTSC}ok",
         L"ok"},
        {u8"äöüß ÄÖÜ éèêç ñ å ø", L"äöüß ÄÖÜ éèêç ñ å ø"},
        {u8"αβγ Ωμέγα привет 漢字 😀", L"αβγ Ωμέγα привет 漢字 😀"},
        {u8"{é 2}+(é)", L"ééé"},
    };
    for (const Row& row : rows) {
        HWND target = typingTarget();
        const std::string keyString = utf8(row.keys);
        backend().type(keys::parseKeyString(std::string_view(keyString)), true);
        const std::wstring got = windows().waitForText(target, std::wstring(row.expected), 3000);
        wintest::checkEqual(got, std::wstring(row.expected), ("typed " + wintest::show(keyString)).c_str(),
                            "the text", __FILE__, __LINE__);
    }
}

WIN_TEST(typesLineBreaksAndControlCharactersAsAKeyboardDoes) {
    HWND target = typingTarget();
    // CR LF is one line break; a lone LF or CR is one too.
    backend().type(characters(U"a\r\nb\nc\rd"), true);
    CHECK_EQ(windows().waitForText(target, L"a\r\nb\r\nc\r\nd"), std::wstring(L"a\r\nb\r\nc\r\nd"));
    // Control characters are letters with Control: Control-X cuts the selection, Control-V pastes.
    backend().type(keys::parseKeyString(std::string_view("+{HOME}")), true);
    backend().type(characters(U"\x18"), true);
    CHECK_EQ(windows().waitForText(target, L"a\r\nb\r\nc\r\n"), std::wstring(L"a\r\nb\r\nc\r\n"));
    backend().type(characters(U"\x16\x16"), true);
    CHECK_EQ(windows().waitForText(target, L"a\r\nb\r\nc\r\ndd"), std::wstring(L"a\r\nb\r\nc\r\ndd"));
}

WIN_TEST(capsLockDoesNotChangeTheCaseOfTypedLetters) {
    HWND target = typingTarget();
    const int capital = keys::VK_CAPITAL;
    tap(capital, keys::pcScanCode(capital));
    windows().waitForQuiet(target, 100);
    const bool capsOn = (GetKeyState(capital) & 1) != 0;
    backend().type(keys::parseKeyString(std::string_view("aB+c")), true);
    const std::wstring got = windows().waitForText(target, L"aBC");
    tap(capital, keys::pcScanCode(capital));
    CHECK(capsOn);
    CHECK_EQ(got, std::wstring(L"aBC"));
}

WIN_TEST(refusesWhatCannotBeTypedAndTypesNothingOfIt) {
    HWND target = typingTarget();
    const std::vector<std::vector<KeyAction>> refused = {
        {character(U'a', keys::ShiftModifier), character(0)},
        {character(U'a'), character(0xD800)},
        {character(U'a'), character(0x110000)},
        {character(U'a'), character(0x1F)},
        {character(U'a'), virtualKey(0)},
        {character(U'a'), virtualKey(255)},
        {character(U'a'), virtualKey(keys::VK_LBUTTON)},
    };
    for (const auto& actions : refused) {
        bool threw = false;
        try {
            backend().type(actions, true);
        } catch (const os::OsFailure&) {
            threw = true;
        }
        CHECK(threw);
    }
    backend().type(characters(U"ok"), true);
    CHECK_EQ(windows().waitForText(target, L"ok"), std::wstring(L"ok"));
    // No modifier was left down.
    CHECK((GetAsyncKeyState(keys::VK_SHIFT) & 0x8000) == 0);
}

// ------------------------------------------------------------------------------------------- keys

WIN_TEST(postKeyInjectsOneKeyEventWithItsScanCode) {
    HWND target = typingTarget();
    tap(keys::VK_A + ('q' - 'a'), 0x10);
    tap(keys::VK_A + ('w' - 'a'), 0x11);
    tap(keys::VK_LEFT, 0x4B, true);
    backend().postKey(keys::VK_SHIFT, 0x2A, false, true);
    tap(keys::VK_A + ('x' - 'a'), 0x2D);
    backend().postKey(keys::VK_SHIFT, 0x2A, false, false);
    CHECK_EQ(windows().waitForText(target, L"qXw"), std::wstring(L"qXw"));

    struct Bad {
        int vk, scan;
    };
    for (const Bad bad : {Bad{-1, 0}, Bad{256, 0}, Bad{keys::VK_A, -1}, Bad{keys::VK_A, 256}, Bad{0, 0}}) {
        bool threw = false;
        try {
            backend().postKey(bad.vk, bad.scan, false, true);
        } catch (const os::OsFailure&) {
            threw = true;
        }
        CHECK(threw);
    }
}

WIN_TEST(isKeyDownSeesKeysDownNowAndPressedSinceLastAsked) {
    typingTarget();
    const int key = keys::VK_F1 + 7; // F8: types nothing
    const int scan = keys::pcScanCode(key);
    backend().isKeyDown(key); // forget earlier presses
    CHECK(!backend().isKeyDown(key));
    backend().postKey(key, scan, false, true);
    CHECK(backend().isKeyDown(key));
    CHECK(backend().isKeyDown(key)); // still down
    backend().postKey(key, scan, false, false);
    CHECK(!backend().isKeyDown(key));
    // Pressed and released between two questions: the next one says so, once.
    tap(key, scan);
    CHECK(backend().isKeyDown(key));
    CHECK(!backend().isKeyDown(key));
    // Out of range is never down.
    CHECK(!backend().isKeyDown(0));
    CHECK(!backend().isKeyDown(256));
}

WIN_TEST(translatesKeysOnTheLayout) {
    struct Row {
        int vk, scan, character;
    };
    const Row rows[] = {
        {keys::VK_A, 0x1E, 'a'},
        {keys::VK_0 + 1, 0x02, '1'},
        {keys::VK_RETURN, 0x1C, 13},
        {keys::VK_SPACE, 0x39, ' '},
        {keys::VK_OEM_1, 0x27, ';'},
        {keys::VK_OEM_MINUS, 0x0C, '-'},
        {keys::VK_ESCAPE, 0x01, 27},
        {keys::VK_F1, 0x3B, 0},
        {keys::VK_LEFT, 0x4B, 0},
        {keys::VK_LBUTTON, 0, 0},
        {0, 0, 0},
        {256, 0, 0},
    };
    for (const Row& row : rows) {
        const std::string which = "virtual key " + std::to_string(row.vk);
        wintest::checkEqual(backend().keyToScanCode(row.vk), row.scan, ("scan code of " + which).c_str(),
                            "the row's", __FILE__, __LINE__);
        wintest::checkEqual(backend().keyToChar(row.vk), row.character, ("character of " + which).c_str(),
                            "the row's", __FILE__, __LINE__);
    }
    // The code the key event carries; without one the digit row by its scan codes 2 (the key 1) to
    // 11 (the key 0).
    CHECK_EQ(backend().virtualKeyOfKey(0x28, keys::VK_OEM_7), keys::VK_OEM_7);
    CHECK_EQ(backend().virtualKeyOfKey(2, 0), keys::VK_0 + 1);
    CHECK_EQ(backend().virtualKeyOfKey(10, 0), keys::VK_0 + 9);
    CHECK_EQ(backend().virtualKeyOfKey(11, 0), keys::VK_0);
    CHECK_EQ(backend().virtualKeyOfKey(12, 0), 0);
    CHECK_EQ(backend().virtualKeyOfKey(0x102, 0), 0);
    CHECK_EQ(backend().virtualKeyOfKey(0x1C, keys::VK_RETURN), keys::VK_RETURN);
}

// ------------------------------------------------------------------------------------------- mouse

/// Moves the pointer and waits until it stays there. Under Wine the X server reports each move of
/// the pointer to the thread of the window below it as well, and that thread can apply the report of
/// an earlier move after a later one: a click sent at once could land at the earlier place.
/// The place the pointer stays at, `to` unless given.
POINT movePointer(POINT to, std::optional<POINT> expected = std::nullopt) {
    using Clock = std::chrono::steady_clock;
    const POINT at = expected.value_or(to);
    backend().setPointerPosition(to.x, to.y);
    auto since = Clock::now();
    POINT now{};
    wintest::waitUntil(
        [&] {
            int x = 0, y = 0;
            backend().pointerPosition(x, y);
            now = {x, y};
            if (x != at.x || y != at.y) {
                backend().setPointerPosition(to.x, to.y);
                since = Clock::now();
            }
            return Clock::now() - since >= std::chrono::milliseconds(50);
        },
        2000);
    return now;
}

WIN_TEST(movesThePointerAndClicksWhereItIs) {
    HWND target = windows().open(L"Plinkerpad Wine mouse", 200, 150, 400, 300);
    REQUIRE(backend().activateWindow(idOf(target), 2000));
    RECT client{};
    GetClientRect(target, &client);
    const int stripY = client.bottom - TestWindows::kStripHeight / 2;

    const POINT at = movePointer({321, 234});
    CHECK_EQ(at.x, 321);
    CHECK_EQ(at.y, 234);

    backend().isKeyDown(keys::VK_LBUTTON);
    backend().isKeyDown(keys::VK_RBUTTON);
    const POINT left = windows().toScreen(target, 40, stripY);
    movePointer(left);
    backend().postMouse(1, true);
    backend().postMouse(1, false);
    const POINT right = windows().toScreen(target, 90, stripY + 5);
    movePointer(right);
    backend().postMouse(2, true);
    backend().postMouse(2, false);
    const auto clicks = windows().waitForClicks(target, 2);
    REQUIRE_EQ(clicks.size(), std::size_t(2));
    CHECK_EQ(clicks[0], (wintest::Click{1, 40, stripY}));
    CHECK_EQ(clicks[1], (wintest::Click{2, 90, stripY + 5}));
    CHECK(backend().isKeyDown(keys::VK_LBUTTON));
    CHECK(backend().isKeyDown(keys::VK_RBUTTON));
    CHECK(!backend().isKeyDown(keys::VK_LBUTTON));

    bool threw = false;
    try {
        backend().postMouse(3, true);
    } catch (const os::OsFailure&) {
        threw = true;
    }
    CHECK(threw);
    windows().close(target);
}

// ----------------------------------------------------------------------------------------- windows

WIN_TEST(readsTitlesAsUtf8) {
    const std::u8string_view title = u8"Zielfenster – äöü 漢字 😀";
    HWND window = windows().open(L"Zielfenster – äöü 漢字 😀", 300, 300, 300, 200);
    CHECK_EQ(backend().windowTitle(idOf(window)), utf8(title));
    CHECK_EQ(backend().windowTitle(0), std::string());
    windows().close(window);
    CHECK_EQ(backend().windowTitle(idOf(window)), std::string());
}

WIN_TEST(activatesByExactTitleThenByPrefixInStackingOrder) {
    HWND exact = windows().open(L"Plinkerpad Wine notes", 50, 50, 400, 300);
    HWND longer = windows().open(L"Plinkerpad Wine notes - draft", 80, 80, 400, 300);
    REQUIRE(backend().activateWindow(idOf(exact), 2000));
    REQUIRE(backend().activateWindow(idOf(longer), 2000));
    CHECK_EQ(backend().foregroundWindow(), idOf(longer));
    // Bottom first: the window in front comes after the one behind it.
    CHECK(waitRaised(longer));
    CHECK(stackingPlace(exact) >= 0);
    CHECK(stackingPlace(longer) > stackingPlace(exact));

    // The exact title wins over a window in front whose title only begins with it.
    const auto chosen = windowForTitle("Plinkerpad Wine notes");
    REQUIRE(chosen.has_value());
    CHECK_EQ(*chosen, idOf(exact));
    CHECK(backend().activateWindow(*chosen, 2000));
    CHECK_EQ(backend().foregroundWindow(), idOf(exact));

    // A prefix chooses the topmost window that begins with it: now the one just activated.
    CHECK(waitRaised(exact));
    CHECK_EQ(windowForTitle("Plinkerpad Wine no").value_or(0), idOf(exact));
    REQUIRE(backend().activateWindow(idOf(longer), 2000));
    CHECK(waitRaised(longer));
    CHECK_EQ(windowForTitle("Plinkerpad Wine no").value_or(0), idOf(longer));
    CHECK(!windowForTitle("No such window").has_value());

    // A minimised window is restored and comes to the front.
    windows().onThread([&] { ShowWindow(exact, SW_MINIMIZE); });
    CHECK(IsIconic(exact));
    CHECK(backend().activateWindow(idOf(exact), 2000));
    CHECK_EQ(backend().foregroundWindow(), idOf(exact));
    CHECK(wintest::waitUntil([&] { return !IsIconic(exact); }, 2000));

    // A window that is gone cannot be activated.
    windows().close(longer);
    CHECK(!backend().activateWindow(idOf(longer), 200));
    CHECK(!backend().activateWindow(0, 200));
    windows().close(exact);
}

WIN_TEST(activatesAndTypesIntoAWindowOfAnotherProgram) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --window";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    REQUIRE(CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &process));
    HWND other = nullptr;
    wintest::waitUntil([&] { return (other = FindWindowW(L"PlinkerpadTestWindow", kOtherProcessTitle)); });

    HWND own = typingTarget();
    if (other) {
        CHECK(backend().activateWindow(idOf(other), 2000));
        CHECK_EQ(backend().foregroundWindow(), idOf(other));
        const std::string title = backend().windowTitle(idOf(other));
        CHECK_EQ(title, std::string("Plinkerpad Wine other process"));
        backend().type(keys::parseKeyString(std::string_view("other {+} ü")), true);
        HWND edit = FindWindowExW(other, nullptr, L"EDIT", nullptr);
        std::wstring text;
        wintest::waitUntil([&] {
            wchar_t buffer[64] = {};
            SendMessageW(edit, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer));
            return (text = buffer) == L"other + ü";
        });
        CHECK_EQ(text, std::wstring(L"other + ü"));
        // And back to this program's window.
        CHECK(backend().activateWindow(idOf(own), 2000));
        CHECK_EQ(backend().foregroundWindow(), idOf(own));
        PostMessageW(other, WM_CLOSE, 0, 0);
    }
    CHECK(other != nullptr);
    if (WaitForSingleObject(process.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

WIN_TEST(readsPlacementAndKeepsWindowsAbove) {
    HWND window = windows().open(L"Plinkerpad Wine placement", 120, 90, 400, 300);
    HWND other = windows().open(L"Plinkerpad Wine other", 160, 130, 400, 300);
    auto placement = backend().windowPlacement(idOf(window));
    CHECK(!placement.maximised);
    CHECK_EQ(placement.left, 120);
    CHECK_EQ(placement.top, 90);

    windows().onThread([&] { ShowWindow(window, SW_MAXIMIZE); });
    CHECK(backend().windowPlacement(idOf(window)).maximised);
    // Minimised from maximised: it restores to maximised.
    windows().onThread([&] { ShowWindow(window, SW_MINIMIZE); });
    CHECK(backend().windowPlacement(idOf(window)).maximised);
    windows().onThread([&] { ShowWindow(window, SW_RESTORE); });
    windows().onThread([&] { ShowWindow(window, SW_RESTORE); });
    placement = backend().windowPlacement(idOf(window));
    CHECK(!placement.maximised);
    CHECK_EQ(placement.left, 120);
    CHECK_EQ(placement.top, 90);
    // Minimised from normal: the normal place.
    windows().onThread([&] { ShowWindow(window, SW_MINIMIZE); });
    placement = backend().windowPlacement(idOf(window));
    CHECK(!placement.maximised);
    CHECK_EQ(placement.left, 120);
    CHECK_EQ(placement.top, 90);
    windows().onThread([&] { ShowWindow(window, SW_RESTORE); });

    // Above: it stays in front of a window activated after it, until that is switched off.
    backend().setAbove(idOf(window), true);
    CHECK((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    REQUIRE(backend().activateWindow(idOf(other), 2000));
    CHECK(waitRaised(other));
    CHECK(stackingPlace(window) > stackingPlace(other));
    backend().setAbove(idOf(window), false);
    CHECK((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0);
    REQUIRE(backend().activateWindow(idOf(window), 2000));
    CHECK(waitRaised(window));
    REQUIRE(backend().activateWindow(idOf(other), 2000));
    CHECK(waitRaised(other));
    CHECK(stackingPlace(window) < stackingPlace(other));

    windows().close(window);
    windows().close(other);
    for (bool above : {true, false}) {
        bool threw = false;
        try {
            backend().setAbove(idOf(window), above);
        } catch (const os::OsFailure&) {
            threw = true;
        }
        CHECK(threw);
    }
    bool threw = false;
    try {
        backend().windowPlacement(idOf(window));
    } catch (const os::OsFailure&) {
        threw = true;
    }
    CHECK(threw);
}

WIN_TEST(knowsTheScreenSize) {
    int width = 0, height = 0;
    backend().screenPixels(width, height);
    REQUIRE(width > 0 && height > 0);
    // The pointer stops at the last pixel of the screen.
    const POINT at = movePointer({width + 50, height + 50}, POINT{width - 1, height - 1});
    CHECK_EQ(at.x, width - 1);
    CHECK_EQ(at.y, height - 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--window") return wintest::runWindowProcess(kOtherProcessTitle);
    return wintest::runAll(argc, argv);
}
