// Reading a text file as /APP.VIEW.TXT and /CLIP.TXT.LOAD do, and the viewer's first showing of it,
// for files up to the size limit (assign::kMaxTextFileBytes). Prints the median of a few runs of
// each, in milliseconds; the figures show what a file at the limit costs the desktop.

#include "benchutil.h"

#include "assign/textfile.h"
#include "desktop/fake/fakedesktop.h"
#include "dialogs/frmviewimg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QByteArray textOf(qint64 bytes, bool eightBit) {
    const QByteArray line = eightBit ? QByteArray("Gr\xfc\xdf"
                                                  "e aus M\xfcnchen, 12 \x80 netto\r\n")
                                     : QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                  "e aus M\xc3\xbcnchen, 12 \xe2\x82\xac netto\r\n");
    QByteArray text;
    text.reserve(bytes + line.size());
    while (text.size() + line.size() <= bytes)
        text += line;
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("%-28s %10s %12s\n", "file", "read ms", "viewer ms");
    for (const qint64 size : {qint64(100) * 1024, qint64(1024) * 1024, assign::kMaxTextFileBytes}) {
        for (const bool eightBit : {false, true}) {
            const QString path = dir.filePath(QStringLiteral("t.txt"));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) return 1;
            file.write(textOf(size, eightBit));
            file.close();
            QString text;
            const double read = bench::medianMs(5, [&](int) { text = assign::readTextLines(path); });
            const int runs = size > 4 * 1024 * 1024 ? 3 : 5;
            const double view = bench::medianMs(runs, [&](int) {
                store::AppState state;
                desktop::FakeDesktop desktop;
                state.viewText = text;
                dialogs::frmViewImg viewer(state, desktop, desktop);
                viewer.show();
                QApplication::processEvents();
                viewer.close();
            });
            std::printf("%6lld KB %-18s %10.1f %12.1f\n", static_cast<long long>(size / 1024),
                        eightBit ? "Windows-1252" : "UTF-8", read, view);
        }
    }
    return 0;
}
