// Windows through the X11 back end: the foreground window, titles, the client list, activation by
// title, placement, keeping a window above, the screen.

#include "e2emain.h"
#include "keyactions.h"
#include "target.h"
#include "x11probe.h"

#include "desktop/os.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>

using namespace desktop;

class tst_Windows : public QObject {
    Q_OBJECT
public:
    explicit tst_Windows(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    void foregroundWindowAndTitle();
    void titleFallsBackToWmName();
    void titleOfNoWindowIsEmpty();
    void titleSerialFollowsTheForegroundTitle();
    void activatesAWindowBelowOthers();
    void activatesAMinimisedWindow();
    void activationOfAMissingWindowFails();
    void clientWindowsInStackingOrder();
    void placementOfNormalAndMaximisedWindows();
    void keepsAWindowAbove();
    void screenSize();

private:
    bool foregroundIs(os::WindowId id) {
        return e2e::VirtualDesktop::waitUntil([&] { return m_backend->foregroundWindow() == id; });
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<os::Backend> m_backend;
    std::unique_ptr<e2e::X11Probe> m_probe;
};

void tst_Windows::initTestCase() {
    m_backend = os::createBackend(m_desktop.display().toStdString());
    m_probe = std::make_unique<e2e::X11Probe>(m_desktop.display().toStdString());
}

void tst_Windows::cleanupTestCase() {
    m_backend.reset();
}

void tst_Windows::foregroundWindowAndTitle() {
    const QString title = QStringLiteral("Fenster – Ärger 漢字 test");
    e2e::Target target(m_desktop, title);
    QVERIFY(target.ready());
    // The window manager activates a new window; the back end learns it from the root's properties.
    QVERIFY(foregroundIs(target.windowId()));
    QCOMPARE(QString::fromStdString(m_backend->windowTitle(target.windowId())), title);

    e2e::Target second(m_desktop, QStringLiteral("Second"));
    QVERIFY(second.ready());
    QVERIFY(foregroundIs(second.windowId()));
    QVERIFY(m_backend->activateWindow(target.windowId(), e2e::VirtualDesktop::kStateWaitMs));
    QCOMPARE(m_backend->foregroundWindow(), target.windowId());
    QVERIFY(target.waitActive());
}

void tst_Windows::titleFallsBackToWmName() {
    e2e::Target target(m_desktop, QStringLiteral("Qt sets both names"));
    QVERIFY(target.ready());
    m_probe->deleteProperty(target.windowId(), "_NET_WM_NAME");
    m_probe->setLatin1Property(target.windowId(), "WM_NAME", "Caf\xe9 au lait");
    QCOMPARE(QString::fromStdString(m_backend->windowTitle(target.windowId())),
             QStringLiteral("Café au lait"));
}

void tst_Windows::titleOfNoWindowIsEmpty() {
    QCOMPARE(m_backend->windowTitle(0), std::string());
    // A window id that names nothing: an X error that must neither end the program nor leak.
    QCOMPARE(m_backend->windowTitle(0x3FFFFFFF), std::string());
    QVERIFY_THROWS_EXCEPTION(os::OsFailure, m_backend->windowPlacement(0x3FFFFFFF));
    QCOMPARE(m_backend->windowTitle(0x3FFFFFFF), std::string());
}

void tst_Windows::titleSerialFollowsTheForegroundTitle() {
    e2e::Target first(m_desktop, QStringLiteral("Serial one"));
    e2e::Target second(m_desktop, QStringLiteral("Serial two"));
    QVERIFY(first.ready() && second.ready());
    // The back end sees the focus arrive before the window manager names the window: nothing
    // changes any more once it has named it, and the back end has read that (the round trip of a
    // title read brings every event sent before it).
    QVERIFY(
        e2e::VirtualDesktop::waitUntil([&] { return m_probe->activeWindowProperty() == second.windowId(); }));
    QCOMPARE(m_backend->windowTitle(second.windowId()), std::string("Serial two"));
    QVERIFY(foregroundIs(second.windowId()));
    const std::uint64_t serial = m_backend->titleSerial();
    QCOMPARE(m_backend->titleSerial(), serial); // nothing changed: the title read last still holds

    m_desktop.xdotool({QStringLiteral("set_window"), QStringLiteral("--name"),
                       QStringLiteral("Serial two, renamed"), QString::number(second.windowId())});
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_backend->titleSerial() != serial; }));
    QCOMPARE(m_backend->windowTitle(second.windowId()), std::string("Serial two, renamed"));

    const std::uint64_t renamed = m_backend->titleSerial();
    QVERIFY(m_backend->activateWindow(first.windowId(), e2e::VirtualDesktop::kStateWaitMs));
    QVERIFY(m_backend->titleSerial() != renamed);
}

void tst_Windows::activatesAWindowBelowOthers() {
    e2e::Target bottom(m_desktop, QStringLiteral("Bottom"));
    e2e::Target middle(m_desktop, QStringLiteral("Middle"));
    e2e::Target top(m_desktop, QStringLiteral("Top"));
    QVERIFY(bottom.ready() && middle.ready() && top.ready());
    QVERIFY(foregroundIs(top.windowId()));
    for (e2e::Target* target : {&bottom, &top, &middle, &bottom}) {
        QElapsedTimer timer;
        timer.start();
        QVERIFY(m_backend->activateWindow(target->windowId(), e2e::VirtualDesktop::kStateWaitMs));
        qInfo("activation took %lld ms", timer.elapsed());
        // Confirmed: the window manager says so and the keyboard focus is there.
        QCOMPARE(m_backend->foregroundWindow(), target->windowId());
        QVERIFY(target->waitActive());
    }
    m_backend->type(e2e::characters(U"to the bottom one"), true);
    QVERIFY(bottom.waitForText(QStringLiteral("to the bottom one")));
    QCOMPARE(top.text(), QString());
}

