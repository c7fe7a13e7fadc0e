#include "textfile.h"

#include "charcodes.h"
#include "desktop/basics.h"
#include "text/codepage.h"

#include <QFile>
#include <QFileInfo>

namespace assign {

namespace {

QString megabytes(qint64 bytes) {
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1);
}

desktop::Failure tooLarge(const QString& path, qint64 size, qint64 maxBytes) {
    return desktop::Failure(QStringLiteral("The file \"%1\" is too large to load (%2 MB; at most %3 MB).")
                                .arg(path, megabytes(size), megabytes(maxBytes)));
}

// Joins the lines of `text` each followed by CR LF.
QString joinLines(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 16 + 2);
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        out += QStringView(text).sliced(start, i - start);
        out += QStringLiteral("\r\n");
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) {
        out += QStringView(text).sliced(start);
        out += QStringLiteral("\r\n");
    }
    return out;
}

} // namespace

QString readTextLines(const QString& path, qint64 maxBytes) {
    if (path.isEmpty()) throw desktop::Failure(QStringLiteral("No file name was given."));
    const QFileInfo info(path);
    if (!info.exists()) throw desktop::Failure(QStringLiteral("The file \"%1\" was not found.").arg(path));
    if (info.isDir())
        throw desktop::Failure(QStringLiteral("\"%1\" is a folder, not a text file.").arg(path));
    // A device or a pipe could deliver without end or block the program: only ordinary files are read.
    if (!info.isFile())
        throw desktop::Failure(
            QStringLiteral("\"%1\" is not an ordinary file and cannot be read as text.").arg(path));
    if (info.size() > maxBytes) throw tooLarge(path, info.size(), maxBytes);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw desktop::Failure(
            QStringLiteral("The file \"%1\" could not be read (%2).").arg(path, file.errorString()));
    // Read in blocks up to the limit: a file that grows meanwhile is held to it too.
    QByteArray bytes;
    bytes.reserve(info.size());
    constexpr qint64 kBlock = 1 << 16;
    for (;;) {
        const QByteArray block = file.read(kBlock);
        if (block.isEmpty()) break;
        bytes += block;
        if (bytes.size() > maxBytes) throw tooLarge(path, bytes.size(), maxBytes);
    }
    if (file.error() != QFileDevice::NoError)
        throw desktop::Failure(
            QStringLiteral("The file \"%1\" could not be read (%2).").arg(path, file.errorString()));
    return joinLines(text::decodeEightBitText(bytes));
}

} // namespace assign
