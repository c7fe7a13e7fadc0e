// Profiles.dat on arbitrary bytes, as LoadStore reads a file a user was given: it is either refused
// with a LoadError or read into a store that saves and loads back to the same file.
//
// A line "@@EMPTY_BUTTONS n@@" of the input stands for n untouched buttons, as in the fixtures of
// tests/fixtures/store, so that small inputs reach the sections after the 15084 lines of the fixed
// part. Inputs without it are read as they are.

#include "store/profilesdat.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

QByteArray expanded(const QByteArray& in) {
    static const QByteArray key = QByteArrayLiteral("@@EMPTY_BUTTONS ");
    if (!in.contains(key)) return in;
    QByteArray out;
    qsizetype from = 0;
    for (qsizetype at = in.indexOf(key); at >= 0; at = in.indexOf(key, from)) {
        const qsizetype close = in.indexOf("@@", at + key.size());
        if (close < 0) break;
        const int count = qBound(0, in.mid(at + key.size(), close - at - key.size()).toInt(), 2500);
        const qsizetype after = close + 2;
        const QByteArray eol = in.mid(after, 2) == "\r\n" ? QByteArrayLiteral("\r\n") : in.mid(after, 1);
        out += in.mid(from, at - from);
        out += (eol + eol + eol + eol + "0" + eol + "15" + eol).repeated(count);
        from = after + eol.size();
    }
    out += in.mid(from);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        expanded(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    static const store::ProfileStore fresh;
    store::ProfileStore loaded = fresh;
    try {
        store::decodeStore(bytes, loaded, QStringLiteral("Profiles.dat"));
    } catch (const store::LoadError&) {
        return 0;
    }
    // What was read saves, and the saved file loads back to the same store.
    const QString version = QStringLiteral("3.3.70");
    const QByteArray saved = store::encodeStore(loaded, version, u'.');
    store::ProfileStore reloaded = fresh;
    try {
        store::decodeStore(saved, reloaded, QStringLiteral("Profiles.dat"));
    } catch (const store::LoadError&) {
        __builtin_trap();
    }
    if (store::encodeStore(reloaded, version, u'.') != saved) __builtin_trap();
    return 0;
}
