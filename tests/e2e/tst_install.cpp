// Plinkerpad as a user installs it. `cmake --install` into a scratch prefix gives the tree a desktop
// expects, whose desktop entries and AppStream file pass their validators; the installed program
// answers --help and --version without a display and refuses other arguments; its first start fills
// a new data folder from share/plinkerpad, and the example buttons type into the target. A display
// that cannot be opened ends either program with a one-line message. The Debian package is
// lintian-clean, declares its libraries, is refused without the tool that finds them, and, unpacked
// into a scratch root, starts from there. On a Wayland desktop the program runs on XWayland and tells
// the user what it can type into.

#include "e2emain.h"
#include "target.h"
#include "x11probe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/prctl.h>

#include <csignal>

namespace {

const QString kBuildDir = QDir::cleanPath(QStringLiteral(PLINKERPAD_BIN_DIR "/.."));
const QString kAppId = QStringLiteral("org.plinkerpad.Plinkerpad");

bool keyprobeBuilt() {
    return QFileInfo::exists(QStringLiteral(PLINKERPAD_BIN_DIR "/keyprobe"));
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Run {
    int exitCode = -1;
    QString output;
    QString errors;
};

/// Runs a command to its end with `env`, letting the test's events run.
Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), int timeoutMs = 60000) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, arguments);
    Run result;
    if (!process.waitForStarted(10000)) return result;
    if (!e2e::VirtualDesktop::waitUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMs))
        process.kill();
    process.waitForFinished(5000);
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    result.errors = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() == QProcess::NormalExit) result.exitCode = process.exitCode();
    return result;
}

/// An environment without any display, Qt platform or data folder choice.
QProcessEnvironment bareEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM",
                             "PLINKERPAD_HOME", "XDG_DATA_HOME", "XAUTHORITY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), home);
    return env;
}

/// A started program with its own environment; stopped when it goes.
class Program {
public:
    Program(const QString& path, const QProcessEnvironment& env) {
        m_process.setProcessEnvironment(env);
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start(path, {});
        m_process.waitForStarted(10000);
    }
    ~Program() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    bool running() const { return m_process.state() == QProcess::Running; }
    QString errors() {
        m_errors += QString::fromUtf8(m_process.readAllStandardError());
        return m_errors;
    }

private:
    QProcess m_process;
    QString m_errors;
};

} // namespace

