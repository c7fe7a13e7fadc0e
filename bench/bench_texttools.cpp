// Remove chars and Replace Chars on long texts: every blank of a text of blanks removed or replaced
// (1 and 2 MB), removals that form the next occurrence all the way down, and replacements that would
// form their search text for ever. Beside them, the same work done one occurrence at a time from the
// beginning (as the program did it before), on texts short enough for that to finish. Prints the
// median of each in milliseconds.

#include "benchutil.h"

#include "tools/texttools.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

/// The search from the beginning after every change, one occurrence at a time.
QString oneAtATime(const QString& text, const QString& pattern, const QString& replacement) {
    QString result = text;
    for (qsizetype p = result.indexOf(pattern); p >= 0; p = result.indexOf(pattern))
        result.replace(p, pattern.size(), replacement);
    return result;
}

void row(const char* what, qsizetype characters, double ms) {
    std::printf("%-52s %9lld chars %10.2f ms\n", what, static_cast<long long>(characters), ms);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = 5;
    const QString blank = QStringLiteral(" ");
    for (const qsizetype size : {qsizetype(1) << 20, qsizetype(2) << 20}) {
        const QString blanks(size, u' ');
        row("remove every blank", size,
            bench::medianMs(runs, [&](int) { (void)tools::removeChars(blanks, blank, true); }));
        row("replace every blank by _", size, bench::medianMs(runs, [&](int) {
                (void)tools::replaceAll(blanks, blank, QStringLiteral("_"), true);
            }));
        row("replace every blank by &nbsp; without case", size, bench::medianMs(runs, [&](int) {
                (void)tools::replaceAll(blanks, blank, QStringLiteral("&nbsp;"), false);
            }));
        const QString nested = QString(size / 2, u'a') + QString(size / 2, u'b');
        row("remove ab from a...ab...b (each forms the next)", size, bench::medianMs(runs, [&](int) {
                (void)tools::removeChars(nested, QStringLiteral("ab"), true);
            }));
        const QString endless = QStringLiteral("aab").repeated(size / 3);
        row("replace ab by bbaa in aab... (never ends so)", endless.size(), bench::medianMs(runs, [&](int) {
                (void)tools::replaceAll(endless, QStringLiteral("ab"), QStringLiteral("bbaa"), true);
            }));
    }
    // The work of before, on 1/32 and 1/16 of a megabyte: it grows with the square of the length.
    for (const qsizetype size : {qsizetype(1) << 15, qsizetype(1) << 16}) {
        const QString blanks(size, u' ');
        row("before: replace every blank by _", size,
            bench::medianMs(runs, [&](int) { (void)oneAtATime(blanks, blank, QStringLiteral("_")); }));
        row("now: replace every blank by _", size, bench::medianMs(runs, [&](int) {
                (void)tools::replaceAll(blanks, blank, QStringLiteral("_"), true);
            }));
    }
    return 0;
}
