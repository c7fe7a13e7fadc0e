// Single keys, key codes and key state, the pointer and mouse buttons through the X11 back end.

#include "e2emain.h"
#include "keyactions.h"
#include "target.h"
#include "x11probe.h"

#include "desktop/keys/virtualkeys.h"
#include "desktop/os.h"

#include <QTest>

using namespace desktop;
using namespace desktop::keys;

class tst_Input : public QObject {
    Q_OBJECT
public:
    explicit tst_Input(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void postsKeysByVirtualKeyCode();
    void rejectsCodesOutsideAByte();
    void scanCodes_data();
    void scanCodes();
    void scanCodesFollowTheLayout();
    void unshiftedCharacters_data();
    void unshiftedCharacters();
    void seesATapBetweenTwoQueries();
    void seesAHeldKeyAsDown();
    void seesMouseButtons();
    void keyStateOutsideTheRangeIsUp();
    void movesThePointer();
    void clicksAtAPoint();

private:
    /// Runs xdotool; false (with what it wrote as a warning) when it failed.
    [[nodiscard]] bool xdotool(const QStringList& arguments) {
        const auto result = m_desktop.xdotool(arguments);
        if (result.exitCode != 0) qWarning("xdotool failed: %s", result.errors.constData());
        return result.exitCode == 0;
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<os::Backend> m_backend;
    std::unique_ptr<e2e::X11Probe> m_probe;
};

void tst_Input::initTestCase() {
    m_backend = os::createBackend(m_desktop.display().toStdString());
    m_probe = std::make_unique<e2e::X11Probe>(m_desktop.display().toStdString());
}

void tst_Input::cleanupTestCase() {
    m_backend.reset();
}

void tst_Input::cleanup() {
    QCOMPARE(m_probe->keysDown(), std::vector<int>{});
}

void tst_Input::postsKeysByVirtualKeyCode() {
    e2e::Target target(m_desktop, QStringLiteral("Keys"));
    QVERIFY(target.ready());
    QVERIFY(m_backend->activateWindow(target.windowId(), e2e::VirtualDesktop::kStateWaitMs));
    auto tap = [&](int vk, int scan = 0, bool extended = false) {
        m_backend->postKey(vk, scan, extended, true);
        m_backend->postKey(vk, scan, extended, false);
    };
    tap(VK_A);
    m_backend->postKey(VK_SHIFT, 0x2A, false, true);
    tap(VK_A);
    tap('7');
    m_backend->postKey(VK_SHIFT, 0x2A, false, false);
    tap(0, 0x1E); // no virtual key: the key at scan code 1E (A)
    tap(VK_RETURN, 0x1C);
    tap(VK_OEM_MINUS);
    // The keypad's digits and decimal key type them whatever Num Lock is (it is off here).
    tap(VK_NUMPAD0 + 3);
    tap(VK_DECIMAL);
    tap(VK_HOME, 0x47, true);
    tap(VK_DELETE, 0x53, true); // takes the "-" after Home
    auto typed = [&] {
        QString texts;
        for (const auto& k : target.log().keys())
            if (k.press) texts += k.text;
        return texts;
    };
    QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return typed() == QStringLiteral("aA&a\r-3.\x7f"); }),
             qPrintable(typed()));
    QCOMPARE(target.text(), QStringLiteral("aA&a\n3."));
}

void tst_Input::rejectsCodesOutsideAByte() {
    QVERIFY_THROWS_EXCEPTION(os::OsFailure, m_backend->postKey(256, 0, false, true));
    QVERIFY_THROWS_EXCEPTION(os::OsFailure, m_backend->postKey(-1, 0, false, true));
    QVERIFY_THROWS_EXCEPTION(os::OsFailure, m_backend->postKey(VK_A, 300, false, true));
}