void tst_Windows::activatesAMinimisedWindow() {
    e2e::Target target(m_desktop, QStringLiteral("Minimised"));
    QVERIFY(target.ready());
    QVERIFY(foregroundIs(target.windowId()));
    m_desktop.xdotool({QStringLiteral("windowminimize"), QString::number(target.windowId())});
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_probe->isIconic(target.windowId()); }));
    QVERIFY(m_backend->activateWindow(target.windowId(), e2e::VirtualDesktop::kStateWaitMs));
    QVERIFY(!m_probe->isIconic(target.windowId()));
    QCOMPARE(m_backend->foregroundWindow(), target.windowId());
}

void tst_Windows::activationOfAMissingWindowFails() {
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!m_backend->activateWindow(0, 1000));
    QVERIFY(!m_backend->activateWindow(0x3FFFFFFF, 1000));
    QVERIFY(timer.elapsed() < 1000); // no waiting for a window that does not exist
}

void tst_Windows::clientWindowsInStackingOrder() {
    e2e::Target first(m_desktop, QStringLiteral("First window"));
    e2e::Target second(m_desktop, QStringLiteral("Second window"));
    QVERIFY(first.ready() && second.ready());
    QVERIFY(foregroundIs(second.windowId()));
    auto position = [&](os::WindowId id) {
        const auto windows = m_backend->clientWindows();
        auto it = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.id == id; });
        return it == windows.end() ? -1 : int(it - windows.begin());
    };
    const auto windows = m_backend->clientWindows();
    QVERIFY(std::any_of(windows.begin(), windows.end(), [&](const os::ClientWindow& w) {
        return w.id == first.windowId() && w.title == "First window";
    }));
    QVERIFY(position(first.windowId()) >= 0);
    QVERIFY(position(first.windowId()) < position(second.windowId()));
    QVERIFY(m_backend->activateWindow(first.windowId(), e2e::VirtualDesktop::kStateWaitMs));
    QVERIFY(e2e::VirtualDesktop::waitUntil(
        [&] { return position(first.windowId()) > position(second.windowId()); }));
}

void tst_Windows::placementOfNormalAndMaximisedWindows() {
    e2e::Target target(m_desktop, QStringLiteral("Placement"), false, QStringLiteral("500x300+210+160"));
    QVERIFY(target.ready());
    QVERIFY(foregroundIs(target.windowId()));
    std::vector<int> frame;
    os::WindowPlacement placement;
    auto placementIsFrame = [&] {
        frame = m_probe->frameGeometry(target.windowId());
        placement = m_backend->windowPlacement(target.windowId());
        return placement.left == frame[0] && placement.top == frame[1];
    };
    // The window manager frames and places the window a moment after it is shown.
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return placementIsFrame() && frame[0] == 210; }));
    QCOMPARE(placement.top, 160);
    QVERIFY(!placement.maximised);
    // Extents the window manager has not brought up to date yet (as while it maximises) do not
    // move the place: the frame's own place counts.
    m_probe->setCardinals(target.windowId(), "_NET_FRAME_EXTENTS", {9, 9, 40, 9});
    placement = m_backend->windowPlacement(target.windowId());
    QCOMPARE(placement.left, 210);
    QCOMPARE(placement.top, 160);

    m_probe->requestWindowState(target.windowId(), true, "_NET_WM_STATE_MAXIMIZED_VERT",
                                "_NET_WM_STATE_MAXIMIZED_HORZ");
    QVERIFY(e2e::VirtualDesktop::waitUntil(
        [&] { return m_backend->windowPlacement(target.windowId()).maximised; }));
    // The state is announced before the window manager has moved and resized the frame, which it
    // may do in more than one step.
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] {
        frame = m_probe->frameGeometry(target.windowId());
        return frame.size() == 4 && frame[0] == 0 && frame[1] == 0 && frame[2] == 1280 && frame[3] > 300;
    }));
    placement = m_backend->windowPlacement(target.windowId());
    QCOMPARE(placement.left, 0);
    QCOMPARE(placement.top, 0);
    QVERIFY(placement.maximised);
}

void tst_Windows::keepsAWindowAbove() {
    e2e::Target target(m_desktop, QStringLiteral("Above"));
    QVERIFY(target.ready());
    auto above = [&] {
        const auto states = m_probe->windowStates(target.windowId());
        return std::find(states.begin(), states.end(), "_NET_WM_STATE_ABOVE") != states.end();
    };
    QVERIFY(!above());
    m_backend->setAbove(target.windowId(), true);
    QVERIFY(e2e::VirtualDesktop::waitUntil(above));
    m_backend->setAbove(target.windowId(), false);
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !above(); }));
    QVERIFY_THROWS_EXCEPTION(os::OsFailure, m_backend->setAbove(0x3FFFFFFF, true));
}

void tst_Windows::screenSize() {
    int width = 0, height = 0;
    m_backend->screenPixels(width, height);
    QCOMPARE(width, 1280);
    QCOMPARE(height, 800);
}

PLINKERPAD_E2E_MAIN(tst_Windows)
#include "tst_windows.moc"
