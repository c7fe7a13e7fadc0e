// The runner on the real desktop: a button's assign with text, key tokens, a held modifier and a
// delay is typed into plinkerpad-target, which is not in front when the click is played.

#include "e2emain.h"
#include "target.h"

#include "assign/assignrunner.h"
#include "common/nullshell.h"
#include "desktop/widgets/realdesktop.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The runner needs no window of the panel here; the bordered panel does not exist (handle 0).
class NoPanelShell : public testing::NullShell {
public:
    QStringList calls;
    void MakeMatrix() override { calls << "MakeMatrix"; }
    void SwitchBorder() override { calls << "SwitchBorder"; }
    void hidePanel() override { calls << "hidePanel"; }
    void minimisePanel() override { calls << "minimisePanel"; }
    void showPreviousProfile() override { calls << "showPreviousProfile"; }
    void showNextProfile() override { calls << "showNextProfile"; }
    void ShowTrayMenu(assign::MenuMode) override { calls << "ShowTrayMenu"; }
    void OpenEditor(assign::EditorMode) override { calls << "OpenEditor"; }
    void openKeysEditFromMenu() override { calls << "openKeysEditFromMenu"; }
    void FillDates() override { calls << "FillDates"; }
};

} // namespace

class tst_runner_typing : public QObject {
    Q_OBJECT
public:
    explicit tst_runner_typing(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void typesAnAssignIntoTheTarget() {
        std::unique_ptr<desktop::RealDesktop> desktop = desktop::RealDesktop::create();
        QVERIFY(desktop->core().hasBackend());

        e2e::Target target(m_desktop, QStringLiteral("Runner target"), false,
                           QStringLiteral("500x300+50+50"));
        QVERIFY(target.ready());
        // Another window in front, as the user's last window before the click would be.
        e2e::Target other(m_desktop, QStringLiteral("Other window"), false, QStringLiteral("300x200+600+50"));
        QVERIFY(other.ready());
        QVERIFY(other.waitActive());
        // The window manager has announced it too (the target's focus event can come first).
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return desktop->core().foregroundWindow() == other.windowId(); }));

        store::AppState state;
        state.windowHistory[0] = target.windowId();
        state.windowHistory[1] = other.windowId();
        state.store.button(0, 0).leftAssign =
            QStringLiteral("Dear Sir,{KEY.ENTER}{HOLD.SHIFT}thanks: 1+1=2 (50%) ~{/ME.DELAY 0.5}\r\n"
                           "(done){KEY.LEFT}{KEY.BACKSPACE}X{KEY.END}.");
        NoPanelShell shell;
        assign::AssignRunner runner(state, desktop->desktop(), shell);

        // Events run during the delay: look at the target in the middle of it.
        QElapsedTimer timer;
        QString midway;
        qint64 midwayAt = -1;
        QTimer::singleShot(250, [&] {
            midwayAt = timer.elapsed();
            midway = target.text();
        });
        timer.start();
        runner.playClick(0, 1, 0);
        QVERIFY(timer.elapsed() >= 500);
        QVERIFY(midwayAt >= 0);
        if (midwayAt < 500) QVERIFY2(!midway.contains(QStringLiteral("(don")), qPrintable(midway));

        const QString expected = QStringLiteral("Dear Sir,\nThanks: 1+1=2 (50%) ~\n(donX).");
        QVERIFY2(target.waitForText(expected), qPrintable(target.text() + " / other: " + other.text()));
        QCOMPARE(other.text(), QString());
        QCOMPARE(shell.calls, QStringList{});
    }

private:
    e2e::VirtualDesktop& m_desktop;
};

PLINKERPAD_E2E_MAIN(tst_runner_typing)
#include "tst_runner_typing.moc"
