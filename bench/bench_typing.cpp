// Typing speed: the same 2,000-character text (letters, digits, punctuation, a few accents, line
// breaks) typed into plinkerpad-target with the X11 back end and with `xdotool type --delay 0` as
// the reference, alternately, five times each; each time counts until the target has received
// every character. Also the time from asking for a window's activation until it is active.

#include "benchtext.h"
#include "benchutil.h"

#include "e2e/support/keyactions.h"
#include "e2e/support/target.h"
#include "e2e/support/virtualdesktop.h"

#include "desktop/keys/virtualkeys.h"
#include "desktop/os.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Where a run went wrong, shown once per method.
void report(const char* method, const QString& got) {
    static QStringList reported;
    if (reported.contains(QLatin1String(method))) return;
    reported << QLatin1String(method);
    const QString expected = QString::fromStdU32String(bench::benchmarkText());
    qsizetype i = 0;
    while (i < expected.size() && i < got.size() && expected[i] == got[i])
        ++i;
    std::printf(
        "  %s: %lld of %lld characters arrived; first difference at %lld: expected \"%s\", got \"%s\"\n",
        method, static_cast<long long>(got.size()), static_cast<long long>(expected.size()),
        static_cast<long long>(i),
        qPrintable(expected.mid(i, 12).replace(QLatin1Char('\n'), QStringLiteral("\\n"))),
        qPrintable(got.mid(i, 12).replace(QLatin1Char('\n'), QStringLiteral("\\n"))));
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<e2e::VirtualDesktop> desktop;
    try {
        desktop = std::make_unique<e2e::VirtualDesktop>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_typing: the virtual desktop did not start: %s\n", e.what());
        return 1;
    }
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        auto backend = desktop::os::createBackend(desktop->display().toStdString());
        const std::u32string text = bench::benchmarkText();
        const QString expected = QString::fromStdU32String(text);

        e2e::Target target(*desktop, QStringLiteral("Typing benchmark"), false,
                           QStringLiteral("1000x700+20+20"));
        e2e::Target other(*desktop, QStringLiteral("Other window"), false, QStringLiteral("300x200+900+500"));
        if (!target.ready() || !other.ready()) {
            std::fprintf(stderr, "bench_typing: the target did not start\n");
            return 1;
        }

        // Activation: from the request until the window manager reports the window active, and
        // until the target itself knows.
        std::vector<double> activation, activationSeen;
        for (int i = 0; i < 5; ++i) {
            backend->activateWindow(other.windowId(), 2000);
            other.waitActive();
            const qint64 start = QDateTime::currentMSecsSinceEpoch();
            const bool ok = backend->activateWindow(target.windowId(), 2000);
            const qint64 confirmed = QDateTime::currentMSecsSinceEpoch();
            e2e::VirtualDesktop::waitUntil([&] { return target.log().active(); });
            const qint64 seen = QDateTime::currentMSecsSinceEpoch();
            if (!ok) status = 1;
            activation.push_back(double(confirmed - start));
            activationSeen.push_back(double(seen - start));
        }

        // The reference: one xdotool run. It types "\n" as Linefeed, which a Qt text area ignores,
        // and "\r" as Return.
        QString referenceText = expected;
        referenceText.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        const QStringList xdotoolArguments{QStringLiteral("type"), QStringLiteral("--delay"),
                                           QStringLiteral("0"), referenceText};

        std::vector<double> ours, reference;
        bool oursExact = true, referenceExact = true;
        auto clear = [&] {
            backend->type(e2e::join(e2e::characters(U"a", desktop::keys::ControlModifier),
                                    e2e::virtualKey(desktop::keys::VK_DELETE)),
                          true);
            return target.waitForText(QString(), 10000);
        };
        for (int round = 0; round < 5; ++round) {
            for (int method = 0; method < 2; ++method) {
                backend->activateWindow(target.windowId(), 2000);
                if (!clear()) {
                    std::fprintf(stderr, "bench_typing: the target could not be cleared\n");
                    return 1;
                }
                const qint64 start = QDateTime::currentMSecsSinceEpoch();
                if (method == 0)
                    backend->type(e2e::characters(text), false);
                else
                    desktop->xdotool(xdotoolArguments);
                // Until every character is there, or nothing has come for a second.
                qint64 lastSeen = QDateTime::currentMSecsSinceEpoch();
                QString seenText;
                e2e::VirtualDesktop::waitUntil(
                    [&] {
                        const QString now = target.text();
                        if (now != seenText) {
                            seenText = now;
                            lastSeen = QDateTime::currentMSecsSinceEpoch();
                        }
                        return now == expected || QDateTime::currentMSecsSinceEpoch() - lastSeen > 1000;
                    },
                    60000);
                const bool arrived = target.text() == expected;
                if (!arrived) report(method == 0 ? "back end" : "xdotool", target.text());
                const double elapsed = double(target.log().lastChangeMs() - start);
                if (method == 0) {
                    ours.push_back(elapsed);
                    oursExact = oursExact && arrived;
                } else {
                    reference.push_back(elapsed);
                    referenceExact = referenceExact && arrived;
                }
            }
        }

        const double ourMedian = bench::median(ours);
        const double referenceMedian = bench::median(reference);
        std::printf("bench_typing: %zu characters into a Qt text area, 5 runs each, alternating\n",
                    text.size());
        std::printf("  X11 back end (XTest)        median %7.1f ms   all characters in order: %s\n",
                    ourMedian, oursExact ? "yes" : "NO");
        std::printf("  xdotool type --delay 0      median %7.1f ms   all characters in order: %s\n",
                    referenceMedian, referenceExact ? "yes" : "NO");
        std::printf("  ratio xdotool / back end    %.2f\n",
                    ourMedian > 0 ? referenceMedian / ourMedian : 0.0);
        std::printf(
            "  activation: window manager confirms after median %.1f ms, target sees it after %.1f ms\n",
            bench::median(activation), bench::median(activationSeen));
        if (!oursExact) status = 1;
        backend.reset();
    }
    desktop.reset();
    return status;
}
