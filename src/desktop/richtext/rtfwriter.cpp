#include "rtfwriter.h"

#include "codepages.h"
#include "text/codepage.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace desktop::richtext {

namespace {

// A document that loads nothing the HTML names: no file is read and no address asked for.
class InertDocument : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

void appendRtfText(QString& out, QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\':
        case u'{':
        case u'}':
            out += u'\\';
            out += c;
            continue;
        case u'\t':
            out += QLatin1String("\\tab ");
            continue;
        case u'\r':
        case u'\n':
        case 0x2028: // the line separator of a <br>
            out += QLatin1String("\\line ");
            continue;
        case 0x2029:
            out += QLatin1String("\\par ");
            continue;
        case 0x00A0:
            out += QLatin1String("\\~");
            continue;
        case 0xFFFC: // a picture or another object
            continue;
        default:
            break;
        }
        if (u < 0x20 || u == 0x7F) continue;
        if (u < 0x80) {
            out += c;
            continue;
        }
        out += QLatin1String("\\u") + QString::number(u > 32767 ? int(u) - 65536 : int(u));
        const int byte = text::windows1252Byte(c);
        if (byte >= 0x80)
            out += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
        else
            out += u'?';
    }
}

QString rtfText(QStringView text) {
    QString out;
    appendRtfText(out, text);
    return out;
}

bool isSafeLink(const QString& address) {
    for (const char16_t* scheme : {u"http://", u"https://", u"mailto:", u"ftp://"})
        if (address.startsWith(QStringView(scheme), Qt::CaseInsensitive)) return true;
    return false;
}

struct FontEntry {
    QString name;
    const char* family; // \fnil, \froman ...
};

// The font of a CSS family name: the generic names become the fonts that stand for them.
FontEntry fontOf(const QString& family) {
    const QString f = family.trimmed().toLower();
    if (f == u"serif") return {QStringLiteral("Times New Roman"), "\\froman"};
    if (f == u"sans-serif") return {QStringLiteral("Arial"), "\\fswiss"};
    if (f == u"monospace") return {QStringLiteral("Courier New"), "\\fmodern"};
    if (f == u"cursive") return {QStringLiteral("Comic Sans MS"), "\\fscript"};
    if (f == u"fantasy") return {QStringLiteral("Impact"), "\\fdecor"};
    return {family.trimmed(), "\\fnil"};
}

class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument& document) : m_document(document) {
        font(document.defaultFont().family()); // \f0, the font of text that names none
    }

    QString write() {
        QString body;
        bool first = true;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            if (!first) body += QLatin1String("\\par\r\n");
            first = false;
            paragraph(body, block);
        }
        QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
        for (std::size_t i = 0; i < m_fonts.size(); ++i) {
            rtf += QStringLiteral("{\\f%1%2\\fcharset0 ").arg(i).arg(QLatin1String(m_fonts[i].family));
            QString name = m_fonts[i].name;
            name.remove(u';');
            rtf += rtfText(name) + QLatin1String(";}");
        }
        rtf += u'}';
        if (!m_colours.empty()) {
            rtf += QLatin1String("{\\colortbl;");
            for (const QRgb rgb : m_colours)
                rtf += QStringLiteral("\\red%1\\green%2\\blue%3;")
                           .arg(qRed(rgb))
                           .arg(qGreen(rgb))
                           .arg(qBlue(rgb));
            rtf += u'}';
        }
        rtf += QLatin1String("\r\n");
        rtf += body;
        rtf += QLatin1String("}");
        return rtf;
    }