class tst_Install : public QObject {
    Q_OBJECT
public:
    explicit tst_Install(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase() {
        m_probe = std::make_unique<e2e::X11Probe>(m_desktop.display().toStdString());
        QVERIFY(m_scratch.isValid());
        m_prefix = m_scratch.filePath(QStringLiteral("prefix"));
        const Run install = run(QStringLiteral("cmake"), {QStringLiteral("--install"), kBuildDir,
                                                          QStringLiteral("--prefix"), m_prefix});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output + install.errors));
    }
    void cleanupTestCase() {
        if (!m_refusing) return;
        m_refusing->terminate();
        m_refusing->waitForFinished(5000);
    }
    // A slot's program has ended with the slot; its windows are gone before the next one starts.
    void cleanup() {
        QVERIFY(
            e2e::VirtualDesktop::waitUntil([&] { return m_probe->windowsOfClass("plinkerpad").empty(); }));
    }

    void installedTree() {
        QStringList expected{"bin/plinkerpad",
                             "share/plinkerpad/Profiles/Profiles.dat",
                             "share/plinkerpad/readme.txt",
                             "share/plinkerpad/manual/command list.txt",
                             "share/plinkerpad/manual/edit keys.txt",
                             "share/applications/" + kAppId + ".desktop",
                             "share/metainfo/" + kAppId + ".metainfo.xml",
                             "share/icons/hicolor/scalable/apps/plinkerpad.svg",
                             "share/man/man1/plinkerpad.1.gz",
                             "share/doc/plinkerpad/wayland.md",
                             "share/doc/plinkerpad/copyright",
                             "share/doc/plinkerpad/changelog.gz"};
        if (keyprobeBuilt())
            expected << "bin/keyprobe"
                     << "share/applications/org.plinkerpad.Keyprobe.desktop"
                     << "share/man/man1/keyprobe.1.gz";
        for (const QString& file : expected)
            QVERIFY2(QFileInfo(m_prefix + u'/' + file).isFile(), qPrintable(file));
        QVERIFY(QFileInfo(m_prefix + QStringLiteral("/bin/plinkerpad")).isExecutable());
        // Only what a new data folder is seeded with lies in share/plinkerpad.
        QStringList shared = QDir(m_prefix + QStringLiteral("/share/plinkerpad"))
                                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        shared.sort();
        QCOMPARE(shared, (QStringList{"Profiles", "manual", "readme.txt"}));
        QCOMPARE(readAll(m_prefix + QStringLiteral("/share/plinkerpad/Profiles/Profiles.dat")),
                 readAll(QStringLiteral(PLINKERPAD_SOURCE_DIR "/data/Profiles/Profiles.dat")));
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QImage icon(m_prefix +
                              QStringLiteral("/share/icons/hicolor/%1x%1/apps/plinkerpad.png").arg(size));
            QCOMPARE(icon.size(), QSize(size, size));
        }
        const Run man =
            run(QStringLiteral("gzip"),
                {QStringLiteral("-dc"), m_prefix + QStringLiteral("/share/man/man1/plinkerpad.1.gz")});
        QVERIFY(man.output.startsWith(QStringLiteral(".TH PLINKERPAD 1")));
        QVERIFY(man.output.contains(QStringLiteral("\\-\\-version")));
    }

    void validators() {
        const QStringList entries = QDir(m_prefix + QStringLiteral("/share/applications"))
                                        .entryList({QStringLiteral("*.desktop")}, QDir::Files);
        QCOMPARE(entries.size(), keyprobeBuilt() ? 2 : 1);
        for (const QString& entry : entries) {
            const Run check = run(QStringLiteral("desktop-file-validate"),
                                  {m_prefix + QStringLiteral("/share/applications/") + entry});
            QVERIFY2(check.exitCode == 0 && check.output.isEmpty(),
                     qPrintable(entry + check.output + check.errors));
        }
        const Run appstream = run(QStringLiteral("appstreamcli"),
                                  {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                   m_prefix + QStringLiteral("/share/metainfo/") + kAppId + ".metainfo.xml"});
        QVERIFY2(appstream.exitCode == 0, qPrintable(appstream.output + appstream.errors));
        QVERIFY(readAll(m_prefix + QStringLiteral("/share/metainfo/") + kAppId + ".metainfo.xml")
                    .contains("<project_license>MIT</project_license>"));
    }

    // Without any display: the two options answer, everything else is refused with a short error.
    void commandLine_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("errors");
        QStringList programs{QStringLiteral("plinkerpad")};
        if (keyprobeBuilt()) programs << QStringLiteral("keyprobe");
        for (const QString& p : programs) {
            const QByteArray tag = p.toLatin1();
            QTest::newRow((tag + " --version").constData())
                << p << QStringList{"--version"} << 0 << "^" + p + " 3\\.3\\.70\\n.*\\nLicense: MIT \\("
                << "^$";
            QTest::newRow((tag + " --help").constData())
                << p << QStringList{"--help"} << 0
                << "^Usage: " + p + " \\[--help \\| --version\\]\\n.*--version"
                << "^$";
            QTest::newRow((tag + " -h").constData()) << p << QStringList{"-h"} << 0 << "^Usage: "
                                                     << "^$";
            QTest::newRow((tag + " help wins").constData())
                << p << QStringList{"--version", "--help"} << 0 << "^Usage: "
                << "^$";
            QTest::newRow((tag + " unknown option").constData()) << p << QStringList{"--verbose"} << 2 << "^$"
                                                                 << "unknown option '--verbose'.*--help";
            QTest::newRow((tag + " argument").constData()) << p << QStringList{"notes.txt"} << 2 << "^$"
                                                           << "unexpected argument 'notes.txt'";
            QTest::newRow((tag + " bad next to good").constData())
                << p << QStringList{"--help", "-x"} << 2 << "^$"
                << "unknown option '-x'";
        }
        // A start without any display says so instead of crashing in the platform plugin.
        QTest::newRow("no display") << "plinkerpad" << QStringList{} << 1 << "^$"
                                    << "no X11 display";
    }
    void commandLine() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, errors);
        const Run r = run(m_prefix + QStringLiteral("/bin/") + program, arguments,
                          bareEnvironment(m_scratch.filePath(QStringLiteral("nohome"))), 10000);
        QCOMPARE(r.exitCode, exitCode);
        const auto dotAll = QRegularExpression::DotMatchesEverythingOption;
        QVERIFY2(QRegularExpression(output, dotAll).match(r.output).hasMatch(), qPrintable(r.output));
        QVERIFY2(QRegularExpression(errors, dotAll).match(r.errors).hasMatch(), qPrintable(r.errors));
        QVERIFY(!QFileInfo::exists(m_scratch.filePath(QStringLiteral("nohome"))));
    }

    // A display that is not there, or whose server refuses the program: one line that names it, exit 1,
    // where Qt would abort.
    void unusableDisplay_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("refusing");
        QStringList programs{QStringLiteral("plinkerpad")};
        if (keyprobeBuilt()) programs << QStringLiteral("keyprobe");
        for (const QString& p : programs) {
            QTest::newRow(qPrintable(p + " no server")) << p << false;
            QTest::newRow(qPrintable(p + " refusing server")) << p << true;
        }
    }
    void unusableDisplay() {
        QFETCH(QString, program);
        QFETCH(bool, refusing);
        const QString display = refusing ? refusingServer() : QStringLiteral(":%1").arg(freeDisplayNumber());
        QVERIFY(!display.isEmpty());
        QProcessEnvironment env = bareEnvironment(m_scratch.filePath(QStringLiteral("nohome")));
        env.insert(QStringLiteral("DISPLAY"), display);
        const Run r = run(m_prefix + QStringLiteral("/bin/") + program, {}, env, 10000);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.output, QString());
        // The reason a refusing server gives is part of the line.
        const QString why =
            refusing ? QStringLiteral("the X server refused the connection (Authorization required")
                     : QStringLiteral("no X server answers there, or it refused the connection; ");
        QVERIFY2(r.errors.startsWith(program + QStringLiteral(": cannot open the X11 display \"") + display +
                                     QStringLiteral("\" (DISPLAY): ") + why) &&
                     r.errors.endsWith(QStringLiteral(" needs a graphical X11 session.\n")) &&
                     r.errors.count(u'\n') == 1,
                 qPrintable(r.errors));
    }

    // The first start of the installed program: ~/.local/share/plinkerpad is made from
    // share/plinkerpad, the panel shows the examples, and they type into the window in front.
    void firstStartSeedsAndTheExamplesType() {
        const QString home = m_scratch.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        Program plinkerpad(m_prefix + QStringLiteral("/bin/plinkerpad"), displayEnvironment(home));
        QVERIFY2(waitForPanel(QStringLiteral("Examples")), qPrintable(plinkerpad.errors()));

        const QString data = home + QStringLiteral("/.local/share/plinkerpad");
        QCOMPARE(readAll(data + QStringLiteral("/Profiles/Profiles.dat")),
                 readAll(m_prefix + QStringLiteral("/share/plinkerpad/Profiles/Profiles.dat")));
        QVERIFY(QFileInfo::exists(data + QStringLiteral("/readme.txt")));
        QVERIFY(QFileInfo::exists(data + QStringLiteral("/manual/command list.txt")));
        // The user's data is the user's alone.
        const QFileDevice::Permissions permissions =
            QFileInfo(data + QStringLiteral("/Profiles/Profiles.dat")).permissions();
        QVERIFY(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(int(permissions & 0x0077), 0);

        e2e::Target target(m_desktop, QStringLiteral("Install target"), false,
                           QStringLiteral("500x300+400+60"));
        QVERIFY(target.ready());
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(target.windowId())});
        QVERIFY(target.waitInFront());
        QVERIFY(clickButton(1)); // "Hello"
        const QString greeting = QStringLiteral("Hello,\nthank you for your message.");
        QVERIFY2(target.waitForText(greeting), qPrintable(target.text()));
        QVERIFY(clickButton(26)); // "Letter": Hello, two Enters, then "Sign"
        QVERIFY2(target.waitForText(greeting + greeting + "\n\nKind regards,\nYour Name"),
                 qPrintable(target.text()));
        QVERIFY(plinkerpad.running());
    }

    // The package: its dependencies declared, and unpacked into a scratch root it starts from there,
    // seeding the data folder from the root's share/plinkerpad.
    void debianPackage() {
        const QString packages = m_scratch.filePath(QStringLiteral("packages"));
        const Run cpack = run(QStringLiteral("cpack"),
                              {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                               kBuildDir + "/CPackConfig.cmake", QStringLiteral("-B"), packages});
        QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output + cpack.errors));
        const QStringList debs =
            QDir(packages).entryList({QStringLiteral("plinkerpad_3.3.70_*.deb")}, QDir::Files);
        QCOMPARE(debs.size(), 1);
        const QString deb = packages + u'/' + debs.first();

        // What a distribution asks of a package: no error or warning of lintian (copyright, changelog,
        // maintainer, description, hardening flags).
        const Run lintian = run(QStringLiteral("lintian"),
                                {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), deb},
                                QProcessEnvironment::systemEnvironment(), 180000);
        QVERIFY2(lintian.exitCode == 0 &&
                     !lintian.output.contains(
                         QRegularExpression(QStringLiteral("^[EW]: "), QRegularExpression::MultilineOption)),
                 qPrintable(lintian.output + lintian.errors));

        const Run depends =
            run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Depends")});
        for (const char* library : {"libqt6widgets6", "libqt6gui6", "libx11-6", "libxtst6", "libxi6"})
            QVERIFY2(depends.output.contains(QString::fromLatin1(library)), qPrintable(depends.output));

        // Without the tool that finds the dependencies, no package is made, and the error says why.
        const QString refused = m_scratch.filePath(QStringLiteral("refused"));
        QProcessEnvironment noTools = QProcessEnvironment::systemEnvironment();
        noTools.insert(QStringLiteral("PATH"), m_scratch.filePath(QStringLiteral("empty-path")));
        const Run withoutTools = run(QStandardPaths::findExecutable(QStringLiteral("cpack")),
                                     {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                      kBuildDir + "/CPackConfig.cmake", QStringLiteral("-B"), refused},
                                     noTools);
        QVERIFY(withoutTools.exitCode != 0);
        QVERIFY2((withoutTools.output + withoutTools.errors).contains(QStringLiteral("dpkg-shlibdeps")),
                 qPrintable(withoutTools.output + withoutTools.errors));
        QVERIFY(QDir(refused).entryList({QStringLiteral("*.deb")}, QDir::Files).isEmpty());

        const QString root = m_scratch.filePath(QStringLiteral("root"));
        const Run unpack = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root});
        QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.errors));
        for (const QString& file :
             {QStringLiteral("usr/bin/plinkerpad"), "usr/share/applications/" + kAppId + ".desktop",
              QStringLiteral("usr/share/icons/hicolor/256x256/apps/plinkerpad.png"),
              QStringLiteral("usr/share/man/man1/plinkerpad.1.gz"),
              QStringLiteral("usr/share/doc/plinkerpad/copyright")})
            QVERIFY2(QFileInfo(root + u'/' + file).isFile(), qPrintable(file));

        // A profile name of the root's own tells where the new data folder came from.
        const QString shipped = root + QStringLiteral("/usr/share/plinkerpad/Profiles/Profiles.dat");
        QByteArray bytes = readAll(shipped);
        QVERIFY(bytes.contains("\r\nExamples\r\n"));
        bytes.replace("\r\nExamples\r\n", "\r\nFrom the package\r\n");
        QFile file(shipped);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();

        const QString home = m_scratch.filePath(QStringLiteral("package-home"));
        QVERIFY(QDir().mkpath(home));
        Program plinkerpad(root + QStringLiteral("/usr/bin/plinkerpad"), displayEnvironment(home));
        QVERIFY2(waitForPanel(QStringLiteral("From the package")), qPrintable(plinkerpad.errors()));
    }

    // On a Wayland desktop without a platform choice: the panel comes up on XWayland (here: the
    // virtual X display), and the first start says in a window what it can type into.
    void waylandSession() {
        const QString home = m_scratch.filePath(QStringLiteral("wayland-home"));
        QVERIFY(QDir().mkpath(home));
        QProcessEnvironment env = displayEnvironment(home);
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-test-none"));
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        Program plinkerpad(m_prefix + QStringLiteral("/bin/plinkerpad"), env);
        QVERIFY2(waitForPanel(QStringLiteral("Examples")), qPrintable(plinkerpad.errors()));
        QVERIFY2(e2e::VirtualDesktop::waitUntil(
                     [&] { return windowNamed(QStringLiteral("Plinkerpad on Wayland")); }),
                 qPrintable(plinkerpad.errors()));
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return plinkerpad.errors().contains("XWayland"); }),
                 qPrintable(plinkerpad.errors()));
        QVERIFY(QFileInfo::exists(home + QStringLiteral("/.local/share/plinkerpad/.wayland-notice")));
    }

