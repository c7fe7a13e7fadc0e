#include "richtext.h"

#include "charcodes.h"

#include <vector>

namespace assign {

namespace {

bool isProtected(QChar c) {
    return c == u'+' || c == u'^' || c == u'%' || c == u'~' || c == u'(' || c == u')';
}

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

// Groups whose text is no part of the document.
bool isDestination(QStringView word) {
    static const char16_t* const kNames[] = {u"fonttbl",
                                             u"colortbl",
                                             u"stylesheet",
                                             u"info",
                                             u"pict",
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
                                             u"xe",
                                             u"tc",
                                             u"private"};
    for (const char16_t* name : kNames)
        if (word == QStringView(name)) return true;
    return false;
}

// Characters that control words stand for.
QString wordText(QStringView word) {
    struct Entry {
        const char16_t* word;
        const char16_t* text;
    };
    static const Entry kWords[] = {
        {u"par", u"\r\n"},         {u"line", u"\r\n"},        {u"sect", u"\r\n"},
        {u"page", u"\r\n"},        {u"row", u"\r\n"},         {u"tab", u"\t"},
        {u"cell", u"\t"},          {u"emdash", u"\u2014"},    {u"endash", u"\u2013"},
        {u"bullet", u"\u2022"},    {u"lquote", u"\u2018"},    {u"rquote", u"\u2019"},
        {u"ldblquote", u"\u201C"}, {u"rdblquote", u"\u201D"}, {u"emspace", u"\u2003"},
        {u"enspace", u"\u2002"},   {u"qmspace", u"\u2005"}};
    for (const Entry& e : kWords)
        if (word == QStringView(e.word)) return QString::fromUtf16(e.text);
    return {};
}

struct Group {
    bool skip = false;
    int substitutes = 1; // \ucN: characters that stand in for each \uN
};

class RtfReader {
public:
    explicit RtfReader(QStringView rtf) : m_rtf(rtf) {}

    QString read() {
        m_groups.push_back(Group{});
        while (m_i < m_rtf.size()) {
            const QChar c = m_rtf[m_i];
            if (c == u'{') {
                m_groups.push_back(m_groups.back());
                ++m_i;
                m_atGroupStart = true;
                if (m_rtf.sliced(m_i).startsWith(u"\\*")) m_groups.back().skip = true;
                continue;
            }
            if (c == u'}') {
                if (m_groups.size() > 1) m_groups.pop_back();
                ++m_i;
                m_pendingSubstitutes = 0;
                m_atGroupStart = false;
                continue;
            }
            if (c == u'\\') {
                controlSequence();
                continue;
            }
            ++m_i;
            m_atGroupStart = false;
            if (c == u'\r' || c == u'\n') continue; // line breaks of the file are no text
            put(QString(c));
        }
        return m_out;
    }

private:
    void put(const QString& text) {
        if (m_pendingSubstitutes > 0) {
            --m_pendingSubstitutes;
            return;
        }
        if (!m_groups.back().skip) m_out += text;
    }

    void controlSequence() {
        ++m_i; // the backslash
        if (m_i >= m_rtf.size()) return;
        const QChar d = m_rtf[m_i];
        if (isLetter(d)) {
            const qsizetype start = m_i;
            while (m_i < m_rtf.size() && isLetter(m_rtf[m_i]))
                ++m_i;
            const QStringView word = m_rtf.sliced(start, m_i - start);
            bool hasParameter = false;
            int parameter = 0;
            bool negative = false;
            if (m_i < m_rtf.size() && m_rtf[m_i] == u'-') {
                negative = true;
                ++m_i;
            }
            while (m_i < m_rtf.size() && isDigit(m_rtf[m_i])) {
                hasParameter = true;
                if (parameter < 100000000) parameter = parameter * 10 + (m_rtf[m_i].unicode() - u'0');
                ++m_i;
            }
            if (negative) parameter = -parameter;
            if (m_i < m_rtf.size() && m_rtf[m_i] == u' ') ++m_i; // the delimiting blank
            controlWord(word, hasParameter ? parameter : 0, hasParameter);
            return;
        }
        m_atGroupStart = false;
        ++m_i;
        switch (d.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            put(QString(d));
            break;
        case u'~':
            put(QStringLiteral("\u00A0"));
            break;
        case u'_':
            put(QStringLiteral("\u2011"));
            break;
        case u'\r':
        case u'\n':
            put(QStringLiteral("\r\n"));
            break;
        case u'\'': {
            const int high = m_i < m_rtf.size() ? hexValue(m_rtf[m_i]) : -1;
            const int low = m_i + 1 < m_rtf.size() ? hexValue(m_rtf[m_i + 1]) : -1;
            if (high < 0 || low < 0) break;
            m_i += 2;
            put(QString(charOfCode(high * 16 + low)));
            break;
        }
        default: // "\-" optional hyphen, "\:" and the like: nothing to show
            break;
        }
    }

    void controlWord(QStringView word, int parameter, bool hasParameter) {
        const bool groupStart = m_atGroupStart;
        m_atGroupStart = false;
        if (groupStart && isDestination(word)) {
            m_groups.back().skip = true;
            return;
        }
        if (word == u"u" && hasParameter) {
            const int code = parameter < 0 ? parameter + 65536 : parameter;
            put(QString(QChar(static_cast<char16_t>(code & 0xFFFF))));
            m_pendingSubstitutes = m_groups.back().substitutes;
            return;
        }
        if (word == u"uc") {
            m_groups.back().substitutes = hasParameter && parameter >= 0 ? parameter : 1;
            return;
        }
        if (word == u"bin" && hasParameter && parameter > 0) {
            m_i = std::min(m_rtf.size(), m_i + parameter);
            return;
        }
        const QString text = wordText(word);
        if (!text.isEmpty()) put(text);
    }

    QStringView m_rtf;
    qsizetype m_i = 0;
    std::vector<Group> m_groups;
    bool m_atGroupStart = false;
    int m_pendingSubstitutes = 0;
    QString m_out;
};

} // namespace

QString unprotectKeyString(QStringView text) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'{' && i + 2 < text.size() && isProtected(text[i + 1]) && text[i + 2] == u'}') {
            out += text[i + 1];
            i += 3;
            continue;
        }
        out += text[i++];
    }
    return out;
}

QString plainTextOfRtf(QStringView rtf) {
    qsizetype start = 0;
    while (start < rtf.size() && rtf[start].isSpace())
        ++start;
    if (!rtf.sliced(start).startsWith(u"{\\rtf")) return rtf.toString();
    return RtfReader(rtf).read();
}

} // namespace assign
