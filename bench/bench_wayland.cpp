// Typing under Wayland: the same 2,000 mixed characters (letters, digits, punctuation, accents, a few
// CJK characters and emoji, line breaks) typed into foot on a headless sway by the Wayland back end
// and by `wtype`, alternately, three times each, each into a foot started for the run (so typing
// begins right after the window came to the front). Each run counts until foot has handed every line
// to the program behind it, and how many characters never arrived.

#include "benchutil.h"

#include "e2e/support/keyactions.h"
#include "swaysession.h"

#include "desktop/wayland/session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::u32string benchmarkText() {
    const std::u32string letters = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::u32string digits = U"0123456789";
    const std::u32string punctuation = U".,;:!?'\"()[]{}<>/|@#$%^&*_+=~";
    const std::u32string others = U"éüßñÄ€漢字😀Ж";
    std::mt19937 random(20250101);
    std::u32string text;
    int lineLength = 0;
    while (text.size() < 1999) {
        const int pick = static_cast<int>(random() % 100);
        char32_t c;
        if (lineLength >= 60) {
            text += U'\n';
            lineLength = 0;
            continue;
        }
        if (lineLength > 0 && pick < 12)
            c = U' ';
        else if (pick < 72)
            c = letters[random() % letters.size()];
        else if (pick < 82)
            c = digits[random() % digits.size()];
        else if (pick < 94)
            c = punctuation[random() % punctuation.size()];
        else
            c = others[random() % others.size()];
        text += c;
        ++lineLength;
    }
    return text + U'\n';
}

/// How many characters of `expected` are missing from `got` (the longest common subsequence).
int missing(const std::u32string& expected, const std::u32string& got) {
    std::vector<int> row(got.size() + 1, 0), next(got.size() + 1, 0);
    for (char32_t e : expected) {
        for (std::size_t j = 0; j < got.size(); ++j)
            next[j + 1] = e == got[j] ? row[j] + 1 : std::max(next[j], row[j + 1]);
        std::swap(row, next);
    }
    return static_cast<int>(expected.size()) - row[got.size()];
}

struct Run {
    double ms = 0;
    int lost = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList lacking = wl::missingTools();
    if (!lacking.isEmpty()) {
        std::printf("bench_wayland: needs %s (scripts/setup-deps wayland)\n", qPrintable(lacking.join(", ")));
        return 0;
    }
    wl::SwaySession session;
    session.enter();
    std::unique_ptr<desktop::os::Backend> none;
    auto backend = desktop::wayland::createBackend(none);

    const std::u32string text = benchmarkText();
    const QString expected = QString::fromStdU32String(text);
    int runNumber = 0;
    // One run: a fresh foot in front, `type` started, until every line has arrived (or nothing more
    // comes for two seconds).
    auto run = [&](const std::function<void()>& type) {
        const QString out = session.workDir() + QStringLiteral("/run-%1.txt").arg(++runNumber);
        const QString title = QStringLiteral("Bench %1").arg(runNumber);
        QProcess* foot = session.startProgram(
            QStringLiteral("foot"), {QStringLiteral("-T"), title, QStringLiteral("sh"), QStringLiteral("-c"),
                                     QStringLiteral("stty -echo; cat > '%1'").arg(out)});
        session.waitUntil([&] {
            const auto f = session.focused();
            return f && f->title == title;
        });
        QString got;
        QElapsedTimer timer;
        timer.start();
        type();
        qint64 lastChange = timer.elapsed();
        qint64 doneAt = 0;
        for (;;) {
            QFile file(out);
            const QString now =
                file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
            if (now != got) {
                got = now;
                lastChange = timer.elapsed();
            }
            if (got == expected || timer.elapsed() - lastChange > 2000) {
                doneAt = lastChange;
                break;
            }
            session.waitUntil([] { return false; }, 2);
        }
        session.stopProgram(foot);
        return Run{static_cast<double>(doneAt), missing(text, got.toStdU32String())};
    };

    std::vector<double> ours, theirs;
    int oursLost = 0, theirsLost = 0;
    for (int i = 0; i < 3; ++i) {
        const Run a = run([&] { backend->type(e2e::characters(text), false); });
        ours.push_back(a.ms);
        oursLost += a.lost;
        const Run b = run([&] {
            QProcess wtype;
            wtype.setProcessEnvironment(session.environment());
            wtype.start(QStringLiteral("wtype"), {QStringLiteral("--"), expected});
            wtype.waitForFinished(120000);
        });
        theirs.push_back(b.ms);
        theirsLost += b.lost;
    }
    const double mine = bench::median(ours), reference = bench::median(theirs);
    std::printf("typing %zu characters into foot under sway (median of 3, until every line arrived):\n",
                text.size());
    std::printf("  Wayland back end  %8.1f ms  %d characters lost in 3 runs\n", mine, oursLost);
    std::printf("  wtype             %8.1f ms  %d characters lost in 3 runs\n", reference, theirsLost);
    std::printf("  ratio wtype / back end: %.1f\n", mine > 0 ? reference / mine : 0.0);
    return 0;
}
