#include "desktopcommon.h"

namespace desktop {

std::optional<qsizetype> matchWindowTitle(const QStringList& titlesTopFirst, const QString& title) {
    if (title.isEmpty()) return std::nullopt;
    for (qsizetype i = 0; i < titlesTopFirst.size(); ++i)
        if (titlesTopFirst[i] == title) return i;
    for (qsizetype i = 0; i < titlesTopFirst.size(); ++i)
        if (titlesTopFirst[i].startsWith(title)) return i;
    return std::nullopt;
}

QString noWindowDescription(const QString& title) {
    if (title.isEmpty()) return QStringLiteral("No window can be activated without a title.");
    return QStringLiteral("No window with the title \"%1\" was found.").arg(title);
}

DateTimeParts dateTimeParts(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    DateTimeParts parts;
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.weekday = date.dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7; here Sunday 1 .. Saturday 7
    parts.hour = time.hour();
    parts.minute = time.minute();
    parts.second = time.second();
    return parts;
}

} // namespace desktop
