// Clicks on the real panel while a long text goes into plinkerpad-target, as an impatient user makes
// them: a double click on the button, and a click on another button at once after the first. Each
// click's text arrives whole, one after the other, nothing of one inside the other, none of it in the
// panel (whose digit keys would switch the profile), and the target keeps the focus throughout.

#include "e2emain.h"
#include "runningpanel.h"
#include "target.h"

#include "store/appstate.h"

#include <QTest>

#include <memory>

namespace {

const QString kCaption = QStringLiteral("Typing Test");

/// A text of characters on no key of the layout (they are typed through spare keys, batch by
/// batch, which takes a while), with digits among them.
QString longText(const QString& tag) {
    QString text = tag;
    const QString scripts = QString::fromUtf8("αβγδεζηθικλμνξοπρστυφχψω абвгдежзийклмнопрстуфхцчшщ ");
    for (int i = 0; i < 4; ++i)
        text += scripts + QString::number(i);
    return text;
}

store::AppState fixtureState() {
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).name = kCaption;
    state.store.profile(0).isDefault = QStringLiteral("1");
    state.store.button(0, 0).caption = QStringLiteral("A");
    state.store.button(0, 0).leftAssign = longText(QStringLiteral("A:"));
    state.store.button(0, 1).caption = QStringLiteral("B");
    state.store.button(0, 1).leftAssign = longText(QStringLiteral("B:"));
    return state;
}

} // namespace

class tst_ClicksWhileTyping : public QObject {
    Q_OBJECT
public:
    explicit tst_ClicksWhileTyping(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void init() {
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixtureState());
        QVERIFY(m_panel->shows(kCaption));
        m_target = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Typing target"), false,
                                                 QStringLiteral("600x300+500+60"));
        QVERIFY(m_target->ready());
        m_desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                           QString::number(m_target->windowId())});
        QVERIFY(m_target->waitInFront());
    }
    void cleanup() {
        m_target.reset();
        m_panel.reset();
    }

    void secondClickWhileTheFirstTypes_data() {
        QTest::addColumn<int>("second"); // the button of the second click
        QTest::newRow("a double click") << 0;
        QTest::newRow("another button at once") << 1;
    }
    void secondClickWhileTheFirstTypes() {
        QFETCH(int, second);
        const store::AppState state = fixtureState();
        const QString first = state.store.button(0, 0).leftAssign;
        const QString then = state.store.button(0, second).leftAssign;
        const QPoint a = m_panel->buttonCentre(m_panel->active(), 0);
        const QPoint b = m_panel->buttonCentre(m_panel->active(), second);
        m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(a.x()), QString::number(a.y()),
                           QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("sleep"),
                           QStringLiteral("0.15"), QStringLiteral("mousemove"), QString::number(b.x()),
                           QString::number(b.y()), QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY2(m_target->waitForText(first + then, 30000), qPrintable(m_target->text()));
        QVERIFY2(e2e::VirtualDesktop::holdsFor([&] { return m_target->text() == first + then; }, 500),
                 qPrintable(m_target->text()));
        QCOMPARE(m_panel->caption(m_panel->bordered()), kCaption);
        QCOMPARE(e2e::activeWindow(m_desktop), m_target->windowId());
    }

private:
    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<e2e::RunningPanel> m_panel;
    std::unique_ptr<e2e::Target> m_target;
};

PLINKERPAD_E2E_MAIN(tst_ClicksWhileTyping)
#include "tst_clicks_while_typing.moc"
