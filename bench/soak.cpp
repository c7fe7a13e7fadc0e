// The soak test (bench/soak): many real clicks (10,000 unless told) with xdotool on the real program
// on a private virtual display, typing into the test target. It reports how the program's resident
// memory grew, whether it crashed, whether every click arrived, and which keys (modifiers above
// all) are left down at the end. Not part of the test suite: it runs for many minutes.
//
//   plinkerpad-soak [clicks]
//
// Exits 0 when the program survived, every click typed its character and no key is left down.

#include "e2emain.h"
#include "panelhome.h"
#include "target.h"
#include "virtualdesktop.h"
#include "x11probe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kPixelsPerColumn = 24; // 360 twips at 15 twips per pixel
constexpr int kPixelsPerRow = 16;    // 240 twips

// One click of the round: panel button (row x 25 + column), mouse button (1 left, 3 right), the character it
// types.
struct Click {
    int button;
    int mouse;
    QChar typed;
};
// Plain text, Shift, a register, a named key before the text, Control held over a key, a delay.
const Click kRound[] = {{0, 1, u'a'}, {1, 1, u'B'}, {2, 1, u'c'}, {3, 1, u'd'}, {25, 1, u'f'}, {4, 3, u'e'}};

store::AppState soakProfiles() {
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).name = QStringLiteral("Soak");
    state.store.profile(0).isDefault = QStringLiteral("1");
    state.store.button(0, 0).leftAssign = QStringLiteral("a");
    state.store.button(0, 1).leftAssign = QStringLiteral("{HOLD.SHIFT}b");
    state.store.button(0, 2).leftAssign = QStringLiteral("{/STR.SET.1 c}{/STR.CALL.1}");
    state.store.button(0, 3).leftAssign = QStringLiteral("{KEY.END}d");
    state.store.button(0, 4).rightAssign = QStringLiteral("e{/ME.DELAY 0.01}");
    state.store.button(0, 25).leftAssign = QStringLiteral("{HOLD.CONTROL}{KEY.END}f");
    return state;
}

// Resident memory of a process in KiB, from /proc; -1 when it is gone.
long residentKiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

std::uint64_t panelWindow(e2e::X11Probe& probe) {
    for (std::uint64_t w : probe.windowsOfClass("plinkerpad")) {
        const std::vector<int> g = probe.geometry(w);
        if (g.size() == 4 && g[2] > 50 && g[3] > 20) return w;
    }
    return 0;
}

int soak(e2e::VirtualDesktop& desktop, int clicks) {
    e2e::X11Probe& probe = desktop.probe();
    QProcess* program = e2e::startPlinkerpad(desktop, soakProfiles());
    if (!e2e::VirtualDesktop::waitUntil([&] { return panelWindow(probe) != 0; }, 20000)) {
        std::fprintf(stderr, "The panel did not appear.\n");
        return 1;
    }
    e2e::Target target(desktop, QStringLiteral("Soak target"), false, QStringLiteral("600x300+60+60"));
    if (!target.ready()) {
        std::fprintf(stderr, "The target did not appear.\n");
        return 1;
    }
    // The panel has laid itself out when it shows the profile's name; the target goes in front and
    // the panel's tracking sees it there before the first click.
    const auto caption = [&] {
        return QString::fromUtf8(
                   desktop.xdotool({QStringLiteral("getwindowname"), QString::number(panelWindow(probe))})
                       .output)
            .trimmed();
    };
    e2e::VirtualDesktop::waitUntil([&] { return caption() == QStringLiteral("Soak"); }, 10000);
    desktop.xdotool({QStringLiteral("windowactivate"), QString::number(target.windowId())});
    target.waitActive();
    QElapsedTimer settle;
    settle.start();
    e2e::VirtualDesktop::waitUntil([&] { return settle.elapsed() > 300; }, 1000);

    const std::vector<int> g = probe.geometry(panelWindow(probe));
    const qint64 pid = program->processId();
    QString expected;
    long warmKiB = -1;
    long peakKiB = 0;
    int lost = 0;
    QElapsedTimer clock;
    clock.start();
    std::printf("%8s %10s %10s %8s\n", "clicks", "rss KiB", "seconds", "lost");
    for (int i = 1; i <= clicks; ++i) {
        if (program->state() != QProcess::Running) {
            std::printf("CRASH: the program ended after %d clicks (exit code %d, %s)\n", i - 1,
                        program->exitCode(),
                        program->exitStatus() == QProcess::CrashExit ? "crashed" : "exited");
            return 1;
        }
        const Click& c = kRound[(i - 1) % std::size(kRound)];
        const int x = g[0] + c.button % 25 * kPixelsPerColumn + kPixelsPerColumn / 2;
        const int y = g[1] + c.button / 25 * kPixelsPerRow + kPixelsPerRow / 2;
        desktop.xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                         QStringLiteral("click"), QString::number(c.mouse)});
        expected += c.typed;
        if (!target.waitForText(expected, 5000)) {
            // Count what arrived and go on from there, so that one lost click is one loss.
            ++lost;
            std::printf("lost: click %d (button %d, mouse %d): the target holds \"%s\"\n", i, c.button,
                        c.mouse, qPrintable(target.text().right(20)));
            expected = target.text();
        }
        const long kib = residentKiB(pid);
        peakKiB = std::max(peakKiB, kib);
        if (i == std::min(100, clicks)) warmKiB = kib;
        if (i % 1000 == 0 || i == clicks)
            std::printf("%8d %10ld %10.1f %8d\n", i, kib, static_cast<double>(clock.elapsed()) / 1000.0,
                        lost);
        std::fflush(stdout);
    }
    const long endKiB = residentKiB(pid);

    // Which keys are down now that the last run is over: every modifier should be up.
    e2e::VirtualDesktop::waitUntil([&] { return probe.keysDown().empty(); }, 1000);
    const std::vector<int> down = probe.keysDown();
    std::string downNames;
    for (int keycode : down) {
        downNames += " " + std::to_string(keycode);
        const std::vector<std::uint32_t> syms = probe.keysyms(keycode);
        if (!syms.empty()) downNames += "(0x" + QString::number(syms.front(), 16).toStdString() + ")";
    }

    std::printf("\nclicks            %d in %.0f s\n", clicks, static_cast<double>(clock.elapsed()) / 1000.0);
    std::printf("lost clicks       %d\n", lost);
    std::printf(
        "resident memory   %ld KiB after %d clicks, %ld KiB at the end (growth %ld KiB), peak %ld KiB\n",
        warmKiB, std::min(100, clicks), endKiB, endKiB - warmKiB, peakKiB);
    std::printf("crashes           %s\n",
                program->state() == QProcess::Running ? "none" : "the program ended");
    std::printf("keys left down    %s\n", down.empty() ? "none" : downNames.c_str());
    const bool ok = program->state() == QProcess::Running && lost == 0 && down.empty();
    desktop.stopProgram(program);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const int clicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    return e2e::onVirtualDesktop(argc, argv, {},
                                 [&](e2e::VirtualDesktop& desktop) { return soak(desktop, clicks); });
}
