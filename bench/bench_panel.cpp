// Benchmarks of the button panel:
//   - MakeMatrix for a full 25 x 10 profile (buttons, lines, lettering, tool tips, colours, font),
//     switching between two full profiles (everything changes) and laying out the same one again;
//     also the layout followed by painting the whole window;
//   - one tracking tick (timChckActiveWin) with the title test active.
// Runs on the offscreen platform unless a display is given. Prints medians; fails nothing.

#include "desktop/fake/fakedesktop.h"
#include "panel/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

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

template <typename F> double medianMs(int runs, F&& f) {
    std::vector<double> times;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        f(i);
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    store::AppState state;
    state.store.activeFont = store::normalFont();
    state.store.preferences.look3D = 1;
    state.store.preferences.showToolTips = 1;
    fillProfile(state, 0);
    fillProfile(state, 1);
    desktop::FakeDesktop desktop;
    panel::frmMain panel(state, desktop);
    panel.Show();
    QApplication::processEvents();

    constexpr int kRuns = 101;
    const double switching = medianMs(kRuns, [&](int i) {
        state.currentProfile = i % 2;
        panel.MakeMatrix();
    });
    const double same = medianMs(kRuns, [&](int) { panel.MakeMatrix(); });
    const double withPaint = medianMs(31, [&](int i) {
        state.currentProfile = i % 2;
        panel.MakeMatrix();
        panel.repaint();
    });

    // One tracking tick with the title test on: a window in front whose title names no profile.
    state.store.preferences.autoSwitch = 1;
    const desktop::WindowId editor = desktop.addWindow(QStringLiteral("Invoice.txt - Editor"), true);
    Q_UNUSED(editor);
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
    std::printf("  tracking tick with the title test:                    %.3f us per tick\n", tickUs);
    return EXIT_SUCCESS;
}
