// The window "Hide at Mouse Posiion [SH+F12]" (offscreen): its controls with their names, captions
// and tool tips, the edge boxes on the picture of the screen, the On rule, OK (settings, save, the
// timer) and Cancel, and dialogOpen while it is open.

#include "desktop/fake/fakedesktop.h"
#include "panel/frmMouseHide.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

struct Rig {
    store::AppState state;
    desktop::FakeDesktop desktop;
    QTimer timMousePos;
    int saves = 0;

    std::unique_ptr<panel::frmMouseHide> open() {
        return std::make_unique<panel::frmMouseHide>(state, desktop, desktop, timMousePos, [this] {
            ++saves;
            return true;
        });
    }
};

/// A click on a check box's indicator, as the user gives it.
void tick(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

QPoint centreIn(const QWidget* child, const QWidget* ancestor) {
    return child->mapTo(ancestor, child->rect().center());
}

} // namespace

class tst_frmMouseHide : public QObject {
    Q_OBJECT
private slots:
    void controls() {
        Rig rig;
        auto w = rig.open();
        QCOMPARE(w->objectName(), QStringLiteral("frmMouseHide"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Hide at Mouse Posiion [SH+F12]"));
        QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        auto box = [&](const char* name) { return w->findChild<QCheckBox*>(QLatin1String(name)); };
        auto label = [&](const char* name) { return w->findChild<QLabel*>(QLatin1String(name)); };
        auto button = [&](const char* name) { return w->findChild<QPushButton*>(QLatin1String(name)); };
        QCOMPARE(box("chckMouseHideOn")->text(), QStringLiteral("&On"));
        QCOMPARE(label("lbl(0)")->text(), QStringLiteral("Hide/show Plinkerpad window if the"));
        QCOMPARE(label("lbl(1)")->text(), QStringLiteral("mouse pointer touches edges of the screen :"));
        QCOMPARE(label("Label1")->text(), QStringLiteral("Sorry, this is not a billard game ;-- ("));
        QCOMPARE(box("chckWithClick")->text(), QStringLiteral("Left mouse click confirmation"));
        QCOMPARE(box("chckWithClick")->toolTip(),
                 QStringLiteral(" Will work only with an additional mouse click "));
        QCOMPARE(box("chckFollow")->text(), QStringLiteral("Follow mouse pointer"));
        QCOMPARE(box("chckFollow")->toolTip(),
                 QStringLiteral(" PP-window will open near the mouse pointer "));
        QCOMPARE(button("cmdMain(0)")->text(), QStringLiteral("&OK"));
        QCOMPARE(button("cmdMain(1)")->text(), QStringLiteral("&Cancel"));
        QCOMPARE(button("cmdDummy")->text(), QStringLiteral("d"));

        // The edge boxes have no caption and sit on the picture: 0 top, 1 bottom, 2 left, 3 right in
        // the middle of their edges, 4..7 in the corners TL TR BL BR.
        QWidget* shape = w->findChild<QWidget*>(QStringLiteral("Shape1"));
        QVERIFY(shape);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QRect r = shape->rect();
        std::array<QPoint, 8> at{};
        for (int k = 0; k < 8; ++k) {
            QCheckBox* edge = box(qPrintable(QStringLiteral("chckEdge(%1)").arg(k)));
            QVERIFY(edge);
            QVERIFY(edge->text().isEmpty());
            QVERIFY(shape->isAncestorOf(edge));
            QVERIFY(r.contains(edge->geometry()));
            at[static_cast<std::size_t>(k)] = centreIn(edge, shape);
        }
        const int midX = r.center().x();
        const int midY = r.center().y();
        QVERIFY(std::abs(at[0].x() - midX) <= 1 && at[0].y() < midY / 2);
        QVERIFY(std::abs(at[1].x() - midX) <= 1 && at[1].y() > midY * 3 / 2);
        QVERIFY(std::abs(at[2].y() - midY) <= 1 && at[2].x() < midX / 2);
        QVERIFY(std::abs(at[3].y() - midY) <= 1 && at[3].x() > midX * 3 / 2);
        QVERIFY(at[4].x() < midX / 2 && at[4].y() < midY / 2);
        QVERIFY(at[5].x() > midX * 3 / 2 && at[5].y() < midY / 2);
        QVERIFY(at[6].x() < midX / 2 && at[6].y() > midY * 3 / 2);
        QVERIFY(at[7].x() > midX * 3 / 2 && at[7].y() > midY * 3 / 2);
        // cmdDummy lies outside the visible area and holds the focus.
        QVERIFY(!w->rect().intersects(button("cmdDummy")->geometry()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button("cmdDummy")));
        // Made topmost at its own place.
        QVERIFY(rig.desktop.journal()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("topmost \"frmMouseHide\"")));
    }

    void loadShowsTheSettingsAndAppliesTheOnRule() {
        Rig rig;
        rig.state.store.mouseHide = store::MouseHideSettings{0, {1, 0, 0, 1, 0, 0, 0, 1}, 1, 0};
        auto w = rig.open();
        QVERIFY(rig.state.dialogOpen);
        QVERIFY(!w->chckMouseHideOn->isChecked());
        QVERIFY(w->chckEdge[0]->isChecked() && w->chckEdge[3]->isChecked() && w->chckEdge[7]->isChecked());
        QVERIFY(!w->chckEdge[1]->isChecked());
        QVERIFY(w->chckFollow->isChecked());
        QVERIFY(!w->chckWithClick->isChecked());
        auto allEnabled = [&](bool enabled) {
            for (QCheckBox* edge : w->chckEdge)
                if (edge->isEnabled() != enabled) return false;
            return w->chckWithClick->isEnabled() == enabled && w->chckFollow->isEnabled() == enabled;
        };
        QVERIFY(allEnabled(false));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        tick(w->chckMouseHideOn);
        QVERIFY(allEnabled(true));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdDummy));
        tick(w->chckMouseHideOn);
        QVERIFY(allEnabled(false));
    }

    void okSavesAndStartsOrStopsTheTimer() {
        Rig rig;
        auto w = rig.open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        tick(w->chckMouseHideOn);
        tick(w->chckEdge[4]);
        tick(w->chckEdge[6]);
        tick(w->chckWithClick);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdDummy));
        w->cmdMain[0]->click();
        const store::MouseHideSettings saved{1, {0, 0, 0, 0, 1, 0, 1, 0}, 0, 1};
        QCOMPARE(rig.state.store.mouseHide, saved);
        QCOMPARE(rig.saves, 1);
        QVERIFY(rig.timMousePos.isActive());
        QVERIFY(!rig.state.dialogOpen);
        QVERIFY(!w->isVisible());

        // Off again: the timer stops.
        auto again = rig.open();
        QVERIFY(again->chckEdge[4]->isChecked());
        again->chckMouseHideOn->click();
        again->cmdMain[0]->click();
        QCOMPARE(rig.state.store.mouseHide.mouseHideEnabled, 0);
        QCOMPARE(rig.state.store.mouseHide.hideEdges[4], 1); // the edges are kept as they were ticked
        QCOMPARE(rig.saves, 2);
        QVERIFY(!rig.timMousePos.isActive());
    }

    void cancelChangesNothing() {
        Rig rig;
        rig.timMousePos.start();
        rig.state.store.mouseHide.mouseHideEnabled = 1;
        const store::MouseHideSettings before = rig.state.store.mouseHide;
        auto w = rig.open();
        w->chckMouseHideOn->click();
        w->chckEdge[2]->setChecked(true);
        w->cmdMain[1]->click();
        QCOMPARE(rig.state.store.mouseHide, before);
        QCOMPARE(rig.saves, 0);
        QVERIFY(rig.timMousePos.isActive());
        QVERIFY(!rig.state.dialogOpen);

        // The close box is a Cancel too.
        auto closed = rig.open();
        QVERIFY(rig.state.dialogOpen);
        closed->show();
        QVERIFY(QTest::qWaitForWindowExposed(closed.get()));
        closed->close();
        QVERIFY(!rig.state.dialogOpen);
        QCOMPARE(rig.saves, 0);
    }
};

QTEST_MAIN(tst_frmMouseHide)
#include "tst_frmmousehide.moc"
