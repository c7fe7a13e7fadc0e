#include "codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace text {

namespace {

// 0x80..0x9F of Windows-1252.
constexpr char16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QChar windows1252Char(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return QChar(kWindows1252High[byte - 0x80]);
    return QChar(static_cast<char16_t>(byte));
}

int windows1252Byte(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kWindows1252High[i] == u && u > 0x9F) return 0x80 + i; // not the undefined five
    return -1;
}

QString decodeWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes)
        *out++ = windows1252Char(static_cast<unsigned char>(c));
    return text;
}

QString decodeEightBitText(const QByteArray& bytes, Encoding* found) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (found) *found = bytes.startsWith("\xEF\xBB\xBF") ? Encoding::Utf8WithBom : Encoding::Utf8;
        return text;
    }
    if (found) *found = Encoding::Windows1252;
    return decodeWindows1252(bytes);
}

bool appendWindows1252(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* at = out.data() + start;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int byte = windows1252Byte(c);
        // The five bytes the code page leaves undefined were read as these C1 controls.
        if (byte < 0 && (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D)) byte = u;
        if (byte < 0) {
            out.resize(at - out.constData());
            return false;
        }
        *at++ = static_cast<char>(byte);
    }
    return true;
}

bool appendEncoded(QByteArray& out, QStringView text, Encoding encoding) {
    if (encoding == Encoding::Windows1252) return appendWindows1252(out, text);
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const qsizetype start = out.size();
    out.resize(start + utf8.requiredSpace(text.size()));
    char* end = utf8.appendToBuffer(out.data() + start, text);
    out.resize(end - out.constData());
    return true;
}

bool readsBackAs(const QByteArray& bytes, Encoding encoding) {
    if (encoding != Encoding::Windows1252) return true;
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return true;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes); // decoding happens on the conversion
    return utf8.hasError();
}

QByteArray encodingPreamble(Encoding encoding) {
    return encoding == Encoding::Utf8WithBom ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray();
}

} // namespace text