private:
    void paragraph(QString& out, const QTextBlock& block) {
        out += QLatin1String("\\pard");
        const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            out += QLatin1String("\\qc");
        else if (align & Qt::AlignJustify)
            out += QLatin1String("\\qj");
        else if ((align & Qt::AlignRight) || ((align & Qt::AlignTrailing) && !(align & Qt::AlignAbsolute)))
            out += QLatin1String("\\qr");
        out += u' ';
        if (QTextList* list = block.textList()) {
            const QTextListFormat::Style style = list->format().style();
            const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
                                style == QTextListFormat::ListSquare;
            out += bullet ? QStringLiteral("\\bullet") : rtfText(list->itemText(block));
            out += QLatin1String("\\tab ");
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid()) run(out, fragment.charFormat(), fragment.text());
        }
    }

    void run(QString& out, const QTextCharFormat& f, const QString& text) {
        QString words;
        if (f.fontWeight() >= QFont::DemiBold) words += QLatin1String("\\b");
        if (f.fontItalic()) words += QLatin1String("\\i");
        const QTextCharFormat::UnderlineStyle underline = f.underlineStyle();
        if (underline != QTextCharFormat::NoUnderline && underline != QTextCharFormat::SpellCheckUnderline)
            words += QLatin1String("\\ul");
        if (f.fontStrikeOut()) words += QLatin1String("\\strike");
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) words += QLatin1String("\\super");
        if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) words += QLatin1String("\\sub");
        const QString family = familyOf(f);
        if (!family.isEmpty()) words += QStringLiteral("\\f%1").arg(font(family));
        const double points = pointsOf(f);
        if (points > 0)
            words += QStringLiteral("\\fs%1").arg(std::clamp(int(std::lround(points * 2)), 2, 3276));
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            words += QStringLiteral("\\cf%1").arg(colour(f.foreground().color().rgb()));

        QString link = f.isAnchor() ? f.anchorHref() : QString();
        if (!isSafeLink(link)) link.clear();
        if (!link.isEmpty()) {
            link.replace(u'"', QLatin1String("%22"));
            out += QLatin1String("{\\field{\\*\\fldinst{HYPERLINK \"") + rtfText(link) +
                   QLatin1String("\"}}{\\fldrslt");
        }
        if (words.isEmpty() && link.isEmpty()) {
            appendRtfText(out, text);
        } else {
            out += u'{' + words + u' ';
            appendRtfText(out, text);
            out += u'}';
        }
        if (!link.isEmpty()) out += QLatin1String("}}");
    }

    static QString familyOf(const QTextCharFormat& f) {
        if (f.hasProperty(QTextFormat::FontFamilies))
            for (const QString& family : f.fontFamilies().toStringList())
                if (!family.trimmed().isEmpty()) return family;
        return {};
    }

    // The point size, from a point size, a pixel size (at 96 pixels an inch) or a CSS size name.
    static double pointsOf(const QTextCharFormat& f) {
        if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0) return f.fontPointSize();
        if (f.hasProperty(QTextFormat::FontPixelSize) && f.intProperty(QTextFormat::FontPixelSize) > 0)
            return f.intProperty(QTextFormat::FontPixelSize) * 0.75;
        if (f.hasProperty(QTextFormat::FontSizeAdjustment)) {
            // small, medium, large, x-large, xx-large; <h1> is xx-large
            static const double kPoints[] = {7.5, 10, 12, 13.5, 18, 24};
            const int adjustment = std::clamp(f.intProperty(QTextFormat::FontSizeAdjustment), -2, 3);
            if (adjustment != 0) return kPoints[adjustment + 2];
        }
        return 0;
    }

    int font(const QString& family) {
        const FontEntry entry = fontOf(family);
        const auto found = m_fontIndex.constFind(entry.name);
        if (found != m_fontIndex.constEnd()) return *found;
        m_fonts.push_back(entry);
        const int index = int(m_fonts.size()) - 1;
        m_fontIndex.insert(entry.name, index);
        return index;
    }

    int colour(QRgb rgb) {
        rgb &= 0xFFFFFF;
        const auto found = m_colourIndex.constFind(rgb);
        if (found != m_colourIndex.constEnd()) return *found;
        m_colours.push_back(rgb);
        const int index = int(m_colours.size()); // 0 is the automatic colour
        m_colourIndex.insert(rgb, index);
        return index;
    }

    const QTextDocument& m_document;
    std::vector<FontEntry> m_fonts;
    QHash<QString, int> m_fontIndex;
    std::vector<QRgb> m_colours;
    QHash<QRgb, int> m_colourIndex;
};

