// What the recorder asks of the key state on a real display: the program's own typing, keys and
// clicks are not reported as pressed, while another program's synthetic input (xdotool, which stands
// for the user here) is, also when it comes right after the program's own.

#include "e2emain.h"
#include "keyactions.h"
#include "target.h"

#include "desktop/keys/virtualkeys.h"
#include "desktop/os.h"

#include <QTest>

using namespace desktop;

class tst_RecorderKeyState : public QObject {
    Q_OBJECT
public:
    explicit tst_RecorderKeyState(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    // Every slot has a new target in front with the pointer inside it, and a new back end.
    void init() {
        m_backend = os::createBackend(m_desktop.display().toStdString());
        m_target = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Key state"), false,
                                                 QStringLiteral("400x300+200+150"));
        QVERIFY(m_target->ready());
        QVERIFY(m_backend->activateWindow(m_target->windowId(), e2e::VirtualDesktop::kStateWaitMs));
        QVERIFY(m_target->waitInFront());
        m_backend->setPointerPosition(400, 350); // inside the target
    }
    void cleanup() {
        m_target.reset();
        m_backend.reset();
    }

    void ownInputIsNotPressed() {
        forget();
        m_backend->type(e2e::join(e2e::characters(U"ab"), e2e::virtualKey(keys::VK_RETURN),
                                  e2e::character(U'c', keys::ShiftModifier)),
                        true);
        QVERIFY(m_target->waitForText(QStringLiteral("ab\nC")));
        m_backend->postKey('D', 0, false, true);
        m_backend->postKey('D', 0, false, false);
        QVERIFY(m_target->waitForText(QStringLiteral("ab\nCd")));
        m_backend->postMouse(1, true);
        m_backend->postMouse(1, false);
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !m_target->log().mouse().empty(); }));
        // A key of another program after them: once it is seen, so is everything sent before it.
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("z")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_backend->isKeyDown('Z'); }));
        for (int code : {int('A'), int('B'), int('C'), int('D'), int(keys::VK_RETURN), int(keys::VK_SHIFT),
                         int(keys::VK_LBUTTON)})
            QVERIFY2(!m_backend->isKeyDown(code), qPrintable(QString::number(code)));
    }

    void anotherProgramsInputIsPressed() {
        forget();
        m_backend->type(e2e::characters(U"x"), false);
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("y")});
        m_desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_backend->isKeyDown('Y'); }));
        QVERIFY(m_backend->isKeyDown(keys::VK_LBUTTON));
        QVERIFY(!m_backend->isKeyDown('X'));
    }

private:
    /// Every "pressed since last asked" used up.
    void forget() {
        m_backend->processEvents();
        for (int code = 1; code < 256; ++code)
            m_backend->isKeyDown(code);
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<os::Backend> m_backend;
    std::unique_ptr<e2e::Target> m_target;
};

PLINKERPAD_E2E_MAIN(tst_RecorderKeyState)
#include "tst_recorder_keystate.moc"
