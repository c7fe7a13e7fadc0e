#pragma once
// How an operating-system back end tells what it passed over or could not do. Standard C++ only, like
// the back ends (x11/, win32/, wayland/) that log through it. The program installs one sink at start
// (desktop/qt writes each area into a logging category of its own: plinkerpad.x11, plinkerpad.wayland,
// plinkerpad.win32, else plinkerpad.os); without a sink nothing is written, so the back ends' own
// test programs stay quiet. Debug lines are what QT_LOGGING_RULES="plinkerpad.*.debug=true" shows:
// every step a back end skipped; warnings are what the user should hear of even when nobody asked.
//
// The sink is installed before the back end is made and never changed while it runs, so the back
// end's threads may log too.

#include <functional>
#include <string_view>
#include <utility>

namespace desktop::os {

enum class LogLevel { Debug, Warning };

/// Receives one line: the back end's area ("x11", "wayland", "win32") and the message (UTF-8).
using LogSink = std::function<void(LogLevel level, std::string_view area, std::string_view message)>;

namespace detail {
inline LogSink& logSinkSlot() {
    static LogSink sink;
    return sink;
}
} // namespace detail

/// Installs the sink; an empty one writes nothing. Call it before the back end is made.
inline void setLogSink(LogSink sink) {
    detail::logSinkSlot() = std::move(sink);
}

/// A step that was passed over, or a detail a developer needs to follow the back end.
inline void logDebug(std::string_view area, std::string_view message) {
    if (const LogSink& sink = detail::logSinkSlot()) sink(LogLevel::Debug, area, message);
}

/// Something went wrong that the user may notice.
inline void logWarning(std::string_view area, std::string_view message) {
    if (const LogSink& sink = detail::logSinkSlot()) sink(LogLevel::Warning, area, message);
}

} // namespace desktop::os
