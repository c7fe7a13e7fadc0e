// Keyprobe on the virtual display. What it shows is read from its own log: with
// QT_LOGGING_RULES="plinkerpad.keyprobe.debug=true" it writes the texts of its four value labels
// after every key ("Letter=[A] ASCII=[65] Keycode=[65] Shift=[1]"). Keys come from outside (xdotool,
// XTest), as a user's would.
//
// Started from the program folder, it starts the real plinkerpad beside it; a panel button whose
// assign presses keys by code (/SEND.KEY) shows those very codes in Keyprobe. Copied alone into an
// empty folder, it opens and works without plinkerpad. --help and --version answer without a window.

#include "e2emain.h"
#include "panelhome.h"
#include "x11probe.h"

#include "panel/matrixlayout.h"
#include "store/profilesdat.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/prctl.h>

namespace {

const QString kTitle = QStringLiteral("Keyprobe for Plinkerpad");

QString values(const char* letter, const char* ascii, const char* keycode, const char* shift) {
    return QStringLiteral("Letter=[%1] ASCII=[%2] Keycode=[%3] Shift=[%4]")
        .arg(QString::fromUtf8(letter), QString::fromUtf8(ascii), QString::fromUtf8(keycode),
             QString::fromUtf8(shift));
}

/// One run of keyprobe with its log read as it grows.
class Keyprobe {
public:
    Keyprobe(e2e::VirtualDesktop& desktop, const QString& program) {
        QProcessEnvironment env = desktop.environment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("plinkerpad.keyprobe.debug=true"));
        m_process.setProcessEnvironment(env);
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start(program, {});
        m_process.waitForStarted(10000);
    }
    ~Keyprobe() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) m_process.kill();
        m_process.waitForFinished(5000);
    }

    QProcess& process() { return m_process; }
    /// Waits until the program has ended.
    bool ended() {
        return e2e::VirtualDesktop::waitUntil([&] { return m_process.state() == QProcess::NotRunning; });
    }

    /// The log lines written so far.
    QStringList lines() {
        m_log += QString::fromUtf8(m_process.readAllStandardError());
        return m_log.split(u'\n');
    }
    /// From here on, only newer lines count for waitFor.
    void mark() { m_seen = static_cast<int>(lines().size()) - 1; }
    /// Waits until a line after the mark holds `text`.
    bool waitFor(const QString& text, int timeoutMs = 5000) {
        return e2e::VirtualDesktop::waitUntil(
            [&] {
                const QStringList all = lines();
                for (qsizetype i = m_seen; i < all.size(); ++i)
                    if (all[i].contains(text)) return true;
                return false;
            },
            timeoutMs);
    }
    QString newLines() { return lines().mid(m_seen).join(QStringLiteral("\n")); }

private:
    QProcess m_process;
    QString m_log;
    qsizetype m_seen = 0;
};

} // namespace

