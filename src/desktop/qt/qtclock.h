#pragma once
// QtClock: the real desktop's time of day and date, in the user's forms (the system locale).

#include "desktop/clock.h"

namespace desktop {

class QtClock : public Clock {
public:
    double secondsSinceMidnight() override;
    QString dateText() override;
    QString timeText() override;
    DateTimeParts now() override;
};

/// A QDateTime time format without its time-zone part ("h:mm:ss AP t" -> "h:mm:ss AP"): the long
/// time form of the program is the time of day alone.
QString timeFormatWithoutZone(const QString& format);

} // namespace desktop
