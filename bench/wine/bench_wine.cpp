// Typing speed of the Windows back end: the 2,000-character text of bench_typing (letters, digits,
// punctuation, a few accents, line breaks) typed into an EDIT control, five times, alternating with
// the reference `xdotool type --delay 0` when it runs under Wine. Each run counts until the control
// holds every character (the time of the last change), or until nothing has arrived for two
// seconds, and reports how many characters arrived. Also the time from asking for a window's
// activation until it is in front. Runs under Wine (build/bin/bench_wine) or on Windows.

#include "benchtext.h"
#include "testwindows.h"

#include "desktop/keys/keystring.h"
#include "desktop/os.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using desktop::keys::KeyAction;

/// The text as the EDIT control holds it: UTF-16 with CR LF line breaks.
std::wstring asEditText(const std::u32string& text) {
    std::wstring out;
    for (char32_t c : text) {
        if (c == U'\n')
            out += L"\r\n";
        else
            out += static_cast<wchar_t>(c); // the text has no characters beyond U+FFFF
    }
    return out;
}

/// Characters of an EDIT text, a CR LF pair counted as one line break.
std::size_t characterCount(const std::wstring& text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == L'\n' && i > 0 && text[i - 1] == L'\r')) ++n;
    return n;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

desktop::os::WindowId idOf(HWND window) {
    return static_cast<desktop::os::WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

/// Under Wine: the reference, `xdotool type --delay 0` on the X display that Wine's windows are on,
/// reading the text from a file (a line break as Return). Wine starts Linux programs too.
class XdotoolReference {
public:
    explicit XdotoolReference(const std::u32string& text) {
        using UnixName = char*(CDECL*)(const wchar_t*);
        const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
        if (!unixName || GetFileAttributesW(L"Z:\\usr\\bin\\xdotool") == INVALID_FILE_ATTRIBUTES) return;
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        m_file = std::wstring(folder) + L"plinkerpad-bench-text.txt";
        std::string utf8;
        for (char32_t c : text)
            appendUtf8(utf8, c == U'\n' ? U'\r' : c);
        HANDLE file = CreateFileW(m_file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;
        DWORD written = 0;
        WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
        CloseHandle(file);
        if (char* path = unixName(m_file.c_str())) {
            m_command = L"/usr/bin/xdotool type --delay 0 --file \"";
            for (const char* p = path; *p; ++p)
                m_command += static_cast<wchar_t>(static_cast<unsigned char>(*p)); // an ASCII path
            m_command += L"\"";
            HeapFree(GetProcessHeap(), 0, path);
        }
    }
    ~XdotoolReference() {
        if (!m_file.empty()) DeleteFileW(m_file.c_str());
    }

    bool available() const { return !m_command.empty(); }

    /// Starts xdotool; it types on while the caller watches the target.
    void start() {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        std::wstring command = m_command;
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }

private:
    static void appendUtf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    std::wstring m_file;
    std::wstring m_command;
};

struct Method {
    const char* name;
    std::vector<double> arrived;
    std::size_t fewest = SIZE_MAX;
    bool exact = true;
};

} // namespace

int main() {
    auto backend = desktop::os::createBackend();
    wintest::TestWindows windows;
    HWND target = windows.open(L"Typing benchmark", 20, 20, 1000, 700);
    HWND other = windows.open(L"Other window", 900, 500, 300, 200);

    std::vector<double> activation;
    for (int i = 0; i < 5; ++i) {
        backend->activateWindow(idOf(other), 2000);
        const auto start = Clock::now();
        if (!backend->activateWindow(idOf(target), 2000)) {
            std::fprintf(stderr, "bench_wine: the target did not come to the front\n");
            return 1;
        }
        activation.push_back(msSince(start));
    }

    const std::u32string text = bench::benchmarkText();
    const std::wstring expected = asEditText(text);
    std::vector<KeyAction> actions;
    for (char32_t c : text)
        actions.push_back({KeyAction::Kind::Character, c, 0, desktop::keys::NoModifier});
    XdotoolReference xdotool(text);

    Method ours{"Windows back end (SendInput)", {}};
    Method reference{"xdotool type --delay 0", {}};
    std::vector<double> sent;
    for (int round = 0; round < 5; ++round) {
        for (Method* method : {&ours, &reference}) {
            if (method == &reference && !xdotool.available()) continue;
            backend->activateWindow(idOf(target), 2000);
            windows.setText(target, L"");
            const auto start = Clock::now();
            if (method == &ours) {
                backend->type(actions, false);
                sent.push_back(msSince(start));
            } else {
                xdotool.start();
            }
            // Until every character is there, or nothing has come for a second.
            std::wstring seen;
            auto lastChange = Clock::now();
            double last = 0;
            wintest::waitUntil(
                [&] {
                    std::wstring now = windows.text(target);
                    if (now != seen) {
                        seen = std::move(now);
                        lastChange = Clock::now();
                        last = msSince(start);
                    }
                    return seen == expected || Clock::now() - lastChange > std::chrono::seconds(2);
                },
                120000);
            method->arrived.push_back(last);
            method->fewest = std::min(method->fewest, characterCount(seen));
            if (seen != expected && method->exact) {
                std::size_t i = 0;
                while (i < seen.size() && i < expected.size() && seen[i] == expected[i])
                    ++i;
                std::printf("  %s: %zu of %zu characters arrived, the first difference at %zu\n",
                            method->name, characterCount(seen), text.size(), i);
            }
            method->exact = method->exact && seen == expected;
        }
    }

    std::printf("bench_wine: %zu characters into a Wine EDIT control, 5 runs each, alternating\n",
                text.size());
    for (const Method* method : {&ours, &reference}) {
        if (method->arrived.empty()) continue;
        std::printf("  %-30s median %7.1f ms   characters received %zu of %zu   all in order: %s\n",
                    method->name, median(method->arrived), method->fewest, text.size(),
                    method->exact ? "yes" : "NO");
    }
    std::printf("  the back end's SendInput calls took %.1f ms (median)\n", median(sent));
    if (!reference.arrived.empty())
        std::printf("  ratio xdotool / back end       %.2f\n",
                    median(reference.arrived) / median(ours.arrived));
    std::printf("  activation                     median %.1f ms until the window is in front\n",
                median(activation));
    return ours.exact ? 0 : 1;
}
