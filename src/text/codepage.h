#pragma once
// Windows-1252, the 8-bit code page of the files and character codes that profiles come from:
// 0..127 are ASCII, 160..255 Latin-1, 128..159 the code page's own characters (128 is the euro sign).

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

namespace text {

/// The character of a Windows-1252 byte. The five bytes the code page leaves undefined (129, 141,
/// 143, 144, 157) give the C1 control of the same value, as Windows itself does, so that no byte is
/// lost when such text is read and written again as UTF-8.
QChar windows1252Char(unsigned char byte);

/// The Windows-1252 byte of a character, or -1 when the code page has none.
int windows1252Byte(QChar c);

/// Bytes read as Windows-1252.
QString decodeWindows1252(const QByteArray& bytes);

/// How the text of a file is encoded.
enum class Encoding {
    Utf8,
    Utf8WithBom, // UTF-8 after a byte order mark
    Windows1252,
};

/// 8-bit text of a file: UTF-8 (a leading byte order mark dropped) when the bytes are valid UTF-8,
/// otherwise Windows-1252. `found`, when given, is set to the encoding that was read.
QString decodeEightBitText(const QByteArray& bytes, Encoding* found = nullptr);

/// Appends `text` in Windows-1252 to `out`; false (and `out` appended in part) when a character has
/// no byte in the code page. The C1 controls that the five undefined bytes are read as go back to
/// those bytes, so that text read as Windows-1252 is written back byte for byte.
bool appendWindows1252(QByteArray& out, QStringView text);

/// Appends `text` to `out` in `encoding` (the byte order mark is not written here). False when the
/// encoding is Windows-1252 and a character does not fit (see appendWindows1252).
bool appendEncoded(QByteArray& out, QStringView text, Encoding encoding);

/// Whether decodeEightBitText reads `bytes` back as the same text they were encoded from in
/// `encoding`: always for UTF-8; for Windows-1252 unless the bytes happen to be valid UTF-8 with
/// characters beyond ASCII (they would be read as UTF-8, and so as other characters).
bool readsBackAs(const QByteArray& bytes, Encoding encoding);

/// The bytes a file in `encoding` starts with: the byte order mark of Utf8WithBom, else nothing.
QByteArray encodingPreamble(Encoding encoding);

} // namespace text
