// The clipboard between the program and a target on the real desktop: a clipboard command right
// after a copy reads the copy, text typed after a paste of the program's own content arrives after
// it, plain text put on the clipboard replaces the rich text a rich-text editor would paste, and the
// waits keep the program's windows painting and its clipboard served while user input and timers
// wait.

#include "common/nullshell.h"
#include "e2emain.h"
#include "target.h"

#include "assign/assignrunner.h"
#include "desktop/widgets/realdesktop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

class CountingButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        QPushButton::paintEvent(event);
    }
};

} // namespace

class tst_clipboard_handshakes : public QObject {
    Q_OBJECT
public:
    explicit tst_clipboard_handshakes(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase() {
        m_real = desktop::RealDesktop::create();
        QVERIFY(m_real->core().hasBackend());
    }
    void cleanupTestCase() { m_real.reset(); }

    // Copied from a rich-text editor, the text is offered as HTML too; the upper-case text put back
    // must be what the editor pastes.
    void aCommandAfterACopyChangesWhatIsPasted_data() {
        QTest::addColumn<bool>("rich");
        QTest::newRow("plain text area") << false;
        QTest::newRow("rich text editor") << true;
    }
    void aCommandAfterACopyChangesWhatIsPasted() {
        QFETCH(bool, rich);
        e2e::Target target(m_desktop, QStringLiteral("Copy target"), rich, QStringLiteral("500x300+50+50"));
        QVERIFY(target.ready());
        play(target, QStringLiteral("hello world äöü"));
        QVERIFY(target.waitForText(QStringLiteral("hello world äöü")));
        QProcess* before = m_desktop.xclipOffer(QStringLiteral("UTF8_STRING"), "PRE-CLIP marker");
        QVERIFY(before);
        play(target, QStringLiteral("{HOLD.CONTROL}a{HOLD.CONTROL}c{/CLIP.TXT.UPCASE}{HOLD.CONTROL}v"));
        m_desktop.stopProgram(before);
        QVERIFY2(target.waitForText(QStringLiteral("HELLO WORLD ÄÖÜ")), qPrintable(target.text()));
    }

    void textAfterARichPasteComesAfterIt() {
        e2e::Target target(m_desktop, QStringLiteral("Paste target"), true, QStringLiteral("500x300+50+50"));
        QVERIFY(target.ready());
        play(target,
             QStringLiteral(
                 "Start: {/RICH.BEGIN}{\\rtf1\\ansi {\\b Bold} and {\\i italic} text}{/RICH.END} :end"));
        QVERIFY2(target.waitForText(QStringLiteral("Start: Bold and italic text :end")),
                 qPrintable(target.text()));
    }

    // The wait of delivery mode 3: the window paints, another program reads the clipboard the
    // program owns, a click on the window is not acted on, and a timer waits until the wait is over.
    void aWaitWithoutEventsKeepsPaintingAndServing() {
        CountingButton button(QStringLiteral("Press"));
        button.setGeometry(700, 400, 200, 100);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QElapsedTimer clock;
        qint64 clickedAt = -1, timerAt = -1;
        connect(&button, &QPushButton::clicked, [&] { clickedAt = clock.elapsed(); });
        m_real->core().setClipboardText(QStringLiteral("served while waiting"));

        const QString file = m_desktop.workDir() + QStringLiteral("/read.txt");
        QProcess reader;
        reader.setProcessEnvironment(m_desktop.environment());
        reader.setStandardOutputFile(file);
        const QPoint centre = button.mapToGlobal(button.rect().center());
        reader.start(QStringLiteral("sh"),
                     {QStringLiteral("-c"), QStringLiteral("sleep 0.2; xclip -o -selection "
                                                           "clipboard; xdotool mousemove %1 "
                                                           "%2 click 1")
                                                .arg(centre.x())
                                                .arg(centre.y())});
        QVERIFY(reader.waitForStarted());
        int paintsBefore = button.paints;
        QTimer::singleShot(100, [&] { timerAt = clock.elapsed(); });
        QMetaObject::invokeMethod(
            &button, [&] { button.update(); }, Qt::QueuedConnection);
        clock.start();
        m_real->core().sleep(1.5);
        const qint64 waited = clock.elapsed();
        QFile read(file);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(read.readAll()), QStringLiteral("served while waiting"));
        QVERIFY2(button.paints > paintsBefore, "the window did not paint during the wait");
        QVERIFY(waited >= 1500);
        QCOMPARE(clickedAt, qint64(-1));
        QCOMPARE(timerAt, qint64(-1));
        QVERIFY(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 5000));
        // The timer that was held back runs afterwards.
        QVERIFY(QTest::qWaitFor([&] { return timerAt >= 0; }, 3000));
    }

private:
    void play(e2e::Target& target, const QString& assign) {
        store::AppState state;
        state.windowHistory[0] = target.windowId();
        state.store.button(0, 0).leftAssign = assign;
        testing::NullShell shell;
        assign::AssignRunner runner(state, m_real->desktop(), shell);
        runner.playClick(0, 1, 0);
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<desktop::RealDesktop> m_real;
};

PLINKERPAD_E2E_MAIN(tst_clipboard_handshakes)
#include "tst_clipboard_handshakes.moc"
