// The scale the program sets where the display server announces a density Qt does not follow: quarter
// steps of 96 dots per inch, nothing at 96 or near it, at most 4. (The e2e tests hidpi_dense see it
// followed on a real display, and a scale the user chose win over it.)

#include "desktop/displayscale.h"

#include <QTest>

#include <limits>

class tst_DisplayScale : public QObject {
    Q_OBJECT
private slots:
    void scaleForDensity_data() {
        QTest::addColumn<double>("dotsPerInch");
        QTest::addColumn<double>("scale"); // 0: none
        QTest::newRow("96") << 96.0 << 0.0;
        QTest::newRow("Xvfb's own 100") << 100.0 << 0.0;
        QTest::newRow("just below a quarter step") << 107.0 << 0.0;
        QTest::newRow("120") << 120.0 << 1.25;
        QTest::newRow("144") << 144.0 << 1.5;
        QTest::newRow("192 from whole millimetres") << 192.38 << 2.0;
        QTest::newRow("288") << 288.0 << 3.0;
        QTest::newRow("absurd") << 2000.0 << 4.0;
        QTest::newRow("less dense than 96") << 72.0 << 0.0;
        QTest::newRow("unknown") << 0.0 << 0.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    }
    void scaleForDensity() {
        QFETCH(double, dotsPerInch);
        QFETCH(double, scale);
        QCOMPARE(desktop::scaleForDensity(dotsPerInch).value_or(0.0), scale);
    }
};

QTEST_GUILESS_MAIN(tst_DisplayScale)
#include "tst_displayscale.moc"