class tst_Keyprobe : public QObject {
    Q_OBJECT
public:
    explicit tst_Keyprobe(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase() {
        m_probe = std::make_unique<e2e::X11Probe>(m_desktop.display().toStdString());
        // The program folder of the plinkerpad that Keyprobe starts: one button that presses
        // Shift+7, the semicolon key and F1 by their virtual-key codes.
        store::AppState state = e2e::smallProfiles();
        state.store.profile(0).isDefault = QStringLiteral("1");
        state.store.button(0, 0).caption = QStringLiteral("keys");
        state.store.button(0, 0).leftAssign =
            QStringLiteral("{/SEND.KEYDWN 16}{/SEND.KEY 55}{/SEND.KEYUP 16}{/SEND.KEY 186}{/SEND.KEY 112}");
        // The codes of a German keyboard's ä ö ü ß # < ^ ´ (the dead keys followed by a and e).
        state.store.button(0, 1).caption = QStringLiteral("de");
        state.store.button(0, 1).leftAssign = QStringLiteral(
            "{/SEND.KEY 222}{/SEND.KEY 192}{/SEND.KEY 186}{/SEND.KEY 219}{/SEND.KEY 191}{/SEND.KEY 226}"
            "{/SEND.KEY 220}{/SEND.KEY 65}{/SEND.KEY 221}{/SEND.KEY 69}");
        const QString home = m_desktop.workDir() + QStringLiteral("/home");
        QVERIFY(QDir().mkpath(home + QStringLiteral("/Profiles")));
        E2E_NO_THROW(store::saveStoreTo(state, home + QStringLiteral("/Profiles/Profiles.dat")));
        qputenv("PLINKERPAD_HOME", home.toUtf8());
    }

    // The plinkerpad a slot's Keyprobe started goes with the slot, also when the slot failed, and so
    // does a layout the slot chose.
    void cleanup() {
        m_desktop.run(QStringLiteral("setxkbmap"), {QStringLiteral("us")});
        QVERIFY(stopPlinkerpad());
    }

    void startsPlinkerpadAndShowsTheCodesOfTypedKeys() {
        Keyprobe keyprobe(m_desktop, e2e::VirtualDesktop::binDir() + QStringLiteral("/keyprobe"));
        QVERIFY(keyprobe.process().state() == QProcess::Running);
        const std::uint64_t window = waitForWindow(kTitle);
        QVERIFY(window);
        // plinkerpad from Keyprobe's folder, on the profiles of PLINKERPAD_HOME.
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return panelWindow() != 0; }, 10000),
                 qPrintable(keyprobe.newLines()));
        QVERIFY(activate(window));

        keyprobe.mark();
        type({QStringLiteral("shift+a")});
        // The Shift key's own key down first, then A.
        QVERIFY2(keyprobe.waitFor(values("", "", "16", "1")), qPrintable(keyprobe.newLines()));
        QVERIFY2(keyprobe.waitFor(values("A", "65", "65", "1")), qPrintable(keyprobe.newLines()));

        keyprobe.mark();
        type({QStringLiteral("ampersand")});
        QVERIFY2(keyprobe.waitFor(values("&&", "38", "55", "1")), qPrintable(keyprobe.newLines()));

        keyprobe.mark();
        type({QStringLiteral("F1")});
        QVERIFY2(keyprobe.waitFor(values("", "", "112", "0")), qPrintable(keyprobe.newLines()));

        keyprobe.mark();
        type({QStringLiteral("Return")});
        QVERIFY2(keyprobe.waitFor(QStringLiteral("ASCII=[13] Keycode=[13] Shift=[0]")),
                 qPrintable(keyprobe.newLines()));

        keyprobe.mark();
        type({QStringLiteral("KP_Subtract")});
        QVERIFY2(keyprobe.waitFor(values("-", "45", "109", "0")), qPrintable(keyprobe.newLines()));

        // The panel's button presses keys by the codes Keyprobe shows: the same codes come back.
        const std::vector<int> panel = m_probe->geometry(panelWindow());
        QCOMPARE(panel.size(), std::size_t(4));
        QVERIFY(activate(window)); // the panel hears at once that Keyprobe is in front
        keyprobe.mark();
        m_desktop.xdotool(
            {QStringLiteral("mousemove"), QString::number(panel[0] + 12), QString::number(panel[1] + 8)});
        m_desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY2(keyprobe.waitFor(values("&&", "38", "55", "1")), qPrintable(keyprobe.newLines()));
        QVERIFY2(keyprobe.waitFor(values(";", "59", "186", "0")), qPrintable(keyprobe.newLines()));
        QVERIFY2(keyprobe.waitFor(values("", "", "112", "0")), qPrintable(keyprobe.newLines()));

        // Help opens, OK closes it; QUIT ends the program.
        QVERIFY(activate(window));
        type({QStringLiteral("alt+h")});
        const std::uint64_t help = waitForWindow(QStringLiteral("Help"));
        QVERIFY(help);
        QVERIFY(activate(help));
        type({QStringLiteral("alt+o")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return findWindow(QStringLiteral("Help")) == 0; }));
        QVERIFY(activate(window));
        type({QStringLiteral("alt+q")});
        QVERIFY(keyprobe.ended());
        QCOMPARE(keyprobe.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(keyprobe.process().exitCode(), 0);
    }

    // On a German keyboard Keyprobe shows the codes a Windows keyboard of that layout gives, dead keys
    // included, and a button that presses those codes presses the same keys.
    void codesOfAGermanKeyboardBothWays() {
        QCOMPARE(m_desktop.run(QStringLiteral("setxkbmap"), {QStringLiteral("de")}).exitCode, 0);
        struct Key {
            const char* keycode; // of the evdev keymap
            const char* letter;
            const char* ascii;
            const char* code;
        };
        const Key keys[] = {{"48", "ä", "228", "222"}, {"47", "ö", "246", "192"}, {"34", "ü", "252", "186"},
                            {"20", "ß", "223", "219"}, {"51", "#", "35", "191"},  {"94", "<", "60", "226"},
                            {"49", "", "", "220"},     {"38", "â", "226", "65"},  {"21", "", "", "221"},
                            {"26", "é", "233", "69"}};
        Keyprobe keyprobe(m_desktop, e2e::VirtualDesktop::binDir() + QStringLiteral("/keyprobe"));
        const std::uint64_t window = waitForWindow(kTitle);
        QVERIFY(window);
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return panelWindow() != 0; }, 10000),
                 qPrintable(keyprobe.newLines()));
        QVERIFY(activate(window));
        for (const Key& key : keys) {
            keyprobe.mark();
            type({QString::fromLatin1(key.keycode)});
            QVERIFY2(keyprobe.waitFor(values(key.letter, key.ascii, key.code, "0")),
                     qPrintable(keyprobe.newLines()));
        }

        // The panel's button "de" presses the same keys by their codes.
        const std::vector<int> panel = m_probe->geometry(panelWindow());
        QCOMPARE(panel.size(), std::size_t(4));
        QVERIFY(activate(window));
        keyprobe.mark();
        m_desktop.xdotool({QStringLiteral("mousemove"),
                           QString::number(panel[0] + panel::columnPitch(0) / 15 + 12),
                           QString::number(panel[1] + 8)});
        m_desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        for (const Key& key : keys)
            QVERIFY2(keyprobe.waitFor(values(key.letter, key.ascii, key.code, "0")),
                     qPrintable(keyprobe.newLines()));
        QCOMPARE(m_desktop.run(QStringLiteral("setxkbmap"), {QStringLiteral("us")}).exitCode, 0);
    }

    void runsAloneWithoutPlinkerpad() {
        // Keyprobe copied alone into an empty folder.
        const QString folder = m_desktop.workDir() + QStringLiteral("/alone");
        QVERIFY(QDir().mkpath(folder));
        const QString copy = folder + QStringLiteral("/keyprobe");
        QVERIFY(QFile::copy(e2e::VirtualDesktop::binDir() + QStringLiteral("/keyprobe"), copy));
        QVERIFY(QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOwner));

        Keyprobe keyprobe(m_desktop, copy);
        const std::uint64_t window = waitForWindow(kTitle);
        QVERIFY2(window, qPrintable(keyprobe.newLines()));
        // It tried plinkerpad in its own folder and passed over the failure without a word.
        QVERIFY2(keyprobe.waitFor(QStringLiteral("start plinkerpad: skipped")),
                 qPrintable(keyprobe.newLines()));
        QVERIFY(activate(window));
        keyprobe.mark();
        type({QStringLiteral("shift+a")});
        QVERIFY2(keyprobe.waitFor(values("A", "65", "65", "1")), qPrintable(keyprobe.newLines()));
        QCOMPARE(panelWindow(), std::uint64_t(0));
        QCOMPARE(findWindow(QStringLiteral("Error message")), std::uint64_t(0));
        QVERIFY(keyprobe.process().state() == QProcess::Running);
        // Closed by the window manager (as by its close box) it ends.
        QVERIFY(activate(window));
        type({QStringLiteral("alt+F4")});
        QVERIFY(keyprobe.ended());
        QCOMPARE(keyprobe.process().exitCode(), 0);
    }

    void answersHelpAndVersionWithoutAWindow() {
        const QString program = e2e::VirtualDesktop::binDir() + QStringLiteral("/keyprobe");
        const e2e::VirtualDesktop::Result version = m_desktop.run(program, {QStringLiteral("--version")});
        QVERIFY(version.finished);
        QCOMPARE(version.exitCode, 0);
        QVERIFY2(version.output.startsWith("keyprobe 3.3.70\n") && version.output.contains("\nLicense: MIT"),
                 version.output.constData());
        const e2e::VirtualDesktop::Result help = m_desktop.run(program, {QStringLiteral("--help")});
        QVERIFY(help.finished);
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.output.startsWith("Usage: keyprobe"));
        QVERIFY(help.output.contains("--version"));
        QCOMPARE(findWindow(kTitle), std::uint64_t(0));
    }

