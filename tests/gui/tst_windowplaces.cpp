// Every window of the program on small screens: on 1024 x 600 with the panel in the lower half, and
// on 640 x 400 logical pixels (1280 x 800 at device pixel ratio 2; windows keep their logical size at
// any ratio, so the logical screen is what counts), each opens wholly inside the work area (the
// screen without a tray along its bottom edge); a window that is larger gets the size of the work
// area and shows its controls in a scroll area. Beside it, the rule for the place itself.

#include "desktop/widgets/stacking.h"
#include "everywindow.h"
#include "panelrig.h"

#include <QScrollArea>
#include <QTest>

namespace {

struct Screen {
    QSize pixels;
    QRect workArea;
};

} // namespace

Q_DECLARE_METATYPE(Screen)

class tst_WindowPlaces : public QObject {
    Q_OBJECT

private slots:
    void fitIntoMovesTheLeastAndShrinksToTheArea_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("fitted");
        const QRect area(0, 0, 1024, 576);
        QTest::newRow("inside stays") << QRect(100, 100, 400, 300) << QRect(100, 100, 400, 300);
        QTest::newRow("below the bottom") << QRect(300, 511, 572, 437) << QRect(300, 139, 572, 437);
        QTest::newRow("past the right") << QRect(900, 10, 300, 200) << QRect(724, 10, 300, 200);
        QTest::newRow("above and left") << QRect(-50, -20, 300, 200) << QRect(0, 0, 300, 200);
        QTest::newRow("taller than the area") << QRect(10, 50, 300, 700) << QRect(10, 0, 300, 576);
        QTest::newRow("larger both ways") << QRect(-5, -5, 2000, 900) << QRect(0, 0, 1024, 576);
        QTest::newRow("exactly the area") << area << area;
    }
    void fitIntoMovesTheLeastAndShrinksToTheArea() {
        QFETCH(QRect, frame);
        QFETCH(QRect, fitted);
        QCOMPARE(desktop::fitInto(frame, QRect(0, 0, 1024, 576)), fitted);
    }

    void everyWindowOpensInsideTheWorkArea_data() {
        QTest::addColumn<Screen>("screen");
        QTest::newRow("1024 x 600, a tray of 24") << Screen{{1024, 600}, QRect(0, 0, 1024, 576)};
        QTest::newRow("640 x 400, a tray of 12") << Screen{{640, 400}, QRect(0, 0, 640, 388)};
    }
    void everyWindowOpensInsideTheWorkArea() {
        QFETCH(Screen, screen);
        guitest::PanelRig rig;
        rig.desktop.setScreen({screen.pixels.width(), screen.pixels.height()}, 15.0);
        const QRect area = screen.workArea;
        rig.desktop.setWorkArea({area.x(), area.y(), area.width(), area.height()});
        // The panel in the lower half of the screen: the windows that open above or below it find no
        // room for the Part's place on either side.
        for (int p = 0; p < store::kProfileCount; ++p)
            rig.profile(p).windowBottomOffset = QString::number(screen.pixels.height() * 15 * 2 / 5);
        guitest::registerProgramWindows(rig);
        QVERIFY(rig.start());
        QStringList outside;
        const QStringList notShown = guitest::forEveryWindow(rig, [&](const QString& name, QWidget& window) {
            if (name == QLatin1String("panel::frmMain") || name == QLatin1String("frmMain2")) return;
            const QRect frame = window.frameGeometry();
            if (!area.contains(frame))
                outside << QStringLiteral("%1 at %2,%3 %4x%5")
                               .arg(name)
                               .arg(frame.x())
                               .arg(frame.y())
                               .arg(frame.width())
                               .arg(frame.height());
            // A window that had to become smaller than its controls need shows them in a scroll area,
            // every one of them still there.
            if (auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("windowScroll"),
                                                              Qt::FindDirectChildrenOnly)) {
                if (!scroll->widget() || scroll->widget()->height() <= scroll->viewport()->height())
                    outside << name + QStringLiteral(": a scroll area with nothing to scroll");
            }
        });
        QVERIFY2(notShown.isEmpty(), qPrintable(notShown.join(u' ')));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));
    }
};

QTEST_MAIN(tst_WindowPlaces)
#include "tst_windowplaces.moc"
