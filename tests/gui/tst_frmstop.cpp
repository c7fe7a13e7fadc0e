// The Stop window: its texts and form, its place over the owner, and a STOP ACTION click that ends a
// run after the wait in progress.

#include "assign/assignrunner.h"
#include "common/nullshell.h"
#include "desktop/fake/fakedesktop.h"
#include "dialogs/frmstop.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// A panel that shows the real Stop window and does nothing else.
class StopShell : public testing::NullShell {
public:
    StopShell(desktop::FakeDesktop& desktop, QWidget* owner) : m_desktop(desktop), m_owner(owner) {}
    assign::AssignRunner* runner = nullptr; // whose run the Stop window stops
    std::unique_ptr<dialogs::frmStop> stop;
    int closed = 0;

    void showStopWindow() override {
        stop = std::make_unique<dialogs::frmStop>(runner->runState(), m_desktop, m_desktop, m_owner);
        stop->show();
    }
    void closeStopWindow() override {
        if (stop) stop->close();
        ++closed;
    }

private:
    desktop::FakeDesktop& m_desktop;
    QWidget* m_owner;
};

} // namespace

class tst_frmstop : public QObject {
    Q_OBJECT
private slots:
    void formAndTexts() {
        assign::RunState run;
        desktop::FakeDesktop desktop;
        dialogs::frmStop stop(run, desktop, desktop);
        QCOMPARE(stop.windowTitle(), QStringLiteral("Stop action"));
        auto* lbl = stop.findChild<QLabel*>("lbl");
        auto* cmdStop = stop.findChild<QPushButton*>("cmdStop");
        QVERIFY(lbl && cmdStop);
        QCOMPARE(lbl->text(), QStringLiteral("Valid for commands only which are not send to Windows !"));
        QCOMPARE(cmdStop->text(), QStringLiteral("STOP ACTION"));
        const Qt::WindowFlags flags = stop.windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(stop.minimumSize(), stop.maximumSize());
    }

    void topmostAndCentredOverItsOwner() {
        assign::RunState run;
        desktop::FakeDesktop desktop;
        QWidget owner;
        owner.setGeometry(100, 100, 600, 400);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        dialogs::frmStop stop(run, desktop, desktop, &owner);
        stop.show();
        const QStringList topmost = desktop.journal().filter("topmost \"frmStop\"");
        QCOMPARE(topmost.size(), 1);
        QVERIFY(topmost.first().endsWith(" on"));
        QVERIFY((stop.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <= 2);
    }

    void clickRequestsTheStop() {
        assign::RunState run;
        desktop::FakeDesktop desktop;
        dialogs::frmStop stop(run, desktop, desktop);
        stop.show();
        QTest::mouseClick(stop.findChild<QPushButton*>("cmdStop"), Qt::LeftButton);
        QVERIFY(run.stopRequested);
    }

    void stopDuringADelayEndsTheRunAfterIt() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        const auto target = desktop.addWindow("Editor", true);
        state.windowHistory[0] = target;
        state.store.button(0, 0).leftAssign = "{/ME.STOP}{/ME.DELAY 5}rest";
        QWidget owner;
        StopShell shell(desktop, &owner);
        assign::AssignRunner runner(state, desktop, shell);
        shell.runner = &runner;
        bool shownDuringTheDelay = false;
        desktop.callAfter(1, [&] {
            shownDuringTheDelay = shell.stop && shell.stop->isVisible();
            if (shownDuringTheDelay)
                QTest::mouseClick(shell.stop->findChild<QPushButton*>("cmdStop"), Qt::LeftButton);
        });
        const double start = desktop.secondsSinceMidnight();
        runner.playClick(0, 1, 0);
        QVERIFY(shownDuringTheDelay);
        QVERIFY(desktop.secondsSinceMidnight() - start >= 5);
        QVERIFY(!desktop.journal().contains("keys \"rest\" wait"));
        QVERIFY(!shell.stop->isVisible());
        QVERIFY(!runner.runState().stopRequested);
    }
};

QTEST_MAIN(tst_frmstop)
#include "tst_frmstop.moc"
