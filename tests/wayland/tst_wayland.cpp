// The real program on a headless sway with XWayland: the panel (an XWayland window) is clicked
// through a virtual pointer, as a remote-desktop user would, and the text must arrive in the window
// the user worked in: plinkerpad-target on Qt's Wayland platform and foot as native Wayland windows,
// xterm on XWayland. Without sway the level is skipped, saying what is missing; under CI that fails.

#include "swaysession.h"

#include "e2e/support/panelhome.h"
#include "e2e/support/target.h"

#include "desktop/os.h"
#include "desktop/wayland/session.h"
#include "panel/matrixlayout.h"
#include "store/profilesdat.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

constexpr int kTwipsPerPixel = 15; // XWayland's screen: 96 dots per inch

QString profileName(int p) {
    return QStringLiteral("Profile %1").arg(p + 1);
}

} // namespace

class tst_Wayland : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void answeringTheNoticeWithANewKeyboardKeepsItRunning();
    void typesIntoAQtWindow_data();
    void typesIntoAQtWindow();
    void typesIntoFootAndXterm_data();
    void typesIntoFootAndXterm();
    void switchesProfileByANativeTitle();
    void typesIntoThePreviousOfTwoNativeWindows();
    void typesIntoAWindowThatJustAppeared();
    void clicksAtAScreenPoint();

private:
    /// A native plinkerpad-target with `title`, waited for until sway shows it focused.
    std::unique_ptr<e2e::TargetLog> startTarget(const QString& title, QProcess** process = nullptr,
                                                const QString& platform = QStringLiteral("wayland"));
    /// Clicks panel button `index` through the virtual pointer.
    bool clickButton(int index);
    /// The panel window as sway shows it (a profile's name is its title).
    std::optional<wl::SwayWindow> panel();
    bool focus(const QString& title);
    QString readFile(const QString& path);
    /// Starts a program for the slot; cleanup() stops what is left.
    QProcess* start(const QString& program, const QStringList& arguments, const QProcessEnvironment& env);

    std::unique_ptr<wl::SwaySession> m_session;
    std::unique_ptr<desktop::os::Backend> m_driver; // the remote-desktop user's pointer
    store::AppState m_state;
    QProcess* m_panel = nullptr;
    QString m_home;
    int m_targets = 0;
    std::vector<QProcess*> m_started;
};

