#pragma once
// The 8-bit code pages of RTF: "\ansicpgN" of a document, "\fcharsetN" and "\cpgN" of a font.
// Windows-1252 is built in; the others come from the converters of the runtime (ICU) and fall back
// to Windows-1252 where it has none.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringDecoder>

#include <map>

namespace desktop::richtext {

/// The code page of a font's character set (\fcharsetN); `documentCodepage` for the default set (1)
/// and for sets without a code page of their own. The symbol set reads as Windows-1252.
int codepageOfCharset(int charset, int documentCodepage);

/// Whether a byte begins a two-byte character in that code page (932, 936, 949, 950, 1361).
bool isLeadByte(int codepage, unsigned char byte);

/// Decodes bytes of a code page, a cache of converters.
class CodepageDecoder {
public:
    QString decode(int codepage, const QByteArray& bytes);

private:
    std::map<int, QStringDecoder> m_decoders; // invalid ones too: no converter for that code page
};

} // namespace desktop::richtext
