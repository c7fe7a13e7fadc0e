#include "rtfreader.h"

#include "codepages.h"

#include <algorithm>
#include <map>
#include <vector>

namespace desktop::richtext {

namespace {

// Groups nested this deep or deeper are left out; the state of a group is a few dozen bytes.
constexpr std::size_t kMaxDepth = 200;
constexpr qsizetype kMaxFontName = 256;
constexpr qsizetype kMaxFieldInstruction = 4096;
constexpr int kMaxParameter = 1'000'000'000;

bool isLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c) {
    if (isDigit(c)) return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

bool isOneOf(QStringView word, std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names)
        if (word == QStringView(name)) return true;
    return false;
}

// Groups whose text is no part of the document.
bool isSkippedDestination(QStringView word) {
    return isOneOf(word, {u"stylesheet",
                          u"info",
                          u"pict",
                          u"nonshppict",
                          u"shp",
                          u"object",
                          u"header",
                          u"headerl",
                          u"headerr",
                          u"headerf",
                          u"footer",
                          u"footerl",
                          u"footerr",
                          u"footerf",
                          u"footnote",
                          u"ftnsep",
                          u"ftnsepc",
                          u"aftnsep",
                          u"aftnsepc",
                          u"annotation",
                          u"atnid",
                          u"atnauthor",
                          u"listtable",
                          u"listoverridetable",
                          u"rsidtbl",
                          u"generator",
                          u"xmlnstbl",
                          u"themedata",
                          u"colorschememapping",
                          u"latentstyles",
                          u"datastore",
                          u"filetbl",
                          u"revtbl",
                          u"pgdsctbl",
                          u"pn",
                          u"pntxta",
                          u"pntxtb",
                          u"xe",
                          u"tc",
                          u"private",
                          u"bkmkstart",
                          u"bkmkend",
                          u"template",
                          u"userprops"});
}

// Characters that control words stand for.
QStringView symbolText(QStringView word) {
    struct Entry {
        const char16_t* word;
        const char16_t* text;
    };
    static const Entry kWords[] = {
        {u"emdash", u"\u2014"},    {u"endash", u"\u2013"},  {u"bullet", u"\u2022"},
        {u"lquote", u"\u2018"},    {u"rquote", u"\u2019"},  {u"ldblquote", u"\u201C"},
        {u"rdblquote", u"\u201D"}, {u"emspace", u"\u2003"}, {u"enspace", u"\u2002"},
        {u"qmspace", u"\u2005"},   {u"zwj", u"\u200D"},     {u"zwnj", u"\u200C"},
        {u"ltrmark", u"\u200E"},   {u"rtlmark", u"\u200F"}};
    for (const Entry& e : kWords)
        if (word == QStringView(e.word)) return QStringView(e.text);
    return {};
}

void appendEscaped(QString& html, QStringView text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            html += QLatin1String("&amp;");
            break;
        case u'<':
            html += QLatin1String("&lt;");
            break;
        case u'>':
            html += QLatin1String("&gt;");
            break;
        case u'"':
            html += QLatin1String("&quot;");
            break;
        default:
            html += c;
        }
    }
}

QString escaped(QStringView text) {
    QString html;
    appendEscaped(html, text);
    return html;
}

