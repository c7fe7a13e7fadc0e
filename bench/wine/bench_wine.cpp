// Typing speed of the Windows back end: the 2,000-character text of bench_typing (letters, digits,
// punctuation, a few accents, line breaks) typed into an EDIT control five times; each run counts
// until the control holds every character, or until nothing has arrived for a second. Also the
// time from asking for a window's activation until it is in front. Runs under Wine
// (build/bin/bench_wine) or on Windows.

#include "testwindows.h"

#include "desktop/keys/keystring.h"
#include "desktop/keys/virtualkeys.h"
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

std::u32string benchmarkText() {
    const std::u32string letters = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::u32string digits = U"0123456789";
    const std::u32string punctuation = U".,;:!?'\"()[]{}<>/\\|@#$%^&*_+=~`";
    const std::u32string accents = U"éüßñÄ";
    std::mt19937 random(20240611);
    std::u32string text;
    int lineLength = 0;
    while (text.size() < 2000) {
        const int pick = static_cast<int>(random() % 100);
        char32_t c;
        if (lineLength > 0 && pick < 12)
            c = U' ';
        else if (pick < 75)
            c = letters[random() % letters.size()];
        else if (pick < 85)
            c = digits[random() % digits.size()];
        else if (pick < 97)
            c = punctuation[random() % punctuation.size()];
        else
            c = accents[random() % accents.size()];
        if (lineLength >= 60 && text.size() < 1999) {
            text += U'\n';
            lineLength = 0;
            continue;
        }
        text += c;
        ++lineLength;
    }
    return text;
}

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

    const std::u32string text = benchmarkText();
    const std::wstring expected = asEditText(text);
    std::vector<KeyAction> actions;
    for (char32_t c : text)
        actions.push_back({KeyAction::Kind::Character, c, 0, desktop::keys::NoModifier});

    std::vector<double> sent, arrived;
    std::size_t fewest = text.size();
    bool exact = true;
    for (int run = 0; run < 5; ++run) {
        backend->activateWindow(idOf(target), 2000);
        windows.setText(target, L"");
        const auto start = Clock::now();
        backend->type(actions, false);
        sent.push_back(msSince(start));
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
                return seen == expected || Clock::now() - lastChange > std::chrono::seconds(1);
            },
            60000);
        arrived.push_back(last);
        fewest = std::min(fewest, characterCount(seen));
        if (seen != expected) {
            exact = false;
            std::size_t i = 0;
            while (i < seen.size() && i < expected.size() && seen[i] == expected[i])
                ++i;
            std::printf("  run %d: %zu of %zu characters arrived, the first difference at %zu\n", run + 1,
                        characterCount(seen), text.size(), i);
        }
    }

    std::printf("bench_wine: %zu characters into a Wine EDIT control, 5 runs\n", text.size());
    std::printf("  Windows back end (SendInput)   median %7.1f ms until all arrived (%.1f ms to send)\n",
                median(arrived), median(sent));
    std::printf("  characters received            %zu of %zu in the poorest run; all in order: %s\n", fewest,
                text.size(), exact ? "yes" : "NO");
    std::printf("  activation                     median %.1f ms until the window is in front\n",
                median(activation));
    return exact ? 0 : 1;
}
