#pragma once
// The time of day and the date, in the forms the assigns type them. The runner's waits and the
// panel's timers read the time of day here, so that the fake desktop can drive a virtual clock.

#include <QString>

namespace desktop {

/// Today's date and the time of day as numbers (year, month 1..12, day, weekday 1 = Sunday .. 7,
/// hour, minute, second).
struct DateTimeParts {
    int year = 0, month = 0, day = 0, weekday = 0, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;

    /// Time of day in seconds with fractions; wraps to 0 at midnight.
    virtual double secondsSinceMidnight() = 0;

    /// Today's date in the user's short date form; the time in the user's long time form.
    virtual QString dateText() = 0;
    virtual QString timeText() = 0;
    /// Today's date and the time of day as numbers, read from the same clock as
    /// secondsSinceMidnight.
    virtual DateTimeParts now() = 0;
};

} // namespace desktop