QString colourName(int rgb) {
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

// The address of a field instruction HYPERLINK "address" [switches]; empty for other fields and for
// addresses of other kinds than web and mail (a pasted "javascript:" or "file:" link does harm).
QString linkOfField(QStringView instruction) {
    QStringView rest = instruction.trimmed();
    if (!rest.startsWith(u"HYPERLINK", Qt::CaseInsensitive)) return {};
    rest = rest.sliced(9);
    QString address;
    qsizetype i = 0;
    bool argumentOfSwitch = false;
    while (i < rest.size()) {
        if (rest[i].isSpace()) {
            ++i;
            continue;
        }
        QString token;
        bool isSwitch = false;
        if (rest[i] == u'"') {
            const qsizetype end = rest.indexOf(u'"', i + 1);
            token = rest.sliced(i + 1, (end < 0 ? rest.size() : end) - i - 1).toString();
            i = end < 0 ? rest.size() : end + 1;
        } else {
            const qsizetype start = i;
            while (i < rest.size() && !rest[i].isSpace())
                ++i;
            token = rest.sliced(start, i - start).toString();
            isSwitch = token.startsWith(u'\\');
        }
        if (isSwitch) {
            // \o "tip" and \t "frame" take an argument; \l "bookmark" is a place in the document.
            argumentOfSwitch = token == u"\\o" || token == u"\\t" || token == u"\\l";
            continue;
        }
        if (!argumentOfSwitch && address.isEmpty()) address = token;
        argumentOfSwitch = false;
    }
    for (const char16_t* scheme : {u"http://", u"https://", u"mailto:", u"ftp://"})
        if (address.startsWith(QStringView(scheme), Qt::CaseInsensitive)) return address;
    return {};
}

enum class Destination { Text, Skip, FontTable, ColourTable, FieldInstruction };
enum class Align { Left, Centre, Right, Justify };
enum class Vertical { Normal, Super, Sub };

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    Vertical vertical = Vertical::Normal;
    int font = -1;       // font number; -1: the document's default font
    int halfPoints = 0;  // font size; 0: not given
    int colour = -1;     // index in the colour table; -1: automatic
    int background = -1; // the same
    int link = -1;       // index of the link's address; -1: none
    bool operator==(const CharFormat&) const = default;
};

struct GroupState {
    CharFormat chars;
    Align align = Align::Left;
    Destination destination = Destination::Text;
    int substitutes = 1; // \ucN: the characters that stand in for each \uN
};

struct Font {
    QString name;
    QString generic;   // the CSS family of \froman, \fswiss ...
    int codepage = -1; // -1: the document's
};

class RtfReader {
public:
    explicit RtfReader(QStringView rtf) : m_rtf(rtf) {}

    RtfRendering read() {
        m_groups.push_back(GroupState{});
        while (m_i < m_rtf.size()) {
            const QChar c = m_rtf[m_i++];
            if (c == u'{')
                openGroup();
            else if (c == u'}')
                closeGroup();
            else if (c == u'\\')
                controlSequence();
            else
                character(c);
        }
        flushBytes();
        closeRun();
        // The text behind the last paragraph mark is the last paragraph, written empty too, so that
        // the mark's line break stays as in the plain text.
        if (!m_paragraphEmpty || m_paragraphCount > 0) writeParagraph();
        RtfRendering result;
        result.plainText = m_plain;
        if (!m_body.isEmpty())
            result.html = QStringLiteral("<html><head><meta http-equiv=\"content-type\" content=\"text/html; "
                                         "charset=utf-8\"></head><body><!--StartFragment-->") +
                          m_body + QStringLiteral("<!--EndFragment--></body></html>");
        return result;
    }

private:
    GroupState& state() { return m_groups.back(); }

    // ------------------------------------------------------------------ tokens

    void openGroup() {
        flushBytes();
        m_skipCount = 0;
        m_groupStart = false;
        m_starred = false;
        if (m_overflow > 0 || m_groups.size() > kMaxDepth) {
            ++m_overflow;
            return;
        }
        GroupState inner = m_groups.back();
        if (m_groups.size() == kMaxDepth) inner.destination = Destination::Skip;
        m_groups.push_back(inner);
        m_groupStart = true;
    }

