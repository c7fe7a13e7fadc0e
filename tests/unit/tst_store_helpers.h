#pragma once
// Helpers of the store tests: the Profiles.dat fixtures of tests/fixtures/store and small file tools.

#include "store/profilesdat.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTest>

namespace storetest {

inline QString fixturePath(const QString& name) {
    return QStringLiteral(PLINKERPAD_FIXTURES_DIR "/store/") + name;
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

inline void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

/// A fixture's bytes with each line "@@EMPTY_BUTTONS n@@" replaced by n untouched buttons (6 lines
/// each: four empty texts, "0" and "15"), ended like the marker line (see make_fixtures.py).
inline QByteArray fixture(const QString& name) {
    QByteArray in = readAll(fixturePath(name));
    static const QByteArray key = QByteArrayLiteral("@@EMPTY_BUTTONS ");
    QByteArray out;
    qsizetype from = 0;
    for (qsizetype at = in.indexOf(key); at >= 0; at = in.indexOf(key, from)) {
        const qsizetype close = in.indexOf("@@", at + key.size());
        const int count = in.mid(at + key.size(), close - at - key.size()).toInt();
        qsizetype after = close + 2;
        QByteArray eol;
        if (in.mid(after, 2) == "\r\n")
            eol = "\r\n";
        else
            eol = in.mid(after, 1);
        const QByteArray button = eol + eol + eol + eol + "0" + eol + "15" + eol;
        out += in.mid(from, at - from);
        out += button.repeated(count);
        from = after + eol.size();
    }
    out += in.mid(from);
    return out;
}

/// Lines of a file written by the program (each ended by CR LF).
inline QList<QByteArray> linesOf(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    QList<QByteArray> result;
    QByteArray pending;
    for (const QByteArray& part : lines) { // an LF after byte 1 lies inside an assign line
        pending += part;
        if (pending.endsWith('\r')) {
            pending.chop(1);
            result << pending;
            pending.clear();
        } else {
            pending += '\n';
        }
    }
    return result;
}

} // namespace storetest
