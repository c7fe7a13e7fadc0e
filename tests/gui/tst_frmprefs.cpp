// The window "Preferences [F12]" (offscreen): the boxes in their order, loading the switches, the
// Auto Hide rule, the greyed recording box while the Clip History window is open, OK (every field,
// one save) and Cancel; and the window opened by F12 through the panel, which lays itself out again.

#include "desktop/fake/fakedesktop.h"
#include "panelrig.h"
#include "tools/frmPrefs.h"
#include "tools/preferencewindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

struct Rig {
    store::AppState state;
    desktop::FakeDesktop desktop;
    int saves = 0;

    std::unique_ptr<tools::frmPrefs> open() {
        return std::make_unique<tools::frmPrefs>(state, desktop, desktop, [this] {
            ++saves;
            return true;
        });
    }
};

/// A click on a check box's indicator, as the user gives it.
void tick(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

/// Runs `act` on the modal window of type W as soon as it is open (polled from the event loop).
template <class W> void whenOpen(std::function<void(W&)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        poll->deleteLater();
        poll->stop();
        act(*w);
    });
    poll->start();
}

bool showAndWait(QWidget& w) {
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

} // namespace

class tst_frmPrefs : public QObject {
    Q_OBJECT
private slots:
    void layoutFromTopToBottom() {
        Rig rig;
        auto w = rig.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Preferences [F12]"));
        QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(showAndWait(*w));
        // Start mode first, then the boxes in this order, then OK and Cancel.
        const QStringList order{QStringLiteral("cboStartMode"), QStringLiteral("chck(5)"),
                                QStringLiteral("chck(7)"),      QStringLiteral("chck(0)"),
                                QStringLiteral("chck(2)"),      QStringLiteral("chck(1)"),
                                QStringLiteral("chck(6)"),      QStringLiteral("chck(3)"),
                                QStringLiteral("chck(4)"),      QStringLiteral("cmdMain(0)")};
        int lastY = -1;
        for (const QString& name : order) {
            auto* control = w->findChild<QWidget*>(name);
            QVERIFY2(control, qPrintable(name));
            QVERIFY2(control->y() > lastY, qPrintable(name));
            lastY = control->y();
        }
        QCOMPARE(w->cboStartMode->count(), 3);
        QCOMPARE(w->cboStartMode->itemText(2), QStringLiteral("Systray"));
        QCOMPARE(w->chck[3]->text(), QStringLiteral("&Auto Switch at specified win titles"));
        QCOMPARE(
            w->chck[1]->toolTip(),
            QStringLiteral(" Close button meens the [x] button in the right-top of the Plinkerpad window "));
        // cmdDummy lies outside the window and holds the focus; made topmost at its place.
        QVERIFY(!w->rect().intersects(w->cmdDummy->geometry()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdDummy));
        QVERIFY(rig.desktop.journal().join(u'\n').contains(QStringLiteral("topmost \"frmPrefs\"")));
    }

    void loadShowsTheFields() {
        Rig rig;
        rig.state.store.preferences = store::Preferences{1, 0, 2, 1, 0, 1, 0, 1, 0};
        auto w = rig.open();
        QVERIFY(rig.state.dialogOpen);
        const std::array<bool, 8> ticked{true, false, true, false, true, false, true, false};
        for (std::size_t i = 0; i < ticked.size(); ++i)
            QVERIFY2(w->chck[i]->isChecked() == ticked[i], qPrintable(w->chck[i]->objectName()));
        QCOMPARE(w->cboStartMode->currentIndex(), 2);
        // Auto Hide is greyed while Auto Switch is off, but shows its value.
        QVERIFY(!w->chck[4]->isEnabled());
        QVERIFY(w->chck[6]->isEnabled());
        w.reset();
        QVERIFY(!rig.state.dialogOpen);
    }

    void autoHideCountsOnlyWithAutoSwitch_data() {
        QTest::addColumn<int>("autoSwitch");
        QTest::addColumn<int>("autoHide");
        QTest::addColumn<bool>("switchBox"); // the boxes at OK
        QTest::addColumn<bool>("hideBox");
        QTest::addColumn<int>("savedHide");
        // With Auto Switch off at OK, autoHide keeps what it held, whatever its box shows.
        QTest::newRow("off, greyed box shows 0") << 0 << 1 << false << false << 1;
        QTest::newRow("off, greyed box shows 1") << 0 << 0 << false << true << 0;
        QTest::newRow("hide unticked, then switch off") << 1 << 1 << false << false << 1;
        QTest::newRow("on, hide unticked") << 1 << 1 << true << false << 0;
        QTest::newRow("switched on, hide ticked") << 0 << 0 << true << true << 1;
    }