void tst_Wayland::initTestCase() {
    const QStringList missing = wl::missingTools();
    if (!missing.isEmpty()) {
        const QByteArray what = "the Wayland tests need " + missing.join(QStringLiteral(", ")).toUtf8() +
                                " (scripts/setup-deps wayland)";
        if (qEnvironmentVariable("CI") == QLatin1String("true")) QFAIL(what.constData());
        QSKIP(what.constData());
    }
    try {
        // sway 1.7's window manager for XWayland raises each XWayland window it focuses in XWayland's
        // own stacking order, which it does not keep in line with what it shows: where a window
        // focused later lies under the floating panel, XWayland hands the panel's clicks to that
        // window (docs/wayland.md). A user keeps the panel clear of such windows; so does the test,
        // with the XWayland targets floating in the top left corner.
        m_session = std::make_unique<wl::SwaySession>(
            "for_window [shell=\"xwayland\" title=\"^(Qt target|Terminal xterm)$\"] "
            "floating enable, move position 0 0\n");
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    m_session->enter();

    // The remote-desktop user's pointer: a client of its own.
    std::unique_ptr<desktop::os::Backend> none;
    QVERIFY(desktop::wayland::probeCompositor().sufficient());
    QVERIFY(desktop::wayland::probeCompositor().virtualPointer);
    m_driver = desktop::wayland::createBackend(none);

    m_state = e2e::smallProfiles();
    m_state.store.preferences.autoSwitch = 1;
    m_state.store.profile(0).autoSwitchTitles[0] = QStringLiteral("Back to one");
    m_state.store.profile(1).autoSwitchTitles[0] = QStringLiteral("Switch here");
    auto set = [&](int b, const QString& assign) { m_state.store.button(0, b).leftAssign = assign; };
    set(0, QStringLiteral("Hello, World 123"));
    set(1, QStringLiteral("éèêëàäöüß ÀÉÖÜ ñç €"));
    set(2, QStringLiteral("漢字 Жж 😀"));
    set(3, QStringLiteral("one\r\ntwo{KEY.TAB}three"));
    set(4, QStringLiteral("abc{HOLD.CONTROL}ax"));
    set(25, QStringLiteral("Wayland äöü 漢字 😀 +1{KEY.ENTER}"));
    set(26, QStringLiteral("{/MOUSE.CLICK.LEFT 200,600}clicked"));

    m_home = m_session->workDir() + QStringLiteral("/home");
    QDir().mkpath(m_home + QStringLiteral("/Profiles"));
    store::saveStoreTo(m_state, m_home + QStringLiteral("/Profiles/Profiles.dat"));
    QProcessEnvironment env = m_session->environment();
    env.insert(QStringLiteral("PLINKERPAD_HOME"), m_home);
    env.insert(
        QStringLiteral("QT_LOGGING_RULES"),
        qEnvironmentVariable("PLINKERPAD_TEST_LOGGING", QStringLiteral("plinkerpad.wayland.debug=true")));
    m_panel = m_session->startProgram(wl::SwaySession::binDir() + QStringLiteral("/plinkerpad"), {}, env);
    QVERIFY(m_session->waitUntil([&] { return panel().has_value(); }));
    // The panel is a fixed-size XWayland window: sway floats it above the tiled windows.
    QVERIFY(panel()->floating);
}

void tst_Wayland::cleanupTestCase() {
    if (m_session && m_panel) m_session->stopProgram(m_panel);
    m_driver.reset();
    m_session.reset();
}

void tst_Wayland::cleanup() {
    if (!m_session) return;
    for (QProcess* p : m_started)
        m_session->stopProgram(p);
    m_started.clear();
    QVERIFY2(m_panel && m_panel->state() == QProcess::Running, "plinkerpad is no longer running");
}

std::optional<wl::SwayWindow> tst_Wayland::panel() {
    for (const wl::SwayWindow& w : m_session->windows())
        if (w.xwayland && w.x11Class == QLatin1String("plinkerpad") &&
            w.title.startsWith(QStringLiteral("Profile ")))
            return w;
    return std::nullopt;
}

bool tst_Wayland::clickButton(int index) {
    const auto shown = panel();
    if (!shown) return false;
    const int profile =
        std::max(0, static_cast<int>(QStringList{profileName(0), profileName(1)}.indexOf(shown->title)));
    const int buttonWidth = panel::matrixSize(m_state.store.profile(profile)).buttonWidth;
    const double x = (index % store::kMatrixColumns) * panel::columnPitch(buttonWidth) +
                     panel::buttonWidthTwips(buttonWidth) / 2.0;
    const double y = (index / store::kMatrixColumns) * panel::kRowPitch + panel::kButtonHeight / 2.0;
    try {
        // As a pointer comes: into the window, then onto the button.
        const int px = shown->x + static_cast<int>(x / kTwipsPerPixel);
        const int py = shown->y + static_cast<int>(y / kTwipsPerPixel);
        m_driver->setPointerPosition(px - 2, py - 2);
        m_driver->setPointerPosition(px, py);
        m_driver->postMouse(1, true);
        m_driver->postMouse(1, false);
    } catch (const desktop::os::OsFailure& e) {
        qWarning("click: %s", e.what());
        return false;
    }
    return true;
}

bool tst_Wayland::focus(const QString& title) {
    m_session->swaymsg({QStringLiteral("[title=\"^%1$\"] focus").arg(title)});
    return m_session->waitUntil([&] {
        const auto f = m_session->focused();
        return f && f->title == title;
    });
}

std::unique_ptr<e2e::TargetLog> tst_Wayland::startTarget(const QString& title, QProcess** process,
                                                         const QString& platform) {
    const QString log = m_session->workDir() + QStringLiteral("/target-%1.log").arg(++m_targets);
    QFile(log).open(QIODevice::WriteOnly);
    QProcessEnvironment env = m_session->environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess* p = start(wl::SwaySession::binDir() + QStringLiteral("/plinkerpad-target"),
                        {QStringLiteral("--title"), title, QStringLiteral("--log"), log,
                         QStringLiteral("--geometry"), QStringLiteral("480x300+0+0")},
                        env);
    if (process) *process = p;
    auto target = std::make_unique<e2e::TargetLog>(log);
    m_session->waitUntil([&] {
        target->update();
        const auto f = m_session->focused();
        return target->windowId() != 0 && target->active() && f && f->title == title;
    });
    return target;
}

QProcess* tst_Wayland::start(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& env) {
    QProcess* p = m_session->startProgram(program, arguments, env);
    m_started.push_back(p);
    return p;
}

QString tst_Wayland::readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

void tst_Wayland::answeringTheNoticeWithANewKeyboardKeepsItRunning() {
    // At the first start the notice is in front. wtype answers it with a keyboard of its own that
    // appears on the seat now (its keymap holds Return alone, which XWayland passes on).
    QVERIFY(m_session->waitUntil([&] {
        const auto f = m_session->focused();
        return f && f->title == QLatin1String("Plinkerpad on Wayland");
    }));
    QProcess wtype;
    wtype.setProcessEnvironment(m_session->environment());
    wtype.start(QStringLiteral("wtype"), {QStringLiteral("-k"), QStringLiteral("Return")});
    QVERIFY(wtype.waitForFinished(10000));
    // The first key after a new keyboard appears can be lost by the window: once more, as a user would.
    if (!m_session->waitUntil([&] { return !m_session->window(QStringLiteral("Plinkerpad on Wayland")); },
                              2000)) {
        wtype.start(QStringLiteral("wtype"), {QStringLiteral("-k"), QStringLiteral("Return")});
        QVERIFY(wtype.waitForFinished(10000));
    }
    QVERIFY(
        m_session->waitUntil([&] { return !m_session->window(QStringLiteral("Plinkerpad on Wayland")); }));
    // The key presses came with the new keymap, which the panel read then: it lives on.
    QVERIFY(m_session->holdsFor([&] { return m_panel->state() == QProcess::Running; }, 300));
}

void tst_Wayland::typesIntoAQtWindow_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("expected");
    const QString wayland = QStringLiteral("wayland");
    QTest::newRow("ASCII") << wayland << 0 << QStringLiteral("Hello, World 123");
    QTest::newRow("accents") << wayland << 1 << QStringLiteral("éèêëàäöüß ÀÉÖÜ ñç €");
    QTest::newRow("CJK, Cyrillic, emoji") << wayland << 2 << QStringLiteral("漢字 Жж 😀");
    QTest::newRow("line breaks and Tab") << wayland << 3 << QStringLiteral("one\ntwo\tthree");
    QTest::newRow("a chord: Ctrl+A selects all") << wayland << 4 << QStringLiteral("x");
    // The same keymap as XWayland hands it to its programs.
    QTest::newRow("accents into Qt on XWayland")
        << QStringLiteral("xcb") << 1 << QStringLiteral("éèêëàäöüß ÀÉÖÜ ñç €");
}

