// Rich text of the clipboard: reading RTF as HTML and plain text (each rich block pasted), writing
// HTML as RTF (each "Paste doc/rich" of a browser's copy) and the look at HTML for text (the
// clipboard checks). Documents of 0.25, 1 and 4 MB, and 1 million nested groups; prints the median
// of five runs, the throughput and how the time grows with the size (1.0: linear).

#include "benchutil.h"

#include "desktop/richtext/rtfreader.h"
#include "desktop/richtext/rtfwriter.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace desktop::richtext;

namespace {

// A document as a word processor writes it, of about `bytes` characters.
QString document(qsizetype bytes) {
    QString rtf =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                       "{\\f1\\froman\\fcharset0 Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                       "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1\r\n");
    const QString paragraph = QStringLiteral("\\pard\\sa200\\f0\\fs22 Dear {\\b Madam} and \\i Sir\\i0 , "
                                             "Gr\\'fc\\'dfe \\u8364\\'80 {\\cf1\\f1 red} \\tab x\\par\r\n");
    while (rtf.size() < bytes)
        rtf += paragraph;
    return rtf + u'}';
}

void report(const char* what, qsizetype size, double ms) {
    std::printf("%-34s %8.2f MB %9.2f ms %8.1f MB/s\n", what, double(size) / 1e6, ms,
                double(size) / 1e3 / ms);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    std::vector<double> readMs;
    const std::vector<qsizetype> sizes{250'000, 1'000'000, 4'000'000};
    for (const qsizetype size : sizes) {
        const QString rtf = document(size);
        const double ms = bench::medianMs(5, [&](int) { (void)renderRtf(rtf); });
        readMs.push_back(ms);
        report("RTF read as HTML and plain text", rtf.size(), ms);
    }
    std::printf("growth from 1 MB to 4 MB: %.2f (1.0: linear)\n", readMs[2] / readMs[1] / 4.0);

    const QString nested = QStringLiteral("{\\rtf1 a") + QString(1'000'000, u'{') + QString(1'000'000, u'}') +
                           QStringLiteral("b}");
    report("1 million nested groups", nested.size(),
           bench::medianMs(5, [&](int) { (void)renderRtf(nested); }));

    for (const qsizetype size : {qsizetype(250'000), qsizetype(1'000'000)}) {
        const QString html = renderRtf(document(size)).html;
        report("HTML written as RTF", html.size(), bench::medianMs(5, [&](int) { (void)rtfOfHtml(html); }));
        const QString blank = QStringLiteral("<p>&nbsp;</p>").repeated(int(html.size() / 13));
        report("whether HTML shows text (none)", blank.size(),
               bench::medianMs(5, [&](int) { (void)htmlShowsText(blank); }));
    }
    return 0;
}
