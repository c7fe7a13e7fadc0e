// Typing into real applications: the 2,000-character mix of the apps tests and 300 characters of many
// scripts (most of them on no key) typed into xterm, Mousepad, Firefox and LibreOffice Writer (X11 and
// GTK 3 interface), five runs each with the X11 back end and with `xdotool type --delay 0` and
// `--delay 1` as references. Each run counts the time until what
// arrived has been read back (select all and copy; the file for xterm) and the characters lost or
// moved (the length of the longer text less the longest common subsequence). Then the two clipboard
// assigns of the apps tests, twenty runs each, with how many came out right.
//
// Applications that are not installed are left out. Name some to measure only those:
//   bench_apps [xterm] [mousepad] [firefox] [writer-x11] [writer-gtk3]

#include "benchutil.h"

#include "common/nullshell.h"
#include "e2e/support/apps.h"
#include "e2e/support/virtualdesktop.h"

#include "assign/assignrunner.h"
#include "assign/syntax.h"
#include "desktop/widgets/realdesktop.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

// Characters lost or moved: the longer length less the longest common subsequence.
qsizetype misplaced(const QString& expected, const QString& got) {
    const std::u32string a = expected.toStdU32String(), b = got.toStdU32String();
    std::vector<int> previous(b.size() + 1, 0), row(b.size() + 1, 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j)
            row[j] = a[i - 1] == b[j - 1] ? previous[j - 1] + 1 : std::max(previous[j], row[j - 1]);
        std::swap(previous, row);
    }
    return static_cast<qsizetype>(std::max(a.size(), b.size())) - previous[b.size()];
}

void play(desktop::RealDesktop& real, e2e::App& app, const QString& assign) {
    store::AppState state;
    state.windowHistory[0] = app.window();
    state.store.button(0, 0).leftAssign = assign;
    testing::NullShell shell;
    assign::AssignRunner runner(state, real.desktop(), shell);
    runner.playClick(0, 1, 0);
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<e2e::VirtualDesktop> virtualDesktop;
    try {
        virtualDesktop = std::make_unique<e2e::VirtualDesktop>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_apps: the virtual desktop did not start: %s\n", e.what());
        return 1;
    }
    qputenv("DISPLAY", virtualDesktop->display().toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    {
        QApplication application(argc, argv);
        QStringList wanted = application.arguments().mid(1);
        std::unique_ptr<desktop::RealDesktop> real = desktop::RealDesktop::create();
        // The texts as key strings: braces and the characters of the notation typed as themselves.
        auto keysOf = [](const QString& text) {
            QString braced;
            for (const QChar c : text)
                braced += c == u'{' ? QStringLiteral("{{}") : c == u'}' ? QStringLiteral("{}}") : QString(c);
            return assign::escapeKeyString(braced);
        };
        const struct {
            const char* name;
            QString text;
        } texts[] = {{"2000 mix", e2e::appMixText()}, {"300 scripts", e2e::scriptMixText()}};
        std::printf(
            "bench_apps: the 2,000-character mix and 300 characters of many scripts (most on no key), "
            "5 runs of each method per application; time until read back\n");
        for (e2e::AppKind kind : {e2e::AppKind::XTerm, e2e::AppKind::Mousepad, e2e::AppKind::Firefox,
                                  e2e::AppKind::WriterX11, e2e::AppKind::WriterGtk3}) {
            if (!wanted.isEmpty() && !wanted.contains(e2e::appName(kind))) continue;
            if (!e2e::appInstalled(kind)) {
                std::printf("  %-12s not installed\n", qPrintable(e2e::appName(kind)));
                continue;
            }
            e2e::App app(*virtualDesktop, kind);
            if (!app.ready()) {
                std::printf("  %-12s did not start\n", qPrintable(e2e::appName(kind)));
                continue;
            }
            const char* methods[] = {"X11 back end", "xdotool --delay 0", "xdotool --delay 1"};
            for (const auto& t : texts) {
                const QString keys = keysOf(t.text);
                QString xdotoolText = t.text;
                xdotoolText.replace(u'\n', u'\r'); // xdotool types "\n" as Linefeed
                for (int method = 0; method < 3; ++method) {
                    std::vector<double> times, typing;
                    QStringList misplacedCounts;
                    for (int run = 0; run < 5; ++run) {
                        app.activate();
                        app.clear();
                        QElapsedTimer timer;
                        timer.start();
                        if (method == 0)
                            real->core().sendKeyString(keys, true);
                        else
                            virtualDesktop->xdotool({QStringLiteral("type"), QStringLiteral("--delay"),
                                                     method == 1 ? QStringLiteral("0") : QStringLiteral("1"),
                                                     xdotoolText});
                        typing.push_back(static_cast<double>(timer.elapsed()));
                        const QString got = app.readBack();
                        times.push_back(static_cast<double>(timer.elapsed()));
                        misplacedCounts << QString::number(misplaced(t.text, got));
                    }
                    std::printf(
                        "  %-12s %-12s %-18s median %6.0f ms (typing %5.0f ms)   lost or moved per run: %s\n",
                        qPrintable(app.name()), t.name, methods[method], bench::median(times),
                        bench::median(typing), qPrintable(misplacedCounts.join(QLatin1Char(' '))));
                    std::fflush(stdout);
                }
            }
            if (kind == e2e::AppKind::XTerm) continue;
            int copyRight = 0, pasteRight = 0;
            QStringList wrong; // what arrived when it was not right, the first few
            auto count = [&](int& right, const QString& got, const QString& expected) {
                if (got == expected)
                    ++right;
                else if (wrong.size() < 4)
                    wrong << QStringLiteral("\"%1\"").arg(got);
            };
            for (int run = 0; run < 20; ++run) {
                app.activate();
                app.clear();
                play(*real, app, QStringLiteral("hello world äöü"));
                QProcess* before =
                    virtualDesktop->xclipOffer(QStringLiteral("UTF8_STRING"), "PRE-CLIP marker");
                play(*real, app,
                     QStringLiteral("{HOLD.CONTROL}a{HOLD.CONTROL}c{/CLIP.TXT.UPCASE}{HOLD.CONTROL}v"));
                if (before) virtualDesktop->stopProgram(before);
                count(copyRight, app.readBack(), QStringLiteral("HELLO WORLD ÄÖÜ"));
                app.clear();
                play(*real, app,
                     QStringLiteral("Start: {/RICH.BEGIN}{\\rtf1\\ansi {\\b Bold} and {\\i italic} "
                                    "text}{/RICH.END} :end"));
                count(pasteRight, app.readBack(), QStringLiteral("Start: Bold and italic text :end"));
            }
            std::printf(
                "  %-12s copy, then clipboard command: %d of 20 right; text after a rich paste: %d of 20 "
                "right\n",
                qPrintable(app.name()), copyRight, pasteRight);
            if (!wrong.isEmpty())
                std::printf("  %-12s arrived when wrong: %s\n", qPrintable(app.name()),
                            qPrintable(wrong.join(QStringLiteral(", "))));
            std::fflush(stdout);
        }
    }
    virtualDesktop.reset();
    return 0;
}