void tst_Input::scanCodes_data() {
    QTest::addColumn<int>("vk");
    QTest::addColumn<int>("scan");
    QTest::newRow("A") << int(VK_A) << 0x1E;
    QTest::newRow("Z") << int(VK_Z) << 0x2C;
    QTest::newRow("0") << int(VK_0) << 0x0B;
    QTest::newRow("Enter") << int(VK_RETURN) << 0x1C;
    QTest::newRow("Escape") << int(VK_ESCAPE) << 0x01;
    QTest::newRow("Left") << int(VK_LEFT) << 0x4B;
    QTest::newRow("Delete") << int(VK_DELETE) << 0x53;
    QTest::newRow("F1") << int(VK_F1) << 0x3B;
    QTest::newRow("F12") << int(VK_F12) << 0x58;
    QTest::newRow("Shift") << int(VK_SHIFT) << 0x2A;
    QTest::newRow("right Shift") << int(VK_RSHIFT) << 0x36;
    QTest::newRow("Control") << int(VK_CONTROL) << 0x1D;
    QTest::newRow("Alt") << int(VK_MENU) << 0x38;
    QTest::newRow("semicolon") << int(VK_OEM_1) << 0x27;
    QTest::newRow("102nd key") << int(VK_OEM_102) << 0x56;
    QTest::newRow("keypad 0") << int(VK_NUMPAD0) << 0x52;
    QTest::newRow("keypad divide") << int(VK_DIVIDE) << 0x35;
    QTest::newRow("space") << int(VK_SPACE) << 0x39;
    QTest::newRow("no such key") << 0x07 << 0;
    QTest::newRow("outside a byte") << 300 << 0;
}

void tst_Input::scanCodes() {
    QFETCH(int, vk);
    QFETCH(int, scan);
    QCOMPARE(m_backend->keyToScanCode(vk), scan);
}

void tst_Input::scanCodesFollowTheLayout() {
    // On a German keyboard Z is where Y is on a US one.
    QCOMPARE(m_desktop.run(QStringLiteral("setxkbmap"), {QStringLiteral("de")}).exitCode, 0);
    const int z = m_backend->keyToScanCode(VK_Z);
    const int y = m_backend->keyToScanCode(VK_A + ('Y' - 'A'));
    QCOMPARE(m_desktop.run(QStringLiteral("setxkbmap"), {QStringLiteral("us")}).exitCode, 0);
    QCOMPARE(z, 0x15);
    QCOMPARE(y, 0x2C);
    QCOMPARE(m_backend->keyToScanCode(VK_Z), 0x2C);
}

void tst_Input::unshiftedCharacters_data() {
    QTest::addColumn<int>("vk");
    QTest::addColumn<int>("character");
    QTest::newRow("A") << int(VK_A) << int('a');
    QTest::newRow("1") << int('1') << int('1');
    QTest::newRow("space") << int(VK_SPACE) << int(' ');
    QTest::newRow("Enter") << int(VK_RETURN) << 13;
    QTest::newRow("Tab") << int(VK_TAB) << 9;
    QTest::newRow("Backspace") << int(VK_BACK) << 8;
    QTest::newRow("Escape") << int(VK_ESCAPE) << 27;
    QTest::newRow("minus") << int(VK_OEM_MINUS) << int('-');
    QTest::newRow("keypad 5") << int(VK_NUMPAD0 + 5) << int('5');
    QTest::newRow("keypad multiply") << int(VK_MULTIPLY) << int('*');
    QTest::newRow("Left") << int(VK_LEFT) << 0;
    QTest::newRow("Delete") << int(VK_DELETE) << 0;
    QTest::newRow("F5") << int(VK_F1 + 4) << 0;
    QTest::newRow("Shift") << int(VK_SHIFT) << 0;
    QTest::newRow("no such key") << 0x07 << 0;
}

void tst_Input::unshiftedCharacters() {
    QFETCH(int, vk);
    QFETCH(int, character);
    QCOMPARE(m_backend->keyToChar(vk), character);
}

