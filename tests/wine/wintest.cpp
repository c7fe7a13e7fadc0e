#include "wintest.h"

#include "desktop/win32/win32api.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <vector>

namespace wintest {

namespace {

struct Test {
    const char* name;
    TestFunction function;
};

std::vector<Test>& tests() {
    static std::vector<Test> registered;
    return registered;
}

std::vector<std::string> failures; // of the running test

} // namespace

Registration::Registration(const char* name, TestFunction function) {
    tests().push_back({name, function});
}

void fail(const char* file, int line, const std::string& message) {
    std::string where = file;
    if (const auto slash = where.find_last_of("/\\"); slash != std::string::npos) where.erase(0, slash + 1);
    failures.push_back(where + ":" + std::to_string(line) + ": " + message);
}

std::string show(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (b < 0x20 || b == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", b);
            out += code;
        } else
            out += c;
    }
    return out + "\"";
}

std::string show(std::wstring_view text) {
    std::string utf8;
    if (!text.empty()) {
        const int size = static_cast<int>(text.size());
        const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
        utf8.resize(static_cast<std::size_t>(std::max(length, 0)));
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    }
    return show(std::string_view(utf8));
}

int runAll(int argc, char** argv) {
    std::vector<std::string> chosen(argv + 1, argv + argc);
    int passed = 0, failed = 0;
    for (const Test& test : tests()) {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), test.name) == chosen.end()) continue;
        failures.clear();
        const auto start = std::chrono::steady_clock::now();
        try {
            test.function();
        } catch (const Abort&) {
        } catch (const std::exception& e) {
            failures.push_back(std::string("exception: ") + e.what());
        } catch (...) {
            failures.push_back("an unknown exception");
        }
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        if (failures.empty()) {
            ++passed;
            std::printf("PASS   %s (%lld ms)\n", test.name, static_cast<long long>(ms));
        } else {
            ++failed;
            std::printf("FAIL!  %s (%lld ms)\n", test.name, static_cast<long long>(ms));
            for (const std::string& failure : failures)
                std::printf("   %s\n", failure.c_str());
        }
        std::fflush(stdout);
    }
    std::printf("Totals: %d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}

} // namespace wintest
