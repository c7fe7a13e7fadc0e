// The /DAT commands: the current date and time, in parts, with English or German names. Each reads
// the desktop's clock when it runs; the output is delivered like typed text.

#include "assignrunner.h"
#include "commands.h"
#include "store/model.h"

namespace assign {

namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

template <QString (*produce)(desktop::Clock&)>
void dateCommand(AssignRunner& runner, RunContext& run, const Command&) {
    run.chunk = produce(runner.desktop().clock);
}

QString dateToday(desktop::Clock& clock) {
    return clock.dateText();
}
QString timeOfDay(desktop::Clock& clock) {
    return clock.timeText();
}
QString day(desktop::Clock& clock) {
    return QString::number(clock.now().day);
}
QString hour(desktop::Clock& clock) {
    return QString::number(clock.now().hour);
}
QString minute(desktop::Clock& clock) {
    return twoDigits(clock.now().minute);
}
QString second(desktop::Clock& clock) {
    return twoDigits(clock.now().second);
}
QString monthNumber(desktop::Clock& clock) {
    return QString::number(clock.now().month);
}
QString year(desktop::Clock& clock) {
    return QStringLiteral("%1").arg(clock.now().year, 4, 10, QLatin1Char('0'));
}

// The name tables hold the English names at the number itself, the German ones further on
// (weekdays + 8, months + 13); a number outside the table gives no name.
template <std::size_t N> QString nameAt(const std::array<QString, N>& table, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)]
                                                             : QString();
}
QString monthEnglish(desktop::Clock& clock) {
    return nameAt(store::monthNames(), clock.now().month);
}
QString monthGerman(desktop::Clock& clock) {
    return nameAt(store::monthNames(), clock.now().month + 13);
}
QString weekdayEnglish(desktop::Clock& clock) {
    return nameAt(store::weekdayNames(), clock.now().weekday);
}
QString weekdayGerman(desktop::Clock& clock) {
    return nameAt(store::weekdayNames(), clock.now().weekday + 8);
}

} // namespace

void addDateCommands(CommandTable& table) {
    table.add(Keyword::DatDate, dateCommand<dateToday>);
    table.add(Keyword::DatTime, dateCommand<timeOfDay>);
    table.add(Keyword::DatDay, dateCommand<day>);
    table.add(Keyword::DatHour, dateCommand<hour>);
    table.add(Keyword::DatMinute, dateCommand<minute>);
    table.add(Keyword::DatSecond, dateCommand<second>);
    table.add(Keyword::DatMonthNo, dateCommand<monthNumber>);
    table.add(Keyword::DatMonth, dateCommand<monthNumber>);
    table.add(Keyword::DatMonthE, dateCommand<monthEnglish>);
    table.add(Keyword::DatMonthG, dateCommand<monthGerman>);
    table.add(Keyword::DatWdayE, dateCommand<weekdayEnglish>);
    table.add(Keyword::DatWdayG, dateCommand<weekdayGerman>);
    table.add(Keyword::DatYear, dateCommand<year>);
}

} // namespace assign