void tst_Input::seesATapBetweenTwoQueries() {
    m_backend->isKeyDown('B'); // forget earlier presses
    QVERIFY(!m_backend->isKeyDown('B'));
    QVERIFY(
        xdotool({QStringLiteral("key"), QStringLiteral("b")})); // pressed and released before the next query
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_backend->isKeyDown('B'); }));
    QVERIFY(!m_backend->isKeyDown('B'));

    // Each code has its own "since last asked": Shift, left Shift.
    m_backend->isKeyDown(VK_SHIFT);
    m_backend->isKeyDown(VK_LSHIFT);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift")}));
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_backend->isKeyDown(VK_SHIFT); }));
    QVERIFY(m_backend->isKeyDown(VK_LSHIFT));
    QVERIFY(!m_backend->isKeyDown(VK_RSHIFT));
    QVERIFY(!m_backend->isKeyDown(VK_SHIFT));
}

void tst_Input::seesAHeldKeyAsDown() {
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")}));
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_backend->isKeyDown(VK_CONTROL); }));
    QVERIFY(m_backend->isKeyDown(VK_CONTROL)); // still down: not only "pressed since"
    QVERIFY(m_backend->isKeyDown(VK_LCONTROL));
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !m_backend->isKeyDown(VK_CONTROL); }));
}

void tst_Input::seesMouseButtons() {
    const struct {
        const char* button;
        int vk;
    } buttons[] = {{"1", VK_LBUTTON}, {"3", VK_RBUTTON}, {"2", VK_MBUTTON}};
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")}));
    for (const auto& b : buttons) {
        m_backend->isKeyDown(b.vk);
        QVERIFY(!m_backend->isKeyDown(b.vk));
        QVERIFY(xdotool({QStringLiteral("click"), QString::fromLatin1(b.button)}));
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return m_backend->isKeyDown(b.vk); }), b.button);
        QVERIFY(!m_backend->isKeyDown(b.vk));
    }
    QVERIFY(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_backend->isKeyDown(VK_LBUTTON); }));
    QVERIFY(m_backend->isKeyDown(VK_LBUTTON));
    QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !m_backend->isKeyDown(VK_LBUTTON); }));
}

void tst_Input::keyStateOutsideTheRangeIsUp() {
    QVERIFY(!m_backend->isKeyDown(0));
    QVERIFY(!m_backend->isKeyDown(256));
    QVERIFY(!m_backend->isKeyDown(-5));
    QVERIFY(!m_backend->isKeyDown(0x07)); // names no key
}

void tst_Input::movesThePointer() {
    m_backend->setPointerPosition(321, 234);
    int x = 0, y = 0;
    m_backend->pointerPosition(x, y);
    QCOMPARE(x, 321);
    QCOMPARE(y, 234);
    const auto result = m_desktop.xdotool({QStringLiteral("getmouselocation")});
    QVERIFY(result.output.startsWith("x:321 y:234"));
}

void tst_Input::clicksAtAPoint() {
    e2e::Target target(m_desktop, QStringLiteral("Click"), false, QStringLiteral("400x300+300+200"));
    QVERIFY(target.ready());
    QVERIFY(m_backend->activateWindow(target.windowId(), e2e::VirtualDesktop::kStateWaitMs));
    const auto client = m_probe->geometry(target.windowId());
    const QPoint point(client[0] + 120, client[1] + 90);
    m_backend->setPointerPosition(point.x(), point.y());
    m_backend->postMouse(1, true);
    m_backend->postMouse(1, false);
    m_backend->postMouse(2, true);
    m_backend->postMouse(2, false);
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return target.log().mouse().size() == 2; }));
    QCOMPARE(target.log().mouse()[0].button, int(Qt::LeftButton));
    QCOMPARE(target.log().mouse()[0].global, point);
    QCOMPARE(target.log().mouse()[1].button, int(Qt::RightButton));
    QCOMPARE(target.log().mouse()[1].global, point);
    m_backend->type({e2e::virtualKey(VK_ESCAPE)}, true); // closes the text area's context menu
    QVERIFY_THROWS_EXCEPTION(os::OsFailure, m_backend->postMouse(3, true));
}

PLINKERPAD_E2E_MAIN(tst_Input)
#include "tst_input.moc"
