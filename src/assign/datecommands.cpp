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

template <QString (*produce)(desktop::Desktop&)>
void dateCommand(AssignRunner& runner, RunContext& run, const Command&) {
    run.chunk = produce(runner.desktop());
}

QString dateToday(desktop::Desktop& d) {
    return d.dateText();
}
QString timeOfDay(desktop::Desktop& d) {
    return d.timeText();
}
QString day(desktop::Desktop& d) {
    return QString::number(d.now().day);
}
QString hour(desktop::Desktop& d) {
    return QString::number(d.now().hour);
}
QString minute(desktop::Desktop& d) {
    return twoDigits(d.now().minute);
}
QString second(desktop::Desktop& d) {
    return twoDigits(d.now().second);
}
QString monthNumber(desktop::Desktop& d) {
    return QString::number(d.now().month);
}
QString year(desktop::Desktop& d) {
    return QStringLiteral("%1").arg(d.now().year, 4, 10, QLatin1Char('0'));
}

// The name tables hold the English names at the number itself, the German ones further on
// (weekdays + 8, months + 13); a number outside the table gives no name.
template <std::size_t N> QString nameAt(const std::array<QString, N>& table, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)]
                                                             : QString();
}
QString monthEnglish(desktop::Desktop& d) {
    return nameAt(store::monthNames(), d.now().month);
}
QString monthGerman(desktop::Desktop& d) {
    return nameAt(store::monthNames(), d.now().month + 13);
}
QString weekdayEnglish(desktop::Desktop& d) {
    return nameAt(store::weekdayNames(), d.now().weekday);
}
QString weekdayGerman(desktop::Desktop& d) {
    return nameAt(store::weekdayNames(), d.now().weekday + 8);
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
