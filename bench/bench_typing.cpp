// Typing speed against the physical limit. The same texts are typed into the same windows by three
// methods, alternately, five rounds; each run counts from the start of the typing until the window
// has received every character (by its own time stamps), and says whether they all came right:
//
//   back end   the X11 back end (os::Backend::type, as sendKeyString calls it)
//   limit      plinkerpad-limit-injector: the same XTest events as fast as the server takes them,
//              the keymap changed as the text needs, waiting for nothing (its text may come wrong)
//   xdotool    `xdotool type --delay 0` (for the texts on keys; for the others it is slow and wrong)
//
// Windows: a light Qt target (plinkerpad-target --light: the text area alone sets the pace), a slow
// one (plinkerpad-target --sync: every key event written to its log and through to the disk before
// the next one), and xterm (a `cat` that appends what it gets to a file). Texts: 2,000 characters on keys,
// 2,000 times the same letter, 300 characters of many scripts, and 2,000 mostly CJK characters (352 distinct
// ideographs).
//
// Then: typing a character beyond the BMP right after another window was in front; the activation
// of a window; and what another program's typing costs the idle panel (CPU time per key), beside a
// plain Qt program.
//
//   bench_typing [quick | extras]    quick: one round, and no idle-cost part; extras: only the parts
//                                    after the table

#include "benchutil.h"

#include "e2e/support/apps.h"
#include "e2e/support/keyactions.h"
#include "e2e/support/panelhome.h"
#include "e2e/support/runningpanel.h"
#include "e2e/support/target.h"
#include "e2e/support/virtualdesktop.h"

#include "desktop/keys/virtualkeys.h"
#include "desktop/os.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

std::u32string onKeysText() {
    const std::u32string letters = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::u32string digits = U"0123456789";
    const std::u32string punctuation = U".,;:!?'\"()[]{}<>/\\|@#$%^&*_+=~`";
    std::mt19937 random(20240611);
    std::u32string text;
    int lineLength = 0;
    while (text.size() < 2000) {
        const int pick = static_cast<int>(random() % 100);
        char32_t c;
        if (lineLength > 0 && pick < 12)
            c = U' ';
        else if (pick < 78)
            c = letters[random() % letters.size()];
        else if (pick < 88)
            c = digits[random() % digits.size()];
        else
            c = punctuation[random() % punctuation.size()];
        if (lineLength >= 60 && text.size() < 1999) {
            text += U'\n';
            lineLength = 0;
            continue;
        }
        text += c;
        ++lineLength;
    }
    return text;
}

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

/// What a window received by the end of a run.
struct Arrival {
    double ms = 0; // from the start until the last character came
    bool exact = false;
};

/// A window typed into.
class Window {
public:
    virtual ~Window() = default;
    virtual QString name() const = 0;
    virtual std::uint64_t id() const = 0;
    /// Empty, in front, ready for the next run.
    virtual bool prepare(desktop::os::Backend& backend) = 0;
    /// Waits until every character of `expected` (counted) has come, or nothing for a second.
    virtual Arrival wait(const QString& expected, qint64 start) = 0;
};

int characterCount(const QString& text) {
    return static_cast<int>(text.toStdU32String().size());
}

class QtWindow : public Window {
public:
    QtWindow(e2e::VirtualDesktop& desktop, bool light)
        : m_light(light),
          m_target(desktop, light ? QStringLiteral("Light target") : QStringLiteral("Slow target"), false,
                   QStringLiteral("900x600+20+20"),
                   light ? e2e::Target::Logging::Light : e2e::Target::Logging::SyncedEvents) {}
    QString name() const override {
        return m_light ? QStringLiteral("Qt, light") : QStringLiteral("Qt, slow");
    }
    std::uint64_t id() const override { return m_target.windowId(); }
    bool ready() { return m_target.ready(); }
    bool prepare(desktop::os::Backend& backend) override {
        if (!backend.activateWindow(id(), 2000)) return false;
        if (m_target.text().isEmpty()) return true;
        backend.type(e2e::join(e2e::characters(U"a", desktop::keys::ControlModifier),
                               e2e::virtualKey(desktop::keys::VK_DELETE)),
                     true);
        return m_target.waitForText(QString(), 10000);
    }
    Arrival wait(const QString& expected, qint64 start) override {
        const int wanted = characterCount(expected);
        QString seen;
        qint64 lastSeen = nowMs();
        e2e::VirtualDesktop::waitUntil(
            [&] {
                const QString now = m_target.text();
                if (now != seen) {
                    seen = now;
                    lastSeen = nowMs();
                }
                return now == expected || (characterCount(now) >= wanted && nowMs() - lastSeen > 100) ||
                       nowMs() - lastSeen > 1000;
            },
            120000);
        return {double(m_target.log().lastChangeMs() - start), m_target.text() == expected};
    }

private:
    bool m_light;
    e2e::Target m_target;
};

