#pragma once
// Failures the program decides to pass over, and where they are told. A step whose failure the user
// need not see (a focus move, a window that went away, a tick of a timer) runs through skipFailure:
// a desktop::Failure ends only that step and is logged in the caller's category. Where an event
// handler must not let any exception out to Qt, containFailure logs whatever it stops.
//
// The categories (plinkerpad.desktop, plinkerpad.runner, plinkerpad.panel, plinkerpad.windows, ...)
// log only warnings by default; QT_LOGGING_RULES="plinkerpad.*.debug=true" shows every skipped step.

#include "basics.h"

#include <QLoggingCategory>

#include <exception>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcDesktop)

namespace desktop {

/// Runs `step`; a desktop::Failure it throws is logged (debug, in `category`, with `what`) and
/// passed over. Other exceptions go on to the caller.
template <typename F> void skipFailure(const QLoggingCategory& category, const char* what, F&& step) {
    try {
        std::forward<F>(step)();
    } catch (const Failure& failure) {
        qCDebug(category, "%s: skipped: %s", what, qUtf8Printable(failure.description()));
    }
}

/// As skipFailure, with a value: the step's result, or `fallback` when it failed.
template <typename T, typename F>
T valueOrSkip(const QLoggingCategory& category, const char* what, T fallback, F&& step) {
    try {
        return std::forward<F>(step)();
    } catch (const Failure& failure) {
        qCDebug(category, "%s: skipped: %s", what, qUtf8Printable(failure.description()));
        return fallback;
    }
}

/// Runs the work of an event or timer handler; nothing it throws leaves: a desktop::Failure is
/// logged as a skipped step, anything else as a warning. True when the work ran to its end.
template <typename F> bool containFailure(const QLoggingCategory& category, const char* what, F&& work) {
    try {
        std::forward<F>(work)();
        return true;
    } catch (const Failure& failure) {
        qCDebug(category, "%s: skipped: %s", what, qUtf8Printable(failure.description()));
    } catch (const std::exception& e) {
        qCWarning(category, "%s: failed: %s", what, e.what());
    } catch (...) {
        qCWarning(category, "%s: failed with an unknown exception", what);
    }
    return false;
}

} // namespace desktop
