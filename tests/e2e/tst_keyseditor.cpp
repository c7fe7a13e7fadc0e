// The Keys editor of the real program on the virtual display, driven as a user would: F3 on the
// panel opens it, a click on a panel button selects that button, typing into the editor's boxes and
// OK write Profiles.dat, and the recorder turns keys typed and a click made in plinkerpad-target into
// an assign that plays the same into the target again.

#include "e2emain.h"
#include "panelhome.h"
#include "target.h"
#include "x11probe.h"

#include "store/appstate.h"
#include "store/profilesdat.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kPixelsPerColumn = 24; // 360 twips
constexpr int kPixelsPerRow = 16;    // 240 twips

// Places in the Keys Edit window, in twips of its client area (the window's layout).
constexpr int kNameBox[2] = {1220, 750};       // txtButtText, its middle
constexpr int kAssignBox[2] = {4000, 1800};    // txtStore, near its top left
constexpr int kOkFromBottom[2] = {3750, 300};  // cmdMain(0): x, and y above the client's bottom
constexpr int kRecFromBottom[2] = {3540, 750}; // cmdRec inside Container(0)
constexpr int kStopInStrip[2] = {300, 170};    // cmdRec in the recorder's strip

store::AppState fixtureState() {
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).name = QStringLiteral("Keys Test");
    state.store.profile(0).isDefault = QStringLiteral("1");
    state.store.button(0, 0).caption = QStringLiteral("first");
    state.store.button(0, 0).leftAssign = QStringLiteral("one");
    return state;
}

} // namespace

class tst_KeysEditorE2E : public QObject {
    Q_OBJECT
public:
    explicit tst_KeysEditorE2E(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase() {
        m_probe = std::make_unique<e2e::X11Probe>(m_desktop.display().toStdString());
        m_program = e2e::startPlinkerpad(m_desktop, fixtureState());
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return windowNamed(QStringLiteral("Keys Test")) != 0; },
                                               10000));
        m_target = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Keys target"), false,
                                                 QStringLiteral("500x300+40+40"));
        QVERIFY(m_target->ready());
    }

    void cleanupTestCase() {
        m_target.reset();
        if (m_program) m_desktop.stopProgram(m_program);
    }

    void typeAnAssignAndSaveIt() {
        QVERIFY(openEditor());
        const std::uint64_t editor = windowNamed(QStringLiteral("Keys Edit [F3]"));
        QVERIFY(clickPanelButton(3, 1));
        QVERIFY(clickIn(editor, kNameBox[0], kNameBox[1]));
        QVERIFY(type(QStringLiteral("Go")));
        QVERIFY(clickIn(editor, kAssignBox[0], kAssignBox[1]));
        QVERIFY(type(QStringLiteral("typed{KEY.ENTER}")));
        QVERIFY(clickFromBottom(editor, kOkFromBottom[0], kOkFromBottom[1]));
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return windowNamed(QStringLiteral("Keys Edit [F3]")) == 0; }));

        store::AppState saved;
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] {
            try {
                store::loadStoreFrom(saved, profilesFile());
            } catch (const std::exception&) {
                return false;
            }
            return saved.store.button(0, 3).caption == QLatin1String("Go");
        }));
        QCOMPARE(saved.store.button(0, 3).leftAssign, QStringLiteral("typed{KEY.ENTER}"));
        QCOMPARE(saved.store.button(0, 0).leftAssign, QStringLiteral("one"));

        // The saved button plays.
        QVERIFY(focusTarget());
        QVERIFY(clickPanelButton(3, 1));
        QVERIFY2(m_target->waitForText(QStringLiteral("typed\n")), qPrintable(m_target->text()));
    }

    void recordTypingAndAClickThenPlayThemBack() {
        QVERIFY(openEditor());
        const std::uint64_t editor = windowNamed(QStringLiteral("Keys Edit [F3]"));
        QVERIFY(clickPanelButton(4, 1)); // an empty button: REC can start
        QVERIFY(clickFromBottom(editor, kRecFromBottom[0], kRecFromBottom[1]));
        QElapsedTimer sinceRec;
        sinceRec.start();
        // The editor becomes the recorder's strip.
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] {
            const std::vector<int> g = m_probe->geometry(editor);
            return g.size() == 4 && g[2] == 2310 / kTwipsPerPixel;
        }));

        // Nothing counts during the five seconds of the count-down.
        QVERIFY(focusTarget());
        QVERIFY(type(QStringLiteral("zz")));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return sinceRec.elapsed() > 5500; }, 8000));

        const QString before = m_target->text();
        QVERIFY(type(QStringLiteral("ab")));
        QVERIFY(m_target->waitForText(before + QStringLiteral("ab")));
        const std::vector<int> t = m_probe->geometry(m_target->windowId());
        const QPoint click(t[0] + 250, t[1] + 250);
        m_desktop.xdotool(
            {QStringLiteral("mousemove"), QString::number(click.x()), QString::number(click.y())});
        m_desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !m_target->log().mouse().empty(); }));
        const std::size_t clicksBefore = m_target->log().mouse().size();

        // STOP, then OK.
        QVERIFY(clickIn(editor, kStopInStrip[0], kStopInStrip[1]));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] {
            const std::vector<int> g = m_probe->geometry(editor);
            return g.size() == 4 && g[2] > 2310 / kTwipsPerPixel;
        }));
        QVERIFY(clickFromBottom(editor, kOkFromBottom[0], kOkFromBottom[1]));
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return windowNamed(QStringLiteral("Keys Edit [F3]")) == 0; }));

        const QString expected = QStringLiteral("{/SEND.KEY 65}{/SEND.KEY 66}{/APP.ACTIVATION.OFF}"
                                                "{/MOUSE.CLICK.LEFT %1,%2}")
                                     .arg(click.x())
                                     .arg(click.y());
        store::AppState saved;
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] {
            try {
                store::loadStoreFrom(saved, profilesFile());
            } catch (const std::exception&) {
                return false;
            }
            return !saved.store.button(0, 4).leftAssign.isEmpty();
        }));
        QCOMPARE(saved.store.button(0, 4).leftAssign, expected);

        // Played back: the same keys and a click at the same place.
        QVERIFY(focusTarget());
        const QString typed = m_target->text();
        m_desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("700"), QStringLiteral("20")});
        QVERIFY(clickPanelButton(4, 1));
        QVERIFY2(m_target->waitForText(typed + QStringLiteral("ab")), qPrintable(m_target->text()));
        QVERIFY(
            e2e::VirtualDesktop::waitUntil([&] { return m_target->log().mouse().size() > clicksBefore; }));
        QCOMPARE(m_target->log().mouse().back().global, click);
    }