class TerminalWindow : public Window {
public:
    explicit TerminalWindow(e2e::VirtualDesktop& desktop) : m_app(desktop, e2e::AppKind::XTerm) {}
    QString name() const override { return QStringLiteral("xterm"); }
    std::uint64_t id() const override { return m_app.window(); }
    bool ready() const { return m_app.ready(); }
    bool prepare(desktop::os::Backend& backend) override {
        return backend.activateWindow(id(), 2000) && m_app.clear();
    }
    Arrival wait(const QString& expected, qint64 start) override {
        const int wanted = characterCount(expected);
        QString seen;
        qint64 lastSeen = nowMs();
        e2e::VirtualDesktop::waitUntil(
            [&] {
                const QString now = received();
                if (now != seen) {
                    seen = now;
                    lastSeen = nowMs();
                }
                return now == expected || (characterCount(now) >= wanted && nowMs() - lastSeen > 100) ||
                       nowMs() - lastSeen > 1000;
            },
            120000);
        struct stat info {};
        double last = 0;
        if (stat(QFile::encodeName(m_app.outputFile()).constData(), &info) == 0)
            last = double(info.st_mtim.tv_sec) * 1000.0 + double(info.st_mtim.tv_nsec) / 1e6;
        return {last - double(start), received() == expected};
    }

private:
    QString received() {
        QFile file(m_app.outputFile());
        if (!file.open(QIODevice::ReadOnly)) return {};
        file.seek(m_app.outputOffset());
        return QString::fromUtf8(file.readAll());
    }
    e2e::App m_app;
};

enum class Method { BackEnd, Limit, Xdotool };

struct Text {
    QString name;
    QString text;
    bool xdotool = false; // compared with xdotool too
    QString file;         // for the injector
};

class Bench {
public:
    Bench(e2e::VirtualDesktop& desktop, desktop::os::Backend& backend)
        : m_desktop(desktop), m_backend(backend) {}

    /// One run; none when the window could not be prepared.
    std::optional<Arrival> run(Window& window, const Text& text, Method method) {
        if (!window.prepare(m_backend)) return std::nullopt;
        qint64 start = 0;
        switch (method) {
        case Method::BackEnd: {
            // A back end of its own, without spare keys bound from an earlier run (and leaving the
            // spare keys free for the injector when it goes).
            auto typer = desktop::os::createBackend(m_desktop.display().toStdString());
            start = nowMs();
            typer->type(e2e::characters(text.text.toStdU32String()), true);
            const Arrival arrival = window.wait(text.text, start);
            typer.reset();
            return arrival;
        }
        case Method::Limit: {
            QProcess* injector = m_desktop.startProgram(
                e2e::VirtualDesktop::binDir() + QStringLiteral("/plinkerpad-limit-injector"),
                {text.file, QStringLiteral("--hold"), QStringLiteral("500")});
            if (!e2e::VirtualDesktop::waitUntil([&] { return injector->canReadLine(); }, 10000))
                return std::nullopt;
            injector->readLine();
            start = nowMs();
            injector->write("go\n");
            const Arrival arrival = window.wait(text.text, start);
            // Its keys given back before the next run.
            injector->waitForFinished(10000);
            m_desktop.stopProgram(injector);
            return arrival;
        }
        case Method::Xdotool: {
            QString typed = text.text;
            typed.replace(u'\n', u'\r'); // xdotool types "\n" as Linefeed, which a Qt text area ignores
            start = nowMs();
            m_desktop.xdotool(
                {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), typed});
            break;
        }
        }
        return window.wait(text.text, start);
    }

private:
    e2e::VirtualDesktop& m_desktop;
    desktop::os::Backend& m_backend;
};

