// The real program on a small screen (1024 x 600, the tray host along the bottom) with the panel in
// its lower half: Keys Edit and Profile Edit, which open above the panel or below it, find room on
// neither side and open at the nearest place where they lie wholly on the screen, their OK button
// within reach of the mouse.

#include "accessibletree.h"
#include "e2emain.h"
#include "runningpanel.h"

#include "store/appstate.h"

#include <QRect>
#include <QTest>

#include <memory>
#include <optional>

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 600;
const QString kCaption = QStringLiteral("Small Screen");

/// Profile 1 "Small Screen", its top 280 pixels above the screen's bottom: just below the middle.
store::AppState fixtureState() {
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).name = kCaption;
    state.store.profile(0).isDefault = QStringLiteral("1");
    state.store.profile(0).windowBottomOffset = QStringLiteral(" 4200");
    return state;
}

} // namespace

class tst_SmallScreenE2e : public QObject {
    Q_OBJECT
public:
    explicit tst_SmallScreenE2e(e2e::VirtualDesktop& desktop) : m_desktop(desktop), m_controls(desktop) {}

private slots:
    void cleanup() { m_panel.reset(); }

    void theEditorsOpenWhollyOnTheScreen_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("clickOk"); // OK is clicked, and must close the editor
        QTest::newRow("Keys Edit") << QStringLiteral("F3") << QStringLiteral("Keys Edit [F3]") << true;
        QTest::newRow("Profile Edit")
            << QStringLiteral("shift+F2") << QStringLiteral("Profile Edit [SH+F2]") << false;
    }
    void theEditorsOpenWhollyOnTheScreen() {
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(bool, clickOk);
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixtureState());
        QVERIFY(m_panel->shows(kCaption));
        QVERIFY2(m_panel->framePlace(m_panel->bordered()).y() > kScreenHeight / 2, "the panel is not low");
        QVERIFY(m_panel->focus());
        m_desktop.xdotool({QStringLiteral("key"), key});
        std::uint64_t editor = 0;
        QVERIFY2(e2e::VirtualDesktop::waitUntil(
                     [&] { return (editor = m_panel->windowStartingWith(caption)) != 0; }),
                 "the editor did not open");
        // Framed, and its frame wholly on the screen, where it stays.
        QString where;
        QVERIFY2(m_panel->staysFramedOnScreen(editor, QSize(kScreenWidth, kScreenHeight), &where),
                 qPrintable(where));
        if (!clickOk) return;
        // OK, found as a screen reader finds it, lies on the screen, takes a click and closes the
        // editor.
        std::optional<QRect> ok;
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] {
                     ok = m_controls.control(QStringLiteral("plinkerpad"), caption, QStringLiteral("OK"),
                                             QStringLiteral("push button"));
                     return ok.has_value();
                 }),
                 "OK does not show");
        QVERIFY2(QRect(0, 0, kScreenWidth, kScreenHeight).contains(*ok), "OK lies off the screen");
        m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(ok->center().x()),
                           QString::number(ok->center().y())});
        m_desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return m_panel->windowStartingWith(caption) == 0; }),
                 "OK did not close the editor");
    }

private:
    e2e::VirtualDesktop& m_desktop;
    e2e::AccessibleTree m_controls;
    std::unique_ptr<e2e::RunningPanel> m_panel;
};

PLINKERPAD_E2E_MAIN_WITH(tst_SmallScreenE2e,
                         {.width = kScreenWidth, .height = kScreenHeight, .accessibility = true})
#include "tst_smallscreen.moc"