void tst_Wayland::typesIntoAQtWindow() {
    QFETCH(QString, platform);
    QFETCH(int, button);
    QFETCH(QString, expected);
    auto target = startTarget(QStringLiteral("Qt target"), nullptr, platform);
    QVERIFY(target->active());
    QVERIFY(clickButton(button));
    const bool arrived = m_session->waitUntil([&] {
        target->update();
        return target->text() == expected;
    });
    QVERIFY2(arrived, qPrintable(target->text()));
}

void tst_Wayland::typesIntoFootAndXterm_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("foot, native") << QStringLiteral("foot");
    QTest::newRow("xterm, on XWayland") << QStringLiteral("xterm");
}

void tst_Wayland::typesIntoFootAndXterm() {
    QFETCH(QString, program);
    const QString out = m_session->workDir() + QStringLiteral("/%1.out").arg(program);
    const QString title = QStringLiteral("Terminal %1").arg(program);
    QStringList arguments{QStringLiteral("-T"), title};
    if (program == QLatin1String("xterm")) arguments << QStringLiteral("-u8");
    arguments << QStringLiteral("-e") << QStringLiteral("sh") << QStringLiteral("-c")
              << QStringLiteral("stty -echo; cat > '%1'").arg(out);
    if (program == QLatin1String("foot")) arguments.removeAll(QStringLiteral("-e"));
    QProcess* terminal = start(program, arguments, m_session->environment());
    QVERIFY(m_session->waitUntil([&] {
        const auto f = m_session->focused();
        return f && f->title == title;
    }));
    QVERIFY(clickButton(25));
    const QString expected = QStringLiteral("Wayland äöü 漢字 😀 +1\n");
    const bool arrived = m_session->waitUntil([&] { return readFile(out) == expected; });
    QVERIFY2(arrived, qPrintable(readFile(out)));
    (void)terminal;
}