/// utime + stime of a process in seconds.
double cpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = stat.readAll().split(' ');
    if (fields.size() < 15) return 0;
    return double(fields[13].toLongLong() + fields[14].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

constexpr int kIdleKeys = 30000;

void idleCost(e2e::VirtualDesktop& desktop, desktop::os::Backend& backend) {
    // The panel and a plain Qt program sit idle while another program types into a third window.
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).name = QStringLiteral("Idle panel");
    state.store.profile(0).isDefault = QStringLiteral("1");
    e2e::RunningPanel panel(desktop, state);
    e2e::Target plain(desktop, QStringLiteral("Plain Qt program"), false, QStringLiteral("300x200+900+500"),
                      e2e::Target::Logging::Light);
    e2e::Target typedInto(desktop, QStringLiteral("Typed into"), false, QStringLiteral("600x400+20+20"),
                          e2e::Target::Logging::Light);
    if (!panel.shows(QStringLiteral("Idle panel")) || !plain.ready() || !typedInto.ready()) {
        std::printf("  idle cost: the programs did not start\n");
        return;
    }
    backend.activateWindow(typedInto.windowId(), 2000);
    QThread::msleep(1000);
    const qint64 panelPid = panel.process()->processId(), plainPid = plain.process()->processId();
    // The keys: letters in lines by the injector, in rounds of the same length as the quiet baseline.
    QString letters;
    for (int i = 0; i < kIdleKeys; ++i)
        letters += i % 60 == 59 ? QChar(u'\n') : QChar(u'a' + i % 26);
    const QString file = desktop.workDir() + QStringLiteral("/idle-keys.txt");
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(letters.toUtf8());
    }
    auto measure = [&](bool typing) {
        const double panelBefore = cpuSeconds(panelPid), plainBefore = cpuSeconds(plainPid);
        const qint64 start = nowMs();
        if (typing) {
            QProcess* injector = desktop.startProgram(e2e::VirtualDesktop::binDir() +
                                                          QStringLiteral("/plinkerpad-limit-injector"),
                                                      {file, QStringLiteral("--hold"), QStringLiteral("0")});
            e2e::VirtualDesktop::waitUntil([&] { return injector->canReadLine(); }, 10000);
            injector->readLine();
            injector->write("go\n");
            typedInto.waitForText(letters, 120000);
            desktop.stopProgram(injector);
        }
        // The same wall time for both, long enough for the programs to read what came.
        e2e::VirtualDesktop::waitUntil([] { return false; },
                                       int(std::max<qint64>(0, 8000 - (nowMs() - start))));
        return std::pair{cpuSeconds(panelPid) - panelBefore, cpuSeconds(plainPid) - plainBefore};
    };
    const auto quiet = measure(false);
    const auto typed = measure(true);
    std::printf("  idle cost of %d keys typed by another program: panel %.1f us per key, plain Qt program "
                "%.1f us per key (CPU time in 8 s of quiet: panel %.0f ms, plain %.0f ms)\n",
                kIdleKeys, (typed.first - quiet.first) * 1e6 / kIdleKeys,
                (typed.second - quiet.second) * 1e6 / kIdleKeys, quiet.first * 1000, quiet.second * 1000);
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<e2e::VirtualDesktop> virtualDesktop;
    try {
        virtualDesktop = std::make_unique<e2e::VirtualDesktop>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_typing: the virtual desktop did not start: %s\n", e.what());
        return 1;
    }
    qputenv("DISPLAY", virtualDesktop->display().toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    {
        QApplication application(argc, argv);
        const bool quick = application.arguments().contains(QStringLiteral("quick"));
        const bool extrasOnly = application.arguments().contains(QStringLiteral("extras"));
        const int rounds = extrasOnly ? 0 : quick ? 1 : 5;
        auto backend = desktop::os::createBackend(virtualDesktop->display().toStdString());

        std::vector<Text> texts = {
            {QStringLiteral("2000 on keys"), QString::fromStdU32String(onKeysText()), true, {}},
            {QStringLiteral("2000 x \"a\""), QString(2000, u'a'), true, {}},
            {QStringLiteral("300 scripts"), e2e::scriptMixText(), false, {}},
            {QStringLiteral("2000 mostly CJK"), e2e::cjkText(), false, {}},
        };
        for (Text& t : texts) {
            t.file = virtualDesktop->workDir() + QStringLiteral("/text-%1.txt").arg(&t - texts.data());
            QFile f(t.file);
            f.open(QIODevice::WriteOnly);
            f.write(t.text.toUtf8());
        }

        auto light = std::make_unique<QtWindow>(*virtualDesktop, true);
        auto slow = std::make_unique<QtWindow>(*virtualDesktop, false);
        std::unique_ptr<TerminalWindow> terminal;
        if (e2e::appInstalled(e2e::AppKind::XTerm))
            terminal = std::make_unique<TerminalWindow>(*virtualDesktop);
        if (!light->ready() || !slow->ready()) {
            std::fprintf(stderr, "bench_typing: the targets did not start\n");
            return 1;
        }
        std::vector<Window*> windows{light.get(), slow.get()};
        if (terminal && terminal->ready()) windows.push_back(terminal.get());

        // results[window][text][method]: the times and whether every run came right.
        struct Result {
            std::vector<double> ms;
            int exact = 0;
        };
        std::map<std::tuple<int, int, int>, Result> results;
        Bench bench(*virtualDesktop, *backend);
        for (int round = 0; round < rounds; ++round)
            for (std::size_t w = 0; w < windows.size(); ++w)
                for (std::size_t t = 0; t < texts.size(); ++t)
                    for (Method m : {Method::BackEnd, Method::Limit, Method::Xdotool}) {
                        if (m == Method::Xdotool && !texts[t].xdotool) continue;
                        const std::optional<Arrival> a = bench.run(*windows[w], texts[t], m);
                        if (!a) continue;
                        Result& r = results[{int(w), int(t), int(m)}];
                        r.ms.push_back(a->ms);
                        r.exact += a->exact ? 1 : 0;
                    }

        if (rounds > 0)
            std::printf("bench_typing: ms until the window had every character, median of %d rounds "
                        "(methods alternating); [n] how many runs came exactly right\n"
                        "  %-10s %-16s %14s %14s %14s %10s %12s\n",
                        rounds, "window", "text", "back end", "limit", "xdotool", "end/limit", "xdotool/end");
        for (std::size_t w = 0; w < windows.size() && rounds > 0; ++w)
            for (std::size_t t = 0; t < texts.size(); ++t) {
                double medians[3] = {0, 0, 0};
                QString cells[3];
                for (int m = 0; m < 3; ++m) {
                    auto it = results.find({int(w), int(t), m});
                    if (it == results.end() || it->second.ms.empty()) {
                        cells[m] = QStringLiteral("-");
                        continue;
                    }
                    medians[m] = bench::median(it->second.ms);
                    cells[m] = QStringLiteral("%1 [%2]").arg(medians[m], 0, 'f', 0).arg(it->second.exact);
                }
                std::printf(
                    "  %-10s %-16s %14s %14s %14s %10s %12s\n", qPrintable(windows[w]->name()),
                    qPrintable(texts[t].name), qPrintable(cells[0]), qPrintable(cells[1]),
                    qPrintable(cells[2]),
                    medians[1] > 0 ? qPrintable(QString::number(medians[0] / medians[1], 'f', 2)) : "-",
                    medians[2] > 0 ? qPrintable(QString::number(medians[2] / medians[0], 'f', 2)) : "-");
            }
        std::fflush(stdout);

        // A character beyond the BMP right after typing into another window.
        {
            std::vector<double> calls;
            for (int i = 0; i < 5; ++i) {
                slow->prepare(*backend);
                backend->type(e2e::characters(U"z"), true);
                light->prepare(*backend);
                const qint64 start = nowMs();
                backend->type(e2e::characters(U"x😀y"), true);
                calls.push_back(double(nowMs() - start));
            }
            std::printf(
                "  \"x😀y\" into a Qt window right after typing into another one: the call takes %.1f ms "
                "(median of 5)\n",
                bench::median(calls));
        }
        // Activation: from the request until the window manager reports the window active.
        {
            std::vector<double> activation;
            for (int i = 0; i < 5; ++i) {
                backend->activateWindow(slow->id(), 2000);
                const qint64 start = nowMs();
                backend->activateWindow(light->id(), 2000);
                activation.push_back(double(nowMs() - start));
            }
            std::printf("  activation of a window: confirmed after %.1f ms (median of 5)\n",
                        bench::median(activation));
        }
        std::fflush(stdout);
        windows.clear();
        terminal.reset();
        slow.reset();
        light.reset();
        if (!quick) idleCost(*virtualDesktop, *backend);
        backend.reset();
    }
    virtualDesktop.reset();
    return 0;
}