private:
    QString profilesFile() const {
        return m_desktop.workDir() + QStringLiteral("/home/Profiles/Profiles.dat");
    }

    std::uint64_t windowNamed(const QString& name) {
        for (std::uint64_t w : m_probe->windowsOfClass("plinkerpad")) {
            const QString title =
                QString::fromUtf8(
                    m_desktop.xdotool({QStringLiteral("getwindowname"), QString::number(w)}).output)
                    .trimmed();
            if (title == name) return w;
        }
        return 0;
    }
    bool focusTarget() {
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(m_target->windowId())});
        if (!m_target->waitActive()) return false;
        QTest::qWait(150); // a few tracking ticks see it in front
        return true;
    }
    bool type(const QString& text) {
        return m_desktop
                   .xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text})
                   .exitCode == 0;
    }
    bool openEditor() {
        const std::uint64_t panel = windowNamed(QStringLiteral("Keys Test"));
        if (!panel) return false;
        m_desktop.xdotool(
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(panel)});
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F3")});
        return e2e::VirtualDesktop::waitUntil(
            [&] { return windowNamed(QStringLiteral("Keys Edit [F3]")) != 0; });
    }
    /// Clicks panel button `index` with mouse button `xButton` (1 left, 3 right) at its centre.
    bool clickPanelButton(int index, int xButton) {
        const std::uint64_t panel = windowNamed(QStringLiteral("Keys Test"));
        const std::vector<int> g = m_probe->geometry(panel);
        if (g.size() != 4 || g[2] == 0) return false;
        const int x = g[0] + (index % 25) * kPixelsPerColumn + kPixelsPerColumn / 2;
        const int y = g[1] + (index / 25) * kPixelsPerRow + kPixelsPerRow / 2;
        m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
        m_desktop.xdotool({QStringLiteral("click"), QString::number(xButton)});
        QTest::qWait(100); // the release reaches the panel
        return true;
    }
    /// Clicks into a window's client area at a place in twips from its top left.
    bool clickIn(std::uint64_t window, int xTwips, int yTwips) {
        const std::vector<int> g = m_probe->geometry(window);
        if (g.size() != 4 || g[2] == 0) return false;
        m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(g[0] + xTwips / kTwipsPerPixel),
                           QString::number(g[1] + yTwips / kTwipsPerPixel)});
        m_desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QTest::qWait(100);
        return true;
    }
    /// The same, with y counted up from the client area's bottom edge.
    bool clickFromBottom(std::uint64_t window, int xTwips, int yTwipsAbove) {
        const std::vector<int> g = m_probe->geometry(window);
        if (g.size() != 4 || g[3] == 0) return false;
        return clickIn(window, xTwips, g[3] * kTwipsPerPixel - yTwipsAbove);
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<e2e::X11Probe> m_probe;
    std::unique_ptr<e2e::Target> m_target;
    QProcess* m_program = nullptr;
};

PLINKERPAD_E2E_MAIN(tst_KeysEditorE2E)
#include "tst_keyseditor.moc"
