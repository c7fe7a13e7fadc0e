#include "codepages.h"

#include "text/codepage.h"

namespace desktop::richtext {

namespace {

QByteArray converterName(int codepage) {
    switch (codepage) {
    case 437:
    case 850:
    case 852:
    case 866:
        return "IBM" + QByteArray::number(codepage);
    case 932:
        return "windows-31j";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 1361:
        return "johab";
    case 10000:
        return "macintosh";
    default:
        return "windows-" + QByteArray::number(codepage);
    }
}

} // namespace

int codepageOfCharset(int charset, int documentCodepage) {
    switch (charset) {
    case 0: // ANSI
    case 2: // symbol
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
    case 255:
        return 437;
    default:
        return documentCodepage;
    }
}

bool isLeadByte(int codepage, unsigned char byte) {
    switch (codepage) {
    case 932:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
    case 1361:
        return byte >= 0x81 && byte <= 0xFE;
    default:
        return false;
    }
}

QString CodepageDecoder::decode(int codepage, const QByteArray& bytes) {
    if (codepage != 1252 && codepage != 42) {
        auto found = m_decoders.find(codepage);
        if (found == m_decoders.end()) {
            if (m_decoders.size() >= 16) m_decoders.clear(); // a document names a few code pages
            QStringDecoder decoder =
                codepage == 65001
                    ? QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless)
                    : QStringDecoder(converterName(codepage).constData(), QStringDecoder::Flag::Stateless);
            found = m_decoders.emplace(codepage, std::move(decoder)).first;
        }
        if (found->second.isValid()) return found->second.decode(bytes);
    }
    return text::decodeWindows1252(bytes);
}

} // namespace desktop::richtext
