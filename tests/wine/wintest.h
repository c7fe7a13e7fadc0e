#pragma once
// A small test runner for the Windows programs, which cannot use Qt Test: test functions registered
// by WIN_TEST, checks that report the file, the line and both values, one line per test on stdout.
//
//   WIN_TEST(typesEscapes) { CHECK_EQ(typed(L"{+}"), std::wstring(L"+")); }
//
// CHECK and CHECK_EQ go on after a failure; REQUIRE and REQUIRE_EQ end the test. An exception that
// leaves a test fails it. The program's arguments choose tests by name; none runs all.

#include <sstream>
#include <string>
#include <string_view>

namespace wintest {

using TestFunction = void (*)();

struct Registration {
    Registration(const char* name, TestFunction function);
};

/// Thrown by REQUIRE to end the current test.
struct Abort {};

void fail(const char* file, int line, const std::string& message);

/// Printable forms of checked values: wide text as UTF-8 with control characters escaped.
std::string show(std::wstring_view text);
std::string show(std::string_view utf8);
inline std::string show(const std::wstring& text) {
    return show(std::wstring_view(text));
}
inline std::string show(const std::string& text) {
    return show(std::string_view(text));
}
inline std::string show(const wchar_t* text) {
    return show(std::wstring_view(text));
}
inline std::string show(const char* text) {
    return show(std::string_view(text));
}
inline std::string show(bool value) {
    return value ? "true" : "false";
}
template <class T> std::string show(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

template <class A, class B>
bool checkEqual(const A& actual, const B& expected, const char* actualText, const char* expectedText,
                const char* file, int line) {
    if (actual == expected) return true;
    fail(file, line,
         std::string(actualText) + " is " + show(actual) + ", expected " + expectedText + " = " +
             show(expected));
    return false;
}

/// Runs the registered tests (those named in the arguments, or all); 0 when all passed.
int runAll(int argc, char** argv);

} // namespace wintest

#define WIN_TEST(name)                                                                                       \
    static void name();                                                                                      \
    static const wintest::Registration name##Registration(#name, name);                                      \
    static void name()

#define CHECK(condition)                                                                                     \
    do {                                                                                                     \
        if (!(condition)) wintest::fail(__FILE__, __LINE__, "CHECK(" #condition ") failed");                 \
    } while (false)

#define CHECK_EQ(actual, expected)                                                                           \
    wintest::checkEqual((actual), (expected), #actual, #expected, __FILE__, __LINE__)

#define REQUIRE(condition)                                                                                   \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            wintest::fail(__FILE__, __LINE__, "REQUIRE(" #condition ") failed");                             \
            throw wintest::Abort{};                                                                          \
        }                                                                                                    \
    } while (false)

#define REQUIRE_EQ(actual, expected)                                                                         \
    do {                                                                                                     \
        if (!wintest::checkEqual((actual), (expected), #actual, #expected, __FILE__, __LINE__))              \
            throw wintest::Abort{};                                                                          \
    } while (false)
