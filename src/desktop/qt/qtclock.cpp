#include "qtclock.h"

#include "desktop/desktopcommon.h"

#include <QDateTime>
#include <QLocale>

namespace desktop {

double QtClock::secondsSinceMidnight() {
    return QDateTime::currentDateTime().time().msecsSinceStartOfDay() / 1000.0;
}

QString QtClock::dateText() {
    const QLocale locale = QLocale::system();
    return locale.toString(QDate::currentDate(), locale.dateFormat(QLocale::ShortFormat));
}

QString QtClock::timeText() {
    const QLocale locale = QLocale::system();
    return locale.toString(QTime::currentTime(),
                           timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

DateTimeParts QtClock::now() {
    return dateTimeParts(QDateTime::currentDateTime());
}

QString timeFormatWithoutZone(const QString& format) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += c;
            continue;
        }
        if (!quoted && c == QLatin1Char('t')) {
            while (i + 1 < format.size() && format[i + 1] == QLatin1Char('t'))
                ++i;
            while (!out.isEmpty() && out.back().isSpace())
                out.chop(1);
            if (out.isEmpty())
                while (i + 1 < format.size() && format[i + 1].isSpace())
                    ++i;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace desktop
