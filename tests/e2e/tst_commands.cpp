// The command families on the real desktop: a register, an accumulator result, a character code and
// the clipboard text typed into plinkerpad-target, a rich block pasted into a rich-text target, and a
// mouse click at a point of the target with the pointer put back. The target is not in front when
// the click is played; no key stays pressed.

#include "common/nullshell.h"
#include "e2emain.h"
#include "target.h"
#include "x11probe.h"

#include "assign/assignrunner.h"
#include "desktop/widgets/realdesktop.h"

#include <QTest>

#include <memory>

namespace {

using NoPanelShell = testing::NullShell; // no panel: the bordered panel does not exist (handle 0)

} // namespace

class tst_commands : public QObject {
    Q_OBJECT
public:
    explicit tst_commands(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase() {
        m_real = desktop::RealDesktop::create();
        QVERIFY(m_real->core().hasBackend());
        m_probe = std::make_unique<e2e::X11Probe>(m_desktop.display().toStdString());
    }
    void cleanupTestCase() { m_real.reset(); }
    // Every slot has a new window in front while the click is played.
    void init() {
        m_other = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Other window"), false,
                                                QStringLiteral("300x200+650+50"));
        QVERIFY(m_other->ready());
    }
    void cleanup() {
        const QString astray = m_other ? m_other->text() : QString();
        m_other.reset();
        QCOMPARE(m_probe->keysDown(), std::vector<int>{});
        QCOMPARE(astray, QString()); // nothing went astray
    }

    void typesARegisterAndTheAccumulator() {
        e2e::Target target(m_desktop, QStringLiteral("Registers"), false, QStringLiteral("500x300+50+50"));
        QVERIFY(target.ready());
        QVERIFY(play(target, "{/STR.SET.1 Kind regards}{/VAR.SET 7}{/VAR.DIV 2}{/STR.CALL.1}, {/VAR.SEND}"
                             "{/VAR.SET -0.5}|{/VAR.SEND}|{/SEND.ASC 65}{/SEND.ASC 228}"));
        QVERIFY2(target.waitForText(QString::fromUtf8("Kind regards, 3.5|-.5|Aä")),
                 qPrintable(target.text()));
    }

    void typesTheClipboardText() {
        e2e::Target target(m_desktop, QStringLiteral("Clipboard"), false, QStringLiteral("500x300+50+50"));
        QVERIFY(target.ready());
        m_real->core().setClipboardText(QStringLiteral("f(x) = {a} + 50% ~ 2^3"));
        QVERIFY(play(target, "{/CLIP.TXT.SEND}{/INC.CLIP}{KEY.ENTER}{/CLIP.TXT.SEND}"));
        QVERIFY2(target.waitForText(QStringLiteral("f(x) = <a> + 50% ~ 2^3\nf(x) = <a> + 50% ~ 2^4")),
                 qPrintable(target.text()));
    }

    void pastesARichBlock() {
        e2e::Target target(m_desktop, QStringLiteral("Rich"), true, QStringLiteral("500x300+50+50"));
        QVERIFY(target.ready());
        QVERIFY(play(
            target, "{/RICH.BEGIN}{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b Bold} and (plain)\\par next}"
                    "{/RICH.END} after"));
        // The target reads no RTF: it pastes the HTML offered beside it.
        QVERIFY2(target.waitForText(QStringLiteral("Bold and (plain)\nnext after")),
                 qPrintable(target.text()));
        QCOMPARE(
            m_real->core().clipboardText(desktop::ClipFormat::RichText),
            QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b Bold} and (plain)\\par next}"));
    }

    void clicksAtAPointOfTheTarget() {
        e2e::Target target(m_desktop, QStringLiteral("Mouse"), false, QStringLiteral("400x300+300+200"));
        QVERIFY(target.ready());
        const std::vector<int> client = m_probe->geometry(target.windowId());
        const QPoint point(client[0] + 120, client[1] + 90);
        m_real->core().setCursorPos(7, 9);
        QVERIFY(play(target, QStringLiteral("{/MOUSE.CLICK.LEFT %1,%2}x").arg(point.x()).arg(point.y())));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !target.log().mouse().empty(); }));
        QCOMPARE(target.log().mouse().size(), std::size_t(1));
        QCOMPARE(target.log().mouse()[0].button, int(Qt::LeftButton));
        QCOMPARE(target.log().mouse()[0].global, point);
        QVERIFY(target.waitForText(QStringLiteral("x")));
        QCOMPARE(m_real->core().getCursorPos(), (desktop::Point{7, 9}));
    }

private:
    // Plays `assign` as a click on a button while another window is in front, with `target` the
    // window the user was in before. False when the other window did not come to the front.
    [[nodiscard]] bool play(e2e::Target& target, const QString& assign) {
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(m_other->windowId())});
        if (!e2e::VirtualDesktop::waitUntil(
                [&] { return m_real->core().foregroundWindow() == m_other->windowId(); }))
            return false;
        store::AppState state;
        state.windowHistory[0] = target.windowId();
        state.windowHistory[1] = m_other->windowId();
        state.store.button(0, 0).leftAssign = assign;
        NoPanelShell shell;
        assign::AssignRunner runner(state, m_real->desktop(), shell);
        runner.playClick(0, 1, 0);
        return true;
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<desktop::RealDesktop> m_real;
    std::unique_ptr<e2e::X11Probe> m_probe;
    std::unique_ptr<e2e::Target> m_other;
};

PLINKERPAD_E2E_MAIN(tst_commands)
#include "tst_commands.moc"