bool isElement(QStringView name, std::initializer_list<const char16_t*> names) {
    for (const char16_t* n : names)
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// One tag or comment of an HTML text, read from its "<".
struct HtmlTag {
    bool comment = false;
    bool closing = false;     // "</name"
    bool selfClosing = false; // ends in "/>"
    QStringView name;         // empty for a comment or a "<" that starts no tag
    qsizetype end = 0;        // just after its ">" (or "-->"), or the text's end where that is missing
};

HtmlTag readTag(QStringView html, qsizetype at) {
    const qsizetype n = html.size();
    HtmlTag tag;
    if (html.sliced(at).startsWith(u"<!--")) {
        const qsizetype close = html.indexOf(u"-->", at + 4);
        tag.comment = true;
        tag.end = close < 0 ? n : close + 3;
        return tag;
    }
    qsizetype j = at + 1;
    tag.closing = j < n && html[j] == u'/';
    if (tag.closing) ++j;
    const qsizetype nameStart = j;
    while (j < n && (html[j].isLetterOrNumber() || html[j] == u'-'))
        ++j;
    tag.name = html.sliced(nameStart, j - nameStart);
    QChar quote;
    while (j < n && (!quote.isNull() || html[j] != u'>')) {
        if (!quote.isNull()) {
            if (html[j] == quote) quote = QChar();
        } else if (html[j] == u'"' || html[j] == u'\'') {
            quote = html[j];
        }
        ++j;
    }
    tag.selfClosing = j < n && j > at + 1 && html[j - 1] == u'/';
    tag.end = j < n ? j + 1 : n;
    return tag;
}

// Where the end tag of `name` starts at or after `from`, in any case; -1 where there is none. The
// content of a script, a style sheet or a title is text up to there, not tags.
qsizetype endTagAt(QStringView html, QStringView name, qsizetype from) {
    return html.indexOf(QString(QStringLiteral("</")).append(name), from, Qt::CaseInsensitive);
}

// Qt's HTML reader takes time that grows with the square of how deep the elements nest: 100,000
// nested <b> take minutes. No page nests anywhere near this deep; a text from the clipboard (any
// program can put anything there) may, so the tags of the elements below this depth are left out:
// their text stays, their own formatting goes.
constexpr int kMaxHtmlNesting = 256;

// Elements without content, and elements that the next one of their kind (or their parent's end)
// closes: they do not nest.
bool nestsNot(QStringView name) {
    return isElement(name,
                     {u"area",  u"base",  u"br",       u"col",     u"embed", u"hr",     u"img",      u"input",
                      u"link",  u"meta",  u"param",    u"source",  u"track", u"wbr",    u"p",        u"li",
                      u"dt",    u"dd",    u"tr",       u"td",      u"th",    u"option", u"optgroup", u"thead",
                      u"tbody", u"tfoot", u"colgroup", u"caption", u"html",  u"head",   u"body"});
}

// `html` without the tags of elements nested deeper than `maxDepth`; no value when there are none.
// Reads the text once.
std::optional<QString> withNestingLimited(const QString& html, int maxDepth) {
    const qsizetype n = html.size();
    QString out;
    bool dropped = false;
    int depth = 0;
    qsizetype copied = 0; // html up to here is in `out` or left out
    const auto skip = [&](qsizetype from, qsizetype to) {
        if (!dropped) out.reserve(n);
        out += QStringView(html).sliced(copied, from - copied);
        copied = to;
        dropped = true;
    };
    qsizetype i = 0;
    while (i < n) {
        i = html.indexOf(u'<', i);
        if (i < 0) break;
        const HtmlTag tag = readTag(html, i);
        if (tag.comment || tag.name.isEmpty() || nestsNot(tag.name) || (tag.selfClosing && !tag.closing)) {
            i = tag.end;
        } else if (tag.closing) {
            if (depth > maxDepth) skip(i, tag.end);
            if (depth > 0) --depth;
            i = tag.end;
        } else {
            if (++depth > maxDepth) skip(i, tag.end);
            i = tag.end;
            if (isElement(tag.name, {u"script", u"style", u"title", u"textarea", u"xmp"})) {
                const qsizetype end = endTagAt(html, tag.name, i);
                i = end < 0 ? n : end;
            }
        }
    }
    if (!dropped) return std::nullopt;
    out += QStringView(html).sliced(copied);
    return out;
}

} // namespace

QString rtfOfHtml(const QString& html) {
    InertDocument document;
    const std::optional<QString> limited = withNestingLimited(html, kMaxHtmlNesting);
    document.setHtml(limited ? *limited : html);
    return rtfOfDocument(document);
}

QString rtfOfDocument(const QTextDocument& document) {
    return RtfWriter(document).write();
}

bool htmlShowsText(QStringView html) {
    const qsizetype n = html.size();
    qsizetype i = 0;
    bool headUnclosed = false; // a <head> without </head>: its content is read as any other
    while (i < n) {
        const QChar c = html[i];
        if (c == u'<') {
            const HtmlTag tag = readTag(html, i);
            i = tag.end;
            if (tag.comment) continue; // an unclosed one hides the rest
            const bool head = isElement(tag.name, {u"head"});
            if (!tag.closing &&
                (head ? !headUnclosed : isElement(tag.name, {u"script", u"style", u"title", u"template"}))) {
                const qsizetype end = endTagAt(html, tag.name, i);
                if (end >= 0)
                    i = end;
                else if (head)
                    headUnclosed = true;
                else
                    return false; // a script or style sheet to the end
            }
            continue;
        }
        if (c == u'&') {
            bool blank = false;
            for (const char16_t* space :
                 {u"&nbsp;", u"&#160;", u"&#xa0;", u"&ensp;", u"&emsp;", u"&thinsp;"}) {
                if (html.sliced(i).startsWith(QStringView(space), Qt::CaseInsensitive)) {
                    i += QStringView(space).size();
                    blank = true;
                    break;
                }
            }
            if (blank) continue;
            return true;
        }
        if (!c.isSpace() && c != QChar(0xFEFF) && c != QChar(0x200B)) return true;
        ++i;
    }
    return false;
}

} // namespace desktop::richtext