    void closeGroup() {
        flushBytes();
        m_skipCount = 0;
        m_groupStart = false;
        m_starred = false;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_groups.size() <= 1) return; // a "}" too many
        if (state().destination == Destination::FontTable) commitFont();
        if (state().destination == Destination::ColourTable && m_colourGiven) commitColour();
        m_groups.pop_back();
    }

    void character(QChar c) {
        if (c == u'\r' || c == u'\n') return; // the line breaks of the file are no text
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        if (m_expectTrail && c.unicode() < 0x80) { // the second byte of a two-byte character
            appendByte(static_cast<unsigned char>(c.unicode()));
            return;
        }
        flushBytes();
        m_groupStart = false;
        if (c == u'\t') {
            tab();
            return;
        }
        if (c.unicode() < 0x20) return;
        if (c == u';' && state().destination == Destination::FontTable) {
            commitFont();
            return;
        }
        if (c == u';' && state().destination == Destination::ColourTable) {
            commitColour();
            return;
        }
        put(QStringView(&c, 1));
    }

    void controlSequence() {
        if (m_i >= m_rtf.size()) return;
        const QChar d = m_rtf[m_i];
        if (isLetter(d)) {
            const qsizetype start = m_i;
            while (m_i < m_rtf.size() && isLetter(m_rtf[m_i]))
                ++m_i;
            const QStringView word = m_rtf.sliced(start, m_i - start);
            bool negative = false;
            if (m_i + 1 < m_rtf.size() && m_rtf[m_i] == u'-' && isDigit(m_rtf[m_i + 1])) {
                negative = true;
                ++m_i;
            }
            bool hasParameter = false;
            int parameter = 0;
            while (m_i < m_rtf.size() && isDigit(m_rtf[m_i])) {
                hasParameter = true;
                if (parameter < kMaxParameter / 10)
                    parameter = parameter * 10 + (m_rtf[m_i].unicode() - u'0');
                ++m_i;
            }
            if (negative) parameter = -parameter;
            if (m_i < m_rtf.size() && m_rtf[m_i] == u' ') ++m_i; // the delimiting blank
            controlWord(word, parameter, hasParameter);
            return;
        }
        ++m_i;
        if (d == u'\'') {
            const int high = m_i < m_rtf.size() ? hexValue(m_rtf[m_i]) : -1;
            if (high < 0) return;
            ++m_i;
            const int low = m_i < m_rtf.size() ? hexValue(m_rtf[m_i]) : -1;
            if (low < 0) return; // half a byte: nothing
            ++m_i;
            hexByte(static_cast<unsigned char>(high * 16 + low));
            return;
        }
        if (d == u'\r' || d == u'\n') { // a backslash before a line break of the file: a paragraph
            controlWord(u"par", 0, false);
            return;
        }
        controlSymbol(d);
    }

    void hexByte(unsigned char byte) {
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        m_groupStart = false;
        appendByte(byte);
    }

    void controlSymbol(QChar d) {
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        if (m_expectTrail && (d == u'\\' || d == u'{' || d == u'}')) {
            appendByte(static_cast<unsigned char>(d.unicode()));
            return;
        }
        flushBytes();
        if (d == u'*') {
            if (m_groupStart && !m_starred) {
                m_starred = true;
                m_starredIn = state().destination;
                state().destination = Destination::Skip;
            }
            return; // the group's first control word follows
        }
        m_groupStart = false;
        switch (d.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            put(QStringView(&d, 1));
            break;
        case u'~':
            put(u"\u00A0");
            break;
        case u'_':
            put(u"\u2011");
            break;
        default: // "\-" optional hyphen, "\|", "\:" and the like: nothing to show
            break;
        }
    }

    void controlWord(QStringView word, int parameter, bool hasParameter) {
        if (m_skipCount > 0) { // a control word stands in for one character as well
            --m_skipCount;
            return;
        }
        flushBytes();
        if (word == u"bin") { // binary data follows, in any destination
            if (hasParameter && parameter > 0) m_i = std::min(m_rtf.size(), m_i + parameter);
            m_groupStart = false;
            return;
        }
        const bool groupStart = m_groupStart;
        const bool starred = m_starred;
        m_groupStart = false;
        m_starred = false;
        GroupState& s = state();
        if (groupStart && (starred ? m_starredIn : s.destination) == Destination::Text &&
            startDestination(word))
            return;
        switch (s.destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            fontTableWord(word, parameter, hasParameter);
            return;
        case Destination::ColourTable:
            if (word == u"red") m_colour = (m_colour & 0x00FFFF) | (std::clamp(parameter, 0, 255) << 16);
            if (word == u"green") m_colour = (m_colour & 0xFF00FF) | (std::clamp(parameter, 0, 255) << 8);
            if (word == u"blue") m_colour = (m_colour & 0xFFFF00) | std::clamp(parameter, 0, 255);
            m_colourGiven = m_colourGiven || isOneOf(word, {u"red", u"green", u"blue"});
            return;
        case Destination::Text:
        case Destination::FieldInstruction:
            break;
        }
        if (word == u"u") {
            if (!hasParameter) return;
            const int code = parameter < 0 ? parameter + 65536 : parameter;
            const QChar c(static_cast<char16_t>(code & 0xFFFF));
            put(QStringView(&c, 1));
            m_skipCount = s.substitutes;
            return;
        }
        if (word == u"uc") {
            s.substitutes = hasParameter && parameter >= 0 ? parameter : 1;
            return;
        }
        if (s.destination != Destination::Text) return;
        textWord(word, parameter, hasParameter);
    }

    // The first control word of a group that makes the group a destination. True when it did.
    bool startDestination(QStringView word) {
        GroupState& s = state();
        if (word == u"fonttbl") {
            s.destination = Destination::FontTable;
            m_fontNumber = -1;
            m_font = Font{};
        } else if (word == u"colortbl") {
            s.destination = Destination::ColourTable;
            m_colour = 0;
            m_colourGiven = false;
        } else if (word == u"fldinst") {
            s.destination = Destination::FieldInstruction;
            m_fieldInstruction.clear();
        } else if (word == u"fldrslt") {
            s.destination = Destination::Text;
            const QString address = linkOfField(m_fieldInstruction);
            m_fieldInstruction.clear();
            if (!address.isEmpty()) {
                m_links.push_back(address);
                s.chars.link = int(m_links.size()) - 1;
            }
        } else if (isSkippedDestination(word)) {
            s.destination = Destination::Skip;
        } else {
            return false;
        }
        return true;
    }

    void fontTableWord(QStringView word, int parameter, bool hasParameter) {
        if (word == u"f") {
            commitFont();
            m_fontNumber = hasParameter ? parameter : -1;
        } else if (word == u"fcharset") {
            m_font.codepage = codepageOfCharset(parameter, -1);
        } else if (word == u"cpg" && parameter > 0) {
            m_font.codepage = parameter;
        } else if (word == u"froman") {
            m_font.generic = QStringLiteral("serif");
        } else if (word == u"fswiss") {
            m_font.generic = QStringLiteral("sans-serif");
        } else if (word == u"fmodern") {
            m_font.generic = QStringLiteral("monospace");
        } else if (word == u"fscript") {
            m_font.generic = QStringLiteral("cursive");
        } else if (word == u"fdecor") {
            m_font.generic = QStringLiteral("fantasy");
        } else if (word == u"u" && hasParameter) {
            const int code = parameter < 0 ? parameter + 65536 : parameter;
            const QChar c(static_cast<char16_t>(code & 0xFFFF));
            put(QStringView(&c, 1));
            m_skipCount = state().substitutes;
        } else if (word == u"uc") {
            state().substitutes = hasParameter && parameter >= 0 ? parameter : 1;
        }
    }

    void textWord(QStringView word, int parameter, bool hasParameter) {
        GroupState& s = state();
        CharFormat& f = s.chars;
        const bool on = !hasParameter || parameter != 0;
        if (word == u"par" || word == u"sect" || word == u"page" || word == u"row" || word == u"nestrow") {
            endParagraph();
        } else if (word == u"line") {
            lineBreak();
        } else if (word == u"tab" || word == u"cell" || word == u"nestcell") {
            tab();
        } else if (word == u"b") {
            f.bold = on;
        } else if (word == u"i") {
            f.italic = on;
        } else if (word == u"strike" || word == u"striked") {
            f.strike = on;
        } else if (word == u"ulnone") {
            f.underline = false;
        } else if (word.startsWith(u"ul") && word != u"ulc") { // \ul, \uldb, \ulwave ...
            f.underline = on;
        } else if (word == u"super") {
            f.vertical = Vertical::Super;
        } else if (word == u"sub") {
            f.vertical = Vertical::Sub;
        } else if (word == u"nosupersub") {
            f.vertical = Vertical::Normal;
        } else if (word == u"up") {
            f.vertical = on ? Vertical::Super : Vertical::Normal;
        } else if (word == u"dn") {
            f.vertical = on ? Vertical::Sub : Vertical::Normal;
        } else if (word == u"fs") {
            f.halfPoints = hasParameter && parameter > 0 ? std::min(parameter, 3276) : 0;
        } else if (word == u"f") {
            if (hasParameter) f.font = parameter;
        } else if (word == u"cf") {
            f.colour = hasParameter ? parameter : -1;
        } else if (word == u"highlight" || word == u"cb" || word == u"chcbpat") {
            f.background = hasParameter && parameter > 0 ? parameter : -1;
        } else if (word == u"plain") {
            const int link = f.link;
            f = CharFormat{};
            f.link = link;
        } else if (word == u"pard") {
            s.align = Align::Left;
        } else if (word == u"ql") {
            s.align = Align::Left;
        } else if (word == u"qc") {
            s.align = Align::Centre;
        } else if (word == u"qr") {
            s.align = Align::Right;
        } else if (word == u"qj" || word == u"qd") {
            s.align = Align::Justify;
        } else if (word == u"deff") {
            m_defaultFont = parameter;
        } else if (word == u"ansicpg") {
            if (parameter > 0) m_codepage = parameter;
        } else if (word == u"ansi") {
            m_codepage = 1252;
        } else if (word == u"mac") {
            m_codepage = 10000;
        } else if (word == u"pc") {
            m_codepage = 437;
        } else if (word == u"pca") {
            m_codepage = 850;
        } else {
            const QStringView text = symbolText(word);
            if (!text.isEmpty()) put(text);
        }
    }

    // ------------------------------------------------------------------ tables

    void commitFont() {
        const QString name = m_font.name.trimmed();
        if (m_fontNumber >= 0 && !name.isEmpty())
            m_fonts[m_fontNumber] = Font{name, m_font.generic, m_font.codepage};
        m_font = Font{};
        m_fontNumber = -1;
        m_runTags.clear();
    }

    void commitColour() {
        m_colours.push_back(m_colourGiven ? m_colour : -1);
        m_colour = 0;
        m_colourGiven = false;
        m_runTags.clear();
    }

    int colourAt(int index) const {
        return index >= 0 && std::size_t(index) < m_colours.size() ? m_colours[std::size_t(index)] : -1;
    }

    // ------------------------------------------------------------------ text

    int codepage() {
        if (state().destination == Destination::FontTable)
            return m_font.codepage >= 0 ? m_font.codepage : m_codepage;
        const int number = state().chars.font >= 0 ? state().chars.font : m_defaultFont;
        const auto font = m_fonts.find(number);
        return font != m_fonts.end() && font->second.codepage >= 0 ? font->second.codepage : m_codepage;
    }

    void appendByte(unsigned char byte) {
        const Destination d = state().destination;
        if (d == Destination::Skip || d == Destination::ColourTable) return;
        const int page = codepage();
        if (!m_bytes.isEmpty() && page != m_bytesCodepage) flushBytes();
        m_bytesCodepage = page;
        m_bytes += char(byte);
        m_expectTrail = !m_expectTrail && isLeadByte(page, byte);
    }

    void flushBytes() {
        if (m_bytes.isEmpty()) return;
        const QString text = m_decoder.decode(m_bytesCodepage, m_bytes);
        m_bytes.clear();
        m_expectTrail = false;
        put(text);
    }

    void put(QStringView text) {
        switch (state().destination) {
        case Destination::Text:
            m_plain += text;
            openRun();
            appendEscaped(m_paragraph, text);
            m_paragraphEmpty = false;
            m_paragraphAlign = state().align;
            break;
        case Destination::FontTable:
            if (m_font.name.size() < kMaxFontName) m_font.name += text;
            break;
        case Destination::FieldInstruction:
            if (m_fieldInstruction.size() < kMaxFieldInstruction) m_fieldInstruction += text;
            break;
        case Destination::Skip:
        case Destination::ColourTable:
            break;
        }
    }

    void tab() { put(u"\t"); }

    void lineBreak() {
        if (state().destination != Destination::Text) return;
        m_plain += QLatin1String("\r\n");
        m_paragraph += QLatin1String("<br>");
        m_paragraphEmpty = false;
        m_paragraphAlign = state().align;
    }

    void endParagraph() {
        if (state().destination != Destination::Text) return;
        m_plain += QLatin1String("\r\n");
        closeRun();
        m_paragraphAlign = state().align;
        writeParagraph();
    }

    void writeParagraph() {
        m_body += QLatin1String("<p style=\"");
        if (m_paragraphEmpty) m_body += QLatin1String("-qt-paragraph-type:empty;");
        m_body += QLatin1String("margin:0;white-space:pre-wrap");
        switch (m_paragraphAlign) {
        case Align::Left:
            break;
        case Align::Centre:
            m_body += QLatin1String(";text-align:center");
            break;
        case Align::Right:
            m_body += QLatin1String(";text-align:right");
            break;
        case Align::Justify:
            m_body += QLatin1String(";text-align:justify");
            break;
        }
        m_body += QLatin1String("\">");
        m_body += m_paragraphEmpty ? QStringLiteral("<br>") : m_paragraph;
        m_body += QLatin1String("</p>");
        m_paragraph.clear();
        m_paragraphEmpty = true;
        m_paragraphAlign = Align::Left;
        ++m_paragraphCount;
    }

    // Opens the HTML of a run of text in the current format, closing the last run when its format
    // differs.
    void openRun() {
        CharFormat f = state().chars;
        if (f.font < 0) f.font = m_defaultFont;
        if (m_runOpen && f == m_run) return;
        closeRun();
        m_run = f;
        m_runOpen = true;
        const RunTags& tags = runTags(f);
        m_paragraph += tags.open;
        m_runClose = tags.close;
    }

    struct RunTags {
        CharFormat format;
        QString open;
        QString close;
    };

    // The tags around a run of text in that format. A document uses few formats again and again:
    // the last ones are kept.
    const RunTags& runTags(const CharFormat& f) {
        for (const RunTags& tags : m_runTags)
            if (tags.format == f) return tags;
        if (m_runTags.size() >= 32) m_runTags.clear();
        RunTags& tags = m_runTags.emplace_back();
        tags.format = f;
        QString style;
        const auto font = m_fonts.find(f.font);
        if (font != m_fonts.end()) {
            QString name;
            for (const QChar c : font->second.name)
                if (!QStringView(u"'\"<>&;\\{}").contains(c)) name += c;
            style += QLatin1String("font-family:'") + name + QLatin1Char('\'');
            if (!font->second.generic.isEmpty()) style += QLatin1Char(',') + font->second.generic;
            style += QLatin1Char(';');
        }
        if (f.halfPoints > 0) {
            style += QLatin1String("font-size:") + QString::number(f.halfPoints / 2);
            if (f.halfPoints % 2) style += QLatin1String(".5");
            style += QLatin1String("pt;");
        }
        if (const int rgb = colourAt(f.colour); rgb >= 0)
            style += QLatin1String("color:") + colourName(rgb) + u';';
        if (const int rgb = colourAt(f.background); rgb >= 0)
            style += QLatin1String("background-color:") + colourName(rgb) + u';';

        const auto tag = [&](QLatin1String open, QLatin1String end) {
            tags.open += open;
            tags.close.prepend(end);
        };
        if (f.link >= 0) {
            tags.open +=
                QLatin1String("<a href=\"") + escaped(m_links[std::size_t(f.link)]) + QLatin1String("\">");
            tags.close.prepend(QLatin1String("</a>"));
        }
        if (!style.isEmpty()) {
            style.chop(1);
            tags.open += QLatin1String("<span style=\"") + escaped(style) + QLatin1String("\">");
            tags.close.prepend(QLatin1String("</span>"));
        }
        if (f.bold) tag(QLatin1String("<b>"), QLatin1String("</b>"));
        if (f.italic) tag(QLatin1String("<i>"), QLatin1String("</i>"));
        if (f.underline) tag(QLatin1String("<u>"), QLatin1String("</u>"));
        if (f.strike) tag(QLatin1String("<s>"), QLatin1String("</s>"));
        if (f.vertical == Vertical::Super) tag(QLatin1String("<sup>"), QLatin1String("</sup>"));
        if (f.vertical == Vertical::Sub) tag(QLatin1String("<sub>"), QLatin1String("</sub>"));
        return tags;
    }

    void closeRun() {
        if (!m_runOpen) return;
        m_paragraph += m_runClose;
        m_runOpen = false;
    }

    QStringView m_rtf;
    qsizetype m_i = 0;

    std::vector<GroupState> m_groups;
    std::size_t m_overflow = 0; // groups opened beyond kMaxDepth and not closed yet
    bool m_groupStart = false;  // nothing read yet in the group just opened
    bool m_starred = false;     // the group just opened began with "\*"
    Destination m_starredIn = Destination::Text;
    int m_skipCount = 0; // substitutes of a \uN still to skip

    int m_codepage = 1252;
    int m_defaultFont = -1;
    std::map<int, Font> m_fonts;
    int m_fontNumber = -1;
    Font m_font;                // the entry of the font table being read
    std::vector<int> m_colours; // 0xRRGGBB; -1: automatic
    int m_colour = 0;
    bool m_colourGiven = false;
    QString m_fieldInstruction;
    std::vector<QString> m_links;

    QByteArray m_bytes; // \'hh bytes not decoded yet
    int m_bytesCodepage = 1252;
    bool m_expectTrail = false;
    CodepageDecoder m_decoder;

    QString m_plain;
    QString m_body;      // the paragraphs written
    QString m_paragraph; // the HTML of the current paragraph
    bool m_paragraphEmpty = true;
    Align m_paragraphAlign = Align::Left; // as the paragraph's text was read
    int m_paragraphCount = 0;
    bool m_runOpen = false;
    CharFormat m_run;
    QString m_runClose;
    std::vector<RunTags> m_runTags;
};

RtfRendering renderText(QStringView text) {
    RtfRendering result;
    result.plainText = text.toString();
    if (text.isEmpty()) return result;
    QString body;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = text.sliced(start, end - start);
        body += line.isEmpty() ? QStringLiteral("<p style=\"-qt-paragraph-type:empty;margin:0\"><br></p>")
                               : QStringLiteral("<p style=\"margin:0;white-space:pre-wrap\">") +
                                     escaped(line) + QStringLiteral("</p>");
        if (end >= text.size()) break;
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    result.html = QStringLiteral("<html><head><meta http-equiv=\"content-type\" content=\"text/html; "
                                 "charset=utf-8\"></head><body><!--StartFragment-->") +
                  body + QStringLiteral("<!--EndFragment--></body></html>");
    return result;
}

} // namespace

bool isRtf(QStringView text) {
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return text.sliced(start).startsWith(u"{\\rtf");
}

RtfRendering renderRtf(QStringView rtf) {
    if (!isRtf(rtf)) return renderText(rtf);
    return RtfReader(rtf).read();
}

QString plainTextOfRtf(QStringView rtf) {
    if (!isRtf(rtf)) return rtf.toString();
    return RtfReader(rtf).read().plainText;
}

} // namespace desktop::richtext
