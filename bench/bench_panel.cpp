// Benchmarks of the button panel. Prints medians; fails nothing.
//
//   1. MakeMatrix for a full 25 x 10 profile (buttons, lines, lettering, tool tips, colours, font):
//      switching between two full profiles (everything changes), laying out the same one again, and
//      the layout followed by painting the whole window. Goal: well under 16 ms (one frame).
//   2. One tracking tick (timChckActiveWin) with the title test on, against the fake desktop.
//   3. On a private virtual display (Xvfb, openbox), the real plinkerpad and plinkerpad-target:
//      the time from a panel button's release (XTest) to the first key event in the target, by the
//      target's own time stamps (median of 20 clicks); and the CPU time and resident memory of the
//      idle running panel over 30 s (goal: under 0.5 % of one core).
//
// Without Xvfb the virtual-display part is skipped and the rest runs offscreen.

#include "benchutil.h"

#include "desktop/fake/fakedesktop.h"
#include "desktop/os.h"
#include "panel/panelcontroller.h"
#include "store/profilesdat.h"

#include "e2e/support/panelhome.h"
#include "e2e/support/target.h"
#include "e2e/support/virtualdesktop.h"
#include "e2e/support/x11probe.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

void fillProfile(store::AppState& state, int p) {
    store::ProfileRecord& r = state.store.profile(p);
    r.name = QStringLiteral("Full %1").arg(p);
    r.columns = QStringLiteral("25");
    r.rows = QStringLiteral("10");
    r.buttonWidth = 2;
    r.windowBottomOffset = QStringLiteral(" 4000");
    r.windowLeft = QStringLiteral(" 0");
    for (int b = 0; b < store::kButtonCount; ++b) {
        store::ButtonRecord& button = state.store.button(p, b);
        button.caption = QStringLiteral("%1%2").arg(QChar(u'a' + p)).arg(b);
        button.toolTip = QStringLiteral("Button %1 of profile %2").arg(b).arg(p);
        button.leftAssign = QStringLiteral("text %1{KEY.ENTER}").arg(b);
        button.backColorIndex = QString::number((b + p) % 16);
        button.fontColorIndex = QString::number((b + p + 7) % 16);
    }
}

void layoutBench() {
    store::AppState state;
    state.store.activeFont = store::normalFont();
    state.store.preferences.look3D = 1;
    state.store.preferences.showToolTips = 1;
    fillProfile(state, 0);
    fillProfile(state, 1);
    desktop::FakeDesktop desktop;
    panel::PanelController panel(state, desktop, desktop);
    panel.Show();
    QApplication::processEvents();

    const double switching = bench::medianMs(101, [&](int i) {
        state.currentProfile = i % 2;
        panel.layout().MakeMatrix();
    });
    const double same = bench::medianMs(101, [&](int) { panel.layout().MakeMatrix(); });
    const double withPaint = bench::medianMs(31, [&](int i) {
        state.currentProfile = i % 2;
        panel.layout().MakeMatrix();
        panel.view().repaint();
    });

    state.store.preferences.autoSwitch = 1;
    desktop.addWindow(QStringLiteral("Invoice.txt - Editor"), true);
    constexpr int kTicks = 20000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kTicks; ++i)
        panel.tracker().tick();
    const double tickUs = static_cast<double>(t.nsecsElapsed()) / 1e3 / kTicks;

    std::printf("bench_panel (platform %s)\n", qPrintable(QGuiApplication::platformName()));
    std::printf("  MakeMatrix 25x10, switching between two full profiles: median %.3f ms (goal < 16 ms)\n",
                switching);
    std::printf("  MakeMatrix 25x10, the same profile again:             median %.3f ms\n", same);
    std::printf("  MakeMatrix 25x10 and painting the whole window:       median %.3f ms\n", withPaint);
    std::printf("  tracking tick with the title test (fake desktop):     %.3f us per tick\n", tickUs);
    std::fflush(stdout);
}