private:
    /// The mapped window of Keyprobe named `title`, 0 when none.
    std::uint64_t findWindow(const QString& title) {
        std::vector<std::uint64_t> candidates = m_probe->windowsOfClass("keyprobe");
        const std::vector<std::uint64_t> panel = m_probe->windowsOfClass("plinkerpad");
        candidates.insert(candidates.end(), panel.begin(), panel.end());
        for (std::uint64_t w : candidates) {
            const QString name =
                QString::fromUtf8(
                    m_desktop.xdotool({QStringLiteral("getwindowname"), QString::number(w)}).output)
                    .trimmed();
            if (name == title) return w;
        }
        return 0;
    }
    std::uint64_t waitForWindow(const QString& title) {
        std::uint64_t found = 0;
        e2e::VirtualDesktop::waitUntil([&] { return (found = findWindow(title)) != 0; }, 10000);
        return found;
    }
    /// The bordered panel of the plinkerpad Keyprobe started.
    std::uint64_t panelWindow() {
        for (std::uint64_t w : m_probe->windowsOfClass("plinkerpad")) {
            const std::vector<int> g = m_probe->geometry(w);
            if (g.size() == 4 && g[2] > 50 && g[3] > 20) return w;
        }
        return 0;
    }
    bool activate(std::uint64_t window) {
        const QString id = QString::number(window);
        m_desktop.xdotool({QStringLiteral("windowactivate"), id});
        return e2e::VirtualDesktop::waitUntil([&] {
            return QString::fromUtf8(m_desktop.xdotool({QStringLiteral("getactivewindow")}).output)
                       .trimmed() == id;
        });
    }
    void type(const QStringList& keys) {
        QStringList arguments{QStringLiteral("key"), QStringLiteral("--clearmodifiers")};
        m_desktop.xdotool(arguments + keys);
    }
    /// Ends the plinkerpad that Keyprobe started (not a child of the test), by the process id its
    /// window announces; true once none of its windows is left.
    [[nodiscard]] bool stopPlinkerpad() {
        for (std::uint64_t w : m_probe->windowsOfClass("plinkerpad")) {
            const QByteArray pid =
                m_desktop.xdotool({QStringLiteral("getwindowpid"), QString::number(w)}).output.trimmed();
            bool ok = false;
            const int id = pid.toInt(&ok);
            if (ok && id > 1) {
                ::kill(id, SIGTERM);
                break;
            }
        }
        return e2e::VirtualDesktop::waitUntil([&] { return m_probe->windowsOfClass("plinkerpad").empty(); });
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<e2e::X11Probe> m_probe;
};

PLINKERPAD_E2E_MAIN(tst_Keyprobe)
#include "tst_keyprobe.moc"