void tst_Wayland::switchesProfileByANativeTitle() {
    QProcess* process = nullptr;
    auto target = startTarget(QStringLiteral("Switch here, please"), &process);
    QVERIFY(m_session->waitUntil([&] { return panel() && panel()->title == profileName(1); }));
    m_session->stopProgram(process);
    auto back = startTarget(QStringLiteral("Back to one, please"), &process);
    QVERIFY(m_session->waitUntil([&] { return panel() && panel()->title == profileName(0); }));
}

void tst_Wayland::typesIntoThePreviousOfTwoNativeWindows() {
    QProcess* first = nullptr;
    QProcess* second = nullptr;
    auto one = startTarget(QStringLiteral("First window"), &first);
    auto two = startTarget(QStringLiteral("Second window"), &second);
    QVERIFY(focus(QStringLiteral("First window")));
    QVERIFY(focus(QStringLiteral("Second window")));
    QVERIFY(focus(QStringLiteral("First window")));
    QVERIFY(clickButton(0));
    const bool arrived = m_session->waitUntil([&] {
        one->update();
        return one->text() == QLatin1String("Hello, World 123");
    });
    two->update();
    QVERIFY2(arrived, qPrintable(one->text()));
    QCOMPARE(two->text(), QString());
}

void tst_Wayland::typesIntoAWindowThatJustAppeared() {
    // The click comes the moment the new window is in front: the first character must not be lost.
    const QString log = m_session->workDir() + QStringLiteral("/fresh.log");
    QFile(log).open(QIODevice::WriteOnly);
    QProcessEnvironment env = m_session->environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    start(wl::SwaySession::binDir() + QStringLiteral("/plinkerpad-target"),
          {QStringLiteral("--title"), QStringLiteral("Fresh window"), QStringLiteral("--log"), log}, env);
    QVERIFY(m_session->waitUntil([&] {
        const auto f = m_session->focused();
        return f && f->title == QLatin1String("Fresh window");
    }));
    QVERIFY(clickButton(0));
    e2e::TargetLog target(log);
    const bool arrived = m_session->waitUntil([&] {
        target.update();
        return target.text() == QLatin1String("Hello, World 123");
    });
    QVERIFY2(arrived, qPrintable(target.text()));
}

void tst_Wayland::clicksAtAScreenPoint() {
    // The target fills the screen: the click lands in it, where no program may read the pointer
    // afterwards (it stays there), and the text follows.
    auto target = startTarget(QStringLiteral("Click target"));
    // It opens smaller and is then laid out over the screen: the point is in it once it has that size.
    QVERIFY(m_session->waitUntil([&] {
        target->update();
        return target->size().width() > 200 && target->size().height() > 600;
    }));
    QVERIFY(clickButton(26));
    // The click and the text reach the target by two devices: either may be logged first.
    const bool arrived = m_session->waitUntil([&] {
        target->update();
        return target->text() == QLatin1String("clicked") && !target->mouse().empty();
    });
    QVERIFY2(arrived, qPrintable(target->text() + QStringLiteral(", clicks: ") +
                                 QString::number(target->mouse().size())));
    QCOMPARE(target->mouse().back().button, int(Qt::LeftButton));
}

QTEST_GUILESS_MAIN(tst_Wayland)
#include "tst_wayland.moc"
