#include "store/numbers.h"

#include <QTest>

#include <cmath>

class tst_numbers : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("plain") << "12" << 12.0;
        QTest::newRow("blanks and tail") << "  12.5 apples" << 12.5;
        QTest::newRow("comma ends the number") << "3,75" << 3.0;
        QTest::newRow("negative fraction") << "-.25" << -0.25;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letter") << "x" << 0.0;
        QTest::newRow("trailing point") << "5." << 5.0;
        QTest::newRow("one with blank") << " 1 " << 1.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(store::leadingNumber(text), expected);
    }

    void roundHalfEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("-0.5") << -0.5 << 0.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        QTest::newRow("2.6") << 2.6 << 3.0;
    }
    void roundHalfEven() {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(store::roundHalfEven(value), expected);
    }

    void strictNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("expected");
        QTest::newRow("blank padded") << " 2745" << true << 2745.0;
        QTest::newRow("print form") << " 1 " << true << 1.0;
        QTest::newRow("fraction") << "1.0" << true << 1.0;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("letters") << "x" << false << 0.0;
        QTest::newRow("tail") << "12a" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("bad exponent") << "1e" << false << 0.0;
    }
    void strictNumber() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, expected);
        const auto value = store::strictNumber(text);
        QCOMPARE(value.has_value(), valid);
        if (valid) QCOMPARE(*value, expected);
    }

    void strictNearestInt() {
        QCOMPARE(store::strictNearestInt(QStringLiteral("12.5")).value(), 12);
        QCOMPARE(store::strictNearestInt(QStringLiteral(" 13.5 ")).value(), 14);
        QVERIFY(!store::strictNearestInt(QStringLiteral("1e300")).has_value());
        QVERIFY(!store::strictNearestInt(QStringLiteral("seven")).has_value());
    }
};

QTEST_GUILESS_MAIN(tst_numbers)
#include "tst_numbers.moc"
