// The foreground window as the desktop reports it on X11, where the window manager names the active
// window (_NET_ACTIVE_WINDOW) a moment after the focus moved or the window went. No window manager
// runs here: the test names the active window itself, and moves the focus or ends the window without
// naming the next one, as a window manager that lags behind does.

#include "e2emain.h"
#include "x11probe.h"

#include "desktop/qt/qtdesktop.h"

#include <QTest>

#include <memory>

class tst_Foreground : public QObject {
    Q_OBJECT
public:
    explicit tst_Foreground(e2e::VirtualDesktop& desktop) : m_virtual(desktop) {}

private slots:
    void initTestCase() {
        m_desktop = desktop::QtDesktop::create();
        QVERIFY(m_desktop->hasBackend());
    }
    void cleanupTestCase() { m_desktop.reset(); }

    // A client window, named active and holding the focus.
    void init() {
        m_active = client();
        m_virtual.probe().setActiveWindowProperty(m_active);
        m_virtual.probe().setInputFocus(m_active);
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_desktop->foregroundWindow() == m_active; }));
    }
    void cleanup() {
        m_virtual.probe().setInputFocus(0);
        m_virtual.probe().setActiveWindowProperty(0);
        for (std::uint64_t window : m_windows)
            m_virtual.probe().destroyWindow(window);
        m_windows.clear();
    }

    // Keys go where the focus is: a click on the panel that the window manager focused before the
    // program saw the click must find the panel in front, not the window named before it.
    void theFocusDecidesBeforeTheWindowManagerNamesIt_data() {
        QTest::addColumn<QString>("to");
        QTest::newRow("another window") << "other";
        QTest::newRow("a window inside the active one") << "inside";
        QTest::newRow("no window") << "none";
    }
    void theFocusDecidesBeforeTheWindowManagerNamesIt() {
        QFETCH(QString, to);
        std::uint64_t focus = 0, expected = 0;
        if (to == QLatin1String("other"))
            focus = expected = client();
        else if (to == QLatin1String("inside"))
            focus = window(m_active), expected = m_active;
        m_virtual.probe().setInputFocus(focus);
        QVERIFY(eventsArrived());
        QCOMPARE(m_desktop->foregroundWindow(), expected);
        QCOMPARE(m_virtual.probe().activeWindowProperty(), m_active); // never named

        // The focus comes back.
        m_virtual.probe().setInputFocus(m_active);
        QVERIFY(eventsArrived());
        QCOMPARE(m_desktop->foregroundWindow(), m_active);
    }

    // A window made after the active one went can carry its id (a program started after one that
    // ended): it is not in front before the window manager names it.
    void aWindowThatGoesIsNoLongerInFront() {
        m_virtual.probe().destroyWindow(m_active);
        std::erase(m_windows, m_active);
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_desktop->foregroundWindow() == 0; }));
        QCOMPARE(m_virtual.probe().activeWindowProperty(), m_active); // still named
    }

private:
    std::uint64_t window(std::uint64_t parent = 0) {
        m_windows.push_back(m_virtual.probe().createWindow(parent, true));
        return m_windows.back();
    }
    std::uint64_t client() {
        const std::uint64_t made = window();
        m_virtual.probe().markAsClient(made);
        return made;
    }
    /// True once the desktop has read the events caused so far: a title change of the active window
    /// comes after them.
    bool eventsArrived() {
        const std::uint64_t before = m_desktop->titleSerial();
        m_virtual.probe().setLatin1Property(m_active, "WM_NAME", "changed");
        return e2e::VirtualDesktop::waitUntil([&] { return m_desktop->titleSerial() != before; });
    }

    e2e::VirtualDesktop& m_virtual;
    std::unique_ptr<desktop::QtDesktop> m_desktop;
    std::uint64_t m_active = 0;
    std::vector<std::uint64_t> m_windows;
};

PLINKERPAD_E2E_MAIN_WITH(tst_Foreground, {.trayHost = false, .windowManager = false})
#include "tst_foreground.moc"