    void autoHideCountsOnlyWithAutoSwitch() {
        QFETCH(int, autoSwitch);
        QFETCH(int, autoHide);
        QFETCH(bool, switchBox);
        QFETCH(bool, hideBox);
        QFETCH(int, savedHide);
        Rig rig;
        rig.state.store.preferences.autoSwitch = autoSwitch;
        rig.state.store.preferences.autoHide = autoHide;
        auto w = rig.open();
        QVERIFY(showAndWait(*w));
        QCheckBox* autoSwitchBox = w->chck[3];
        QCheckBox* autoHideBox = w->chck[4];
        // As a user would: the Auto Hide box while it is enabled, Auto Switch, then Auto Hide again.
        if (autoHideBox->isEnabled() && autoHideBox->isChecked() != hideBox) tick(autoHideBox);
        if (autoSwitchBox->isChecked() != switchBox) {
            tick(autoSwitchBox);
            QCOMPARE(autoHideBox->isEnabled(), switchBox); // at once
        }
        if (autoHideBox->isChecked() != hideBox) {
            if (autoHideBox->isEnabled())
                tick(autoHideBox);
            else
                autoHideBox->setChecked(hideBox); // a greyed box showing another value
        }
        QCOMPARE(autoHideBox->isChecked(), hideBox);
        w->cmdMain[0]->click();
        QCOMPARE(rig.state.store.preferences.autoSwitch, switchBox ? 1 : 0);
        QCOMPARE(rig.state.store.preferences.autoHide, savedHide);
        QCOMPARE(rig.saves, 1);
    }

    void recordingBoxGreyedWhileClipHistoryIsOpen() {
        Rig rig;
        rig.state.clipHistoryOpen = true;
        rig.state.store.preferences.clipHistoryRecording = 1;
        auto w = rig.open();
        QVERIFY(!w->chck[6]->isEnabled());
        QVERIFY(w->chck[6]->isChecked());
        QVERIFY(showAndWait(*w));
        tick(w->chck[6]); // greyed: the click does nothing
        w->cmdMain[0]->click();
        QCOMPARE(rig.state.store.preferences.clipHistoryRecording, 1);
    }

    void okTakesEveryBoxAndCancelNothing() {
        Rig rig;
        auto w = rig.open();
        QVERIFY(showAndWait(*w));
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7})
            tick(w->chck[static_cast<std::size_t>(i)]);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdDummy));
        w->cboStartMode->setCurrentIndex(1);
        w->cmdMain[0]->click();
        QCOMPARE(rig.state.store.preferences, (store::Preferences{1, 1, 1, 1, 1, 1, 1, 1, 1}));
        QCOMPARE(rig.saves, 1);
        QVERIFY(!w->isVisible());
        QVERIFY(!rig.state.dialogOpen);

        const store::Preferences before = rig.state.store.preferences;
        for (bool byCloseBox : {false, true}) {
            auto again = rig.open();
            QVERIFY(showAndWait(*again));
            tick(again->chck[0]);
            tick(again->chck[3]);
            again->cboStartMode->setCurrentIndex(2);
            if (byCloseBox)
                again->close();
            else
                again->cmdMain[1]->click();
            QCOMPARE(rig.state.store.preferences, before);
            QCOMPARE(rig.saves, 1);
            QVERIFY(!rig.state.dialogOpen);
        }
    }

    void f12OpensItAndLaysThePanelOutAfterwards() {
        guitest::PanelRig rig;
        tools::registerPreferenceWindows(rig.c().windows(), rig.c().windowContext());
        QVERIFY(rig.start());
        rig.state.store.button(0, 0).toolTip = QStringLiteral("tip");
        QVERIFY(rig.w().key(0)->toolTip().isEmpty());
        bool sawDialogOpen = false;
        whenOpen<tools::frmPrefs>([&](tools::frmPrefs& w) {
            sawDialogOpen = rig.state.dialogOpen;
            w.chck[0]->setChecked(true); // the yellow tool tips
            w.cmdMain[0]->click();
        });
        rig.key(Qt::Key_F12);
        QVERIFY(sawDialogOpen);
        QCOMPARE(rig.state.store.preferences.showToolTips, 1);
        QCOMPARE(rig.saves, 1);
        QVERIFY(!rig.state.dialogOpen);
        // The new layout shows the tool tips.
        QCOMPARE(rig.w().key(0)->toolTip(), QStringLiteral(" tip "));
    }
};

QTEST_MAIN(tst_frmPrefs)
#include "tst_frmprefs.moc"