private:
    /// A display number that no X server holds (no socket, no lock file).
    static int freeDisplayNumber() {
        int n = 87;
        while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
               QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            ++n;
        return n;
    }
    /// The display of an X server that wants a cookie the programs do not have; started on first use.
    QString refusingServer() {
        if (m_refusing) return m_refusingDisplay;
        const QString cookies = m_scratch.filePath(QStringLiteral("server-cookies"));
        const Run xauth =
            run(QStringLiteral("xauth"),
                {QStringLiteral("-f"), cookies, QStringLiteral("add"), QStringLiteral(":0"),
                 QStringLiteral("MIT-MAGIC-COOKIE-1"), QStringLiteral("0123456789abcdef0123456789abcdef")});
        if (xauth.exitCode != 0) return {};
        m_refusing = std::make_unique<QProcess>();
        m_refusing->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // -displayfd 1: the server writes the number it chose to its standard output.
        m_refusing->start(QStringLiteral("Xvfb"),
                          {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-auth"),
                           cookies, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QString number;
        e2e::VirtualDesktop::waitUntil(
            [&] {
                number += QString::fromLatin1(m_refusing->readAllStandardOutput());
                return number.contains(u'\n') || m_refusing->state() == QProcess::NotRunning;
            },
            10000);
        if (!number.contains(u'\n')) return {};
        m_refusingDisplay = u':' + number.trimmed();
        return m_refusingDisplay;
    }

    /// On the virtual display, with Qt choosing its platform itself, data in `home`.
    QProcessEnvironment displayEnvironment(const QString& home) const {
        QProcessEnvironment env = bareEnvironment(home);
        env.insert(QStringLiteral("DISPLAY"), m_desktop.display());
        const QString runtime = m_scratch.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        return env;
    }

    std::uint64_t panelWindow() {
        for (std::uint64_t w : m_probe->windowsOfClass("plinkerpad")) {
            const std::vector<int> g = m_probe->geometry(w);
            if (g.size() == 4 && g[2] > 50 && g[3] > 20 &&
                windowName(w) != QStringLiteral("Plinkerpad on Wayland"))
                return w;
        }
        return 0;
    }
    QString windowName(std::uint64_t w) {
        return QString::fromUtf8(
                   m_desktop.xdotool({QStringLiteral("getwindowname"), QString::number(w)}).output)
            .trimmed();
    }
    bool windowNamed(const QString& name) {
        for (std::uint64_t w : m_probe->windowsOfClass("plinkerpad"))
            if (windowName(w) == name) return true;
        return false;
    }
    /// Waits until a panel window with the caption `caption` is on the screen.
    bool waitForPanel(const QString& caption) {
        return e2e::VirtualDesktop::waitUntil(
            [&] {
                const std::uint64_t w = panelWindow();
                return w && windowName(w) == caption;
            },
            15000);
    }
    /// Clicks button `index` of the example profiles (48 pixels wide, 16 high) with the left button;
    /// false when no panel is there.
    [[nodiscard]] bool clickButton(int index) {
        const std::vector<int> g = m_probe->geometry(panelWindow());
        if (g.size() != 4 || g[2] == 0) return false;
        const int x = g[0] + (index % 25) * 48 + 24;
        const int y = g[1] + (index / 25) * 16 + 8;
        m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
        m_desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        return true;
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<e2e::X11Probe> m_probe;
    QTemporaryDir m_scratch;
    QString m_prefix;
    std::unique_ptr<QProcess> m_refusing;
    QString m_refusingDisplay;
};

PLINKERPAD_E2E_MAIN(tst_Install)
#include "tst_install.moc"
