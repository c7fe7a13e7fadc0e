// Clicks on the real panel while a long text goes into plinkerpad-target, as an impatient user makes
// them: a double click on another button while the first button's text is typed. Each
// click's text arrives whole, in the order clicked, nothing of one inside the other, none of it in
// the panel (whose digit keys would switch the profile), and the target keeps the focus throughout.
// The text is cut by commands, after each of which the panel's events run: a click is seen there, in
// the middle of the run, as between the texts of any assign.

#include "e2emain.h"
#include "runningpanel.h"
#include "target.h"

#include "store/appstate.h"

#include <QTest>

#include <memory>

namespace {

const QString kCaption = QStringLiteral("Typing Test");

constexpr int kPieces = 16;

/// Characters on no key of the layout (typed through spare keys, rebound batch by batch, which takes
/// a while), with digits among them.
QString longText(const QString& tag) {
    QString text = tag;
    const QString scripts = QString::fromUtf8("αβγδεζηθικλμνξοπρστυφχψω абвгдежзийклмнопрстуфхцчшщ ");
    for (int i = 0; i < kPieces * 4; ++i)
        text += scripts + QString::number(i % 10);
    return text;
}

/// The assign that types `text`: its pieces with a command between them.
QString assignOf(const QString& text) {
    const qsizetype piece = text.size() / kPieces + 1;
    QStringList pieces;
    for (qsizetype at = 0; at < text.size(); at += piece)
        pieces << text.mid(at, piece);
    return pieces.join(QStringLiteral("{/ME.DELAY 0}"));
}

store::AppState fixtureState() {
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).name = kCaption;
    state.store.profile(0).isDefault = QStringLiteral("1");
    state.store.button(0, 0).caption = QStringLiteral("A");
    state.store.button(0, 0).leftAssign = assignOf(longText(QStringLiteral("A:")));
    state.store.button(0, 1).caption = QStringLiteral("B");
    state.store.button(0, 1).leftAssign = assignOf(longText(QStringLiteral("B:")));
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

    // A click on button A, and while its text is typed a double click on button B: A's text, then
    // B's twice. (One run of the program: the keymap changes of a long text keep the window manager
    // busy for a while after it.)
    void aDoubleClickOnAnotherButtonWhileTheFirstTypes() {
        const QString a = longText(QStringLiteral("A:"));
        const QString b = longText(QStringLiteral("B:"));
        const QPoint atA = m_panel->buttonCentre(m_panel->active(), 0);
        const QPoint atB = m_panel->buttonCentre(m_panel->active(), 1);
        // The pointer goes on to B at once: xdotool's requests wait while the program types a
        // stretch of keys, so a move made later would reach the server only after the run.
        m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(atA.x()), QString::number(atA.y()),
                           QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("mousemove"),
                           QString::number(atB.x()), QString::number(atB.y())});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !m_target->text().isEmpty(); }, 10000));
        m_desktop.xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                           QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
        QVERIFY2(m_target->text().size() < a.size(), "the first text had ended before the double click");
        const QString all = a + b + b;
        QVERIFY2(m_target->waitForText(all, 30000),
                 qPrintable(QStringLiteral("%1 of %2 characters arrived, %3")
                                .arg(m_target->text().size())
                                .arg(all.size())
                                .arg(all.startsWith(m_target->text()) ? "in order" : "not in order")));
        QVERIFY(e2e::VirtualDesktop::holdsFor([&] { return m_target->text() == all; }, 500));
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