/// utime + stime of a process, in seconds.
double cpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

QByteArray statusLine(qint64 pid, const QByteArray& key) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed();
    return {};
}

void realPanelBench(e2e::VirtualDesktop& vd) {
    // A profile of 5 x 2 buttons; button 0 types one character.
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).autoSwitchTitles[0] = QStringLiteral("no such window");
    state.store.button(0, 0).leftAssign = QStringLiteral("x");
    state.store.preferences.autoSwitch = 1; // the title test runs in every tick
    QProcess* program = e2e::startPlinkerpad(vd, state);
    e2e::X11Probe probe(vd.display().toStdString());
    std::uint64_t panelWindow = 0;
    e2e::VirtualDesktop::waitUntil(
        [&] {
            for (std::uint64_t w : probe.windowsOfClass("plinkerpad")) {
                const std::vector<int> g = probe.geometry(w);
                if (g.size() == 4 && g[2] > 50 && g[3] > 20) panelWindow = w;
            }
            return panelWindow != 0;
        },
        10000);
    if (!panelWindow) {
        std::printf("  the real panel did not come up; skipped\n");
        return;
    }
    e2e::Target target(vd, QStringLiteral("Bench target"), false, QStringLiteral("500x300+60+60"));
    std::unique_ptr<desktop::os::Backend> backend = desktop::os::createBackend(vd.display().toStdString());
    QThread::msleep(300);

    std::vector<int> g = probe.geometry(panelWindow);
    const int x = g[0] + 12;
    const int y = g[1] + 8;
    std::vector<double> latencies;
    for (int i = 0; i < 20; ++i) {
        backend->activateWindow(target.windowId(), 2000);
        target.waitActive();
        QThread::msleep(120); // a couple of tracking ticks see the target in front
        const std::size_t before = target.log().keys().size();
        backend->setPointerPosition(x, y);
        backend->postMouse(1, true);
        backend->processEvents();
        QThread::msleep(20);
        const qint64 released = QDateTime::currentMSecsSinceEpoch();
        backend->postMouse(1, false);
        backend->processEvents();
        e2e::VirtualDesktop::waitUntil([&] { return target.log().keys().size() > before; }, 3000);
        const auto& keys = target.log().keys();
        if (keys.size() > before) latencies.push_back(static_cast<double>(keys[before].ms - released));
    }
    std::printf("  click to first key in the target (real panel, %zu of 20 clicks): median %.0f ms\n",
                latencies.size(), bench::median(latencies));

    // Idle: the panel shown, the target in front, nothing happening.
    backend->activateWindow(target.windowId(), 2000);
    QThread::msleep(500);
    const qint64 pid = program->processId();
    const double cpuBefore = cpuSeconds(pid);
    QElapsedTimer wall;
    wall.start();
    QThread::sleep(30);
    const double cpu = cpuSeconds(pid) - cpuBefore;
    const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
    std::printf("  idle panel over %.0f s: %.3f %% of one core (goal < 0.5 %%), resident %s (peak %s)\n",
                seconds, 100.0 * cpu / seconds, statusLine(pid, "VmRSS:").constData(),
                statusLine(pid, "VmHWM:").constData());
    vd.stopProgram(program);
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<e2e::VirtualDesktop> vd;
    if (qEnvironmentVariableIsEmpty("PLINKERPAD_BENCH_NO_DISPLAY")) {
        try {
            vd = std::make_unique<e2e::VirtualDesktop>();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "No virtual display (%s); the real-panel figures are skipped.\n", e.what());
        }
    }
    if (vd) {
        qputenv("DISPLAY", vd->display().toUtf8());
        qputenv("QT_QPA_PLATFORM", "xcb");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", vd->workDir().toUtf8());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    {
        QApplication app(argc, argv);
        layoutBench();
        if (vd) realPanelBench(*vd);
    }
    vd.reset();
    return EXIT_SUCCESS;
}
