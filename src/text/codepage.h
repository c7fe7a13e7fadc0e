#pragma once
// Windows-1252, the 8-bit code page of the files and character codes that profiles come from:
// 0..127 are ASCII, 160..255 Latin-1, 128..159 the code page's own characters (128 is the euro sign).

#include <QByteArray>
#include <QChar>
#include <QString>

namespace text {

/// The character of a Windows-1252 byte. The five bytes the code page leaves undefined (129, 141,
/// 143, 144, 157) give the C1 control of the same value, as Windows itself does, so that no byte is
/// lost when such text is read and written again as UTF-8.
QChar windows1252Char(unsigned char byte);

/// The Windows-1252 byte of a character, or -1 when the code page has none.
int windows1252Byte(QChar c);

/// Bytes read as Windows-1252.
QString decodeWindows1252(const QByteArray& bytes);

/// 8-bit text of a file: UTF-8 (a leading byte order mark dropped) when the bytes are valid UTF-8,
/// otherwise Windows-1252.
QString decodeEightBitText(const QByteArray& bytes);

} // namespace text
