// The /DAT commands against the fake desktop's clock: each part, the English and German names, the
// user's date and time formats, and a clock read afresh by every command.

#include "runnerrig.h"

#include <QDate>
#include <QTest>

using assign::keys;
using assign::RunnerRig;

class tst_commands_date : public QObject {
    Q_OBJECT
private slots:
    void parts_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("seconds"); // since midnight
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("typed");
        const QDate saturday(2024, 3, 16);
        const QDate sunday(2024, 3, 17);
        const QDate friday(2024, 3, 15);
        const double tenFive = 10 * 3600 + 5 * 60 + 7.25;
        QTest::newRow("weekday English Saturday") << saturday << tenFive << "DAT.WDAY-E"
                                                  << "Saturday";
        QTest::newRow("weekday German Saturday") << saturday << tenFive << "DAT.WDAY-G"
                                                 << "Sonnabend";
        QTest::newRow("weekday English Sunday") << sunday << tenFive << "DAT.WDAY-E"
                                                << "Sunday";
        QTest::newRow("weekday German Sunday") << sunday << tenFive << "DAT.WDAY-G"
                                               << "Sonntag";
        QTest::newRow("weekday German Friday") << friday << tenFive << "DAT.WDAY-G"
                                               << "Freitag";
        QTest::newRow("month English") << friday << tenFive << "DAT.MONTH-E"
                                       << "March";
        QTest::newRow("month German") << friday << tenFive << "DAT.MONTH-G" << QString::fromUtf8("März");
        QTest::newRow("month German December") << QDate(2023, 12, 1) << tenFive << "DAT.MONTH-G"
                                               << "Dezember";
        QTest::newRow("month number") << friday << tenFive << "DAT.MONTH-NO"
                                      << "3";
        QTest::newRow("month alias") << QDate(2024, 11, 2) << tenFive << "DAT.MONTH"
                                     << "11";
        QTest::newRow("day without zero") << QDate(2024, 3, 5) << tenFive << "DAT.DAY"
                                          << "5";
        QTest::newRow("year") << friday << tenFive << "DAT.YEAR"
                              << "2024";
        QTest::newRow("hour without zero") << friday << 9 * 3600.0 << "DAT.HOUR"
                                           << "9";
        QTest::newRow("hour 23") << friday << 23 * 3600.0 + 59 << "DAT.HOUR"
                                 << "23";
        QTest::newRow("minute two digits") << friday << tenFive << "DAT.MINUTE"
                                           << "05";
        QTest::newRow("second two digits") << friday << tenFive << "DAT.SECOND"
                                           << "07";
        QTest::newRow("date, user's form") << friday << tenFive << "DAT.DATE"
                                           << "15.03.2024";
        QTest::newRow("time, user's form") << friday << tenFive << "DAT.TIME"
                                           << "10:05:07";
    }
    void parts() {
        QFETCH(QDate, date);
        QFETCH(double, seconds);
        QFETCH(QString, command);
        QFETCH(QString, typed);
        RunnerRig rig;
        rig.desktop.setClock(date, seconds);
        QCOMPARE(rig.click("{/" + command + "}").filter("keys"), QStringList{keys(typed)});
    }

    void followsTheUsersFormats() {
        RunnerRig rig;
        rig.desktop.setClock(QDate(2024, 3, 15), 14 * 3600 + 30 * 60);
        rig.desktop.setDateTimeFormats("M/d/yy", "h:mm AP");
        QCOMPARE(rig.click("{/DAT.DATE} {/DAT.TIME}").filter("keys"),
                 (QStringList{keys("3/15/24"), keys(" "), keys("2:30 PM")}));
    }

    void eachCommandReadsTheClock() {
        RunnerRig rig;
        rig.desktop.setClock(QDate(2024, 3, 15), 10 * 3600);
        QCOMPARE(rig.click("{/DAT.SECOND}{/ME.DELAY 2}{/DAT.SECOND}").filter("keys"),
                 (QStringList{keys("00"), keys("02")}));
    }

    void notExactIsNothing() {
        RunnerRig rig;
        QCOMPARE(rig.click("{/DAT.YEAR }{/dat.year}").filter("keys"), QStringList{});
    }
};

QTEST_GUILESS_MAIN(tst_commands_date)
#include "tst_commands_date.moc"
