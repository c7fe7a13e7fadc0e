#include "syntax.h"

#include "store/numbers.h"

#include <array>

namespace assign {

namespace {

// The passes of the rewriting write what they make to a sink: Plain keeps the text alone; Traced also
// keeps, for every character, the range of the pass's input it came from, given as the range of the
// assign that input character came from.
struct Plain {
    QString text;
    void reserve(qsizetype n) { text.reserve(n); }
    void add(QChar c, qsizetype, qsizetype) { text += c; }
};

struct Traced {
    const TracedAssign* input = nullptr; // what the pass reads; null: the assign itself
    TracedAssign out;
    void reserve(qsizetype n) {
        out.text.reserve(n);
        out.begin.reserve(static_cast<std::size_t>(n));
        out.end.reserve(static_cast<std::size_t>(n));
    }
    /// `c` made of the input's characters from `from` to `to` (exclusive).
    void add(QChar c, qsizetype from, qsizetype to) {
        out.text += c;
        out.begin.push_back(input ? input->begin[static_cast<std::size_t>(from)] : from);
        out.end.push_back(input ? input->end[static_cast<std::size_t>(to - 1)] : to);
    }
};

QStringView textOf(const Plain& sink) {
    return sink.text;
}
QStringView textOf(const Traced& sink) {
    return sink.out.text;
}

// Every character but LF.
template <class Sink> void dropLineFeeds(QStringView text, Sink& out) {
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] != u'\n') out.add(text[i], i, i + 1);
}

// Drops every run of `prefix` that directly follows a "{". That is what replacing "{" + prefix by
// "{" until none is left comes to: an occurrence can only be re-formed at the "{" just kept.
template <class Sink> void collapseAfterBrace(QStringView view, QStringView prefix, Sink& out) {
    out.reserve(view.size());
    qsizetype i = 0;
    while (i < view.size()) {
        const qsizetype at = i;
        const QChar c = view[i++];
        if (c == u'{') {
            while (view.sliced(i).startsWith(prefix))
                i += prefix.size();
        }
        out.add(c, at, i);
    }
}

struct Replacement {
    QStringView from;
    QStringView to;
};

// One left-to-right pass replacing each occurrence of any `from` by its `to`. Used where no
// replacement can form a new occurrence (the `to` texts share no character with the `from`
// texts' braces), so one pass equals replacing until none is left.
template <std::size_t N, class Sink>
void replaceEach(QStringView view, const std::array<Replacement, N>& table, Sink& out) {
    out.reserve(view.size());
    qsizetype i = 0;
    while (i < view.size()) {
        if (view[i] == u'{') {
            const QStringView rest = view.sliced(i);
            bool replaced = false;
            for (const Replacement& r : table) {
                if (rest.startsWith(r.from)) {
                    for (const QChar c : r.to)
                        out.add(c, i, i + r.from.size());
                    i += r.from.size();
                    replaced = true;
                    break;
                }
            }
            if (replaced) continue;
        }
        out.add(view[i], i, i + 1);
        ++i;
    }
}

bool isProtected(QChar c) {
    return c == u'+' || c == u'^' || c == u'%' || c == u'~' || c == u'(' || c == u')';
}

struct Group1Entry {
    Keyword keyword;
    const char16_t* text;
    int argumentPosition; // 1-based in the command text; 0: no argument
    int registerPosition; // 1-based; 0: none
};

// Tested in this order: a longer keyword stands before a shorter one it contains.
constexpr std::array<Group1Entry, 29> kGroup1{{
    {Keyword::AppOpen, u"APP.OPEN ", 10, 0},
    {Keyword::AppPicToClip, u"APP.PIC.TO.CLIP", 17, 0},
    {Keyword::AppViewPic, u"APP.VIEW.PIC", 14, 0},
    {Keyword::AppViewTxt, u"APP.VIEW.TXT", 14, 0},
    {Keyword::ClipImgLoad, u"CLIP.IMG.LOAD", 15, 0},
    {Keyword::ClipTxtLoad, u"CLIP.TXT.LOAD", 15, 0},
    {Keyword::ClipTxtBefor, u"CLIP.TXT.BEFOR", 16, 0},
    {Keyword::ClipTxtBehnd, u"CLIP.TXT.BEHND", 16, 0},
    {Keyword::ClipTxtRemoveAsc, u"CLIP.TXT.REMOVE.ASC", 21, 0},
    {Keyword::ClipTxtReplaceAsc, u"CLIP.TXT.REPLACE.ASC", 22, 0},
    {Keyword::SendKeyDwn, u"SEND.KEYDWN", 13, 0},
    {Keyword::SendKeyUp, u"SEND.KEYUP", 12, 0},
    {Keyword::SendKey, u"SEND.KEY", 10, 0},
    {Keyword::MeButton, u"ME.BUTTON", 11, 0},
    {Keyword::MeDelay, u"ME.DELAY", 10, 0},
    {Keyword::MeProfSwitch, u"ME.PROF.SWITCH", 16, 0},
    {Keyword::SendAscAsk, u"SEND.ASC.ASK", 0, 0},
    {Keyword::SendAsc, u"SEND.ASC", 10, 0},
    {Keyword::MouseClickLeft, u"MOUSE.CLICK.LEFT", 18, 0},
    {Keyword::MouseClickRght, u"MOUSE.CLICK.RGHT", 18, 0},
    {Keyword::MouseDopplLeft, u"MOUSE.DOPPL.LEFT", 18, 0},
    {Keyword::VarSet, u"VAR.SET", 9, 0},
    {Keyword::VarAdd, u"VAR.ADD", 9, 0},
    {Keyword::VarSub, u"VAR.SUB", 9, 0},
    {Keyword::VarDiv, u"VAR.DIV", 9, 0},
    {Keyword::VarMul, u"VAR.MUL", 9, 0},
    {Keyword::StrSet, u"STR.SET", 11, 9},
    {Keyword::StrCall, u"STR.CALL", 0, 10},
    {Keyword::StrClr, u"STR.CLR", 0, 0},
}};

struct Group2Entry {
    Keyword keyword;
    const char16_t* text;
};

constexpr std::array<Group2Entry, 58> kGroup2{{
    {Keyword::IncClip, u"INC.CLIP"},
    {Keyword::AppNoActivation, u"APP.NOACTIVATION"},
    {Keyword::AppActivationOff, u"APP.ACTIVATION.OFF"},
    {Keyword::AppActivationOn, u"APP.ACTIVATION.ON"},
    {Keyword::AppOpenClip, u"APP.OPEN.CLIP"},
    {Keyword::ClipToUppercase, u"CLIP.TO.UPPERCASE"},
    {Keyword::ClipToLowercase, u"CLIP.TO.LOWERCASE"},
    {Keyword::ClipTxtSend, u"CLIP.TXT.SEND"},
    {Keyword::ClipTxtTrim, u"CLIP.TXT.TRIM"},
    {Keyword::ClipTxtUpcase, u"CLIP.TXT.UPCASE"},
    {Keyword::ClipTxtLowcase, u"CLIP.TXT.LOWCASE"},
    {Keyword::ClipClear, u"CLIP.CLEAR"},
    {Keyword::DatDate, u"DAT.DATE"},
    {Keyword::DatDay, u"DAT.DAY"},
    {Keyword::DatHour, u"DAT.HOUR"},
    {Keyword::DatMinute, u"DAT.MINUTE"},
    {Keyword::DatMonthE, u"DAT.MONTH-E"},
    {Keyword::DatMonthG, u"DAT.MONTH-G"},
    {Keyword::DatMonth, u"DAT.MONTH"},
    {Keyword::DatMonthNo, u"DAT.MONTH-NO"},
    {Keyword::DatSecond, u"DAT.SECOND"},
    {Keyword::DatTime, u"DAT.TIME"},
    {Keyword::DatWdayE, u"DAT.WDAY-E"},
    {Keyword::DatWdayG, u"DAT.WDAY-G"},
    {Keyword::DatYear, u"DAT.YEAR"},
    {Keyword::MeAbout, u"ME.ABOUT"},
    {Keyword::MeBorderOff, u"ME.BORDER.OFF"},
    {Keyword::MeBorderOn, u"ME.BORDER.ON"},
    {Keyword::MeBorderSwitch, u"ME.BORDER.SWITCH"},
    {Keyword::MeClipHistory, u"ME.CLIP.HISTORY"},
    {Keyword::MeFontNormal, u"ME.FONT.NORMAL"},
    {Keyword::MeFontSlct, u"ME.FONT.SLCT"},
    {Keyword::MeFormActivator, u"ME.FORM.ACTIVATOR"},
    {Keyword::MeHide, u"ME.HIDE"},
    {Keyword::MeImageMemory, u"ME.IMAGE.MEMORY"},
    {Keyword::MeKeysEdit, u"ME.KEYS.EDIT"},
    {Keyword::MeMinimize, u"ME.MINIMIZE"},
    {Keyword::MeMouseHide, u"ME.MOUSEHIDE"},
    {Keyword::MePopAll, u"ME.POP.ALL"},
    {Keyword::MePopOption, u"ME.POP.OPTION"},
    {Keyword::MePopProf, u"ME.POP.PROF"},
    {Keyword::MePopRequest, u"ME.POP.REQUEST"},
    {Keyword::MePopState, u"ME.POP.STATE"},
    {Keyword::MePrefs, u"ME.PREFS"},
    {Keyword::MeProfDec, u"ME.PROF.DEC"},
    {Keyword::MeProfInc, u"ME.PROF.INC"},
    {Keyword::MeProfSlct, u"ME.PROF.SLCT"},
    {Keyword::MeProfEdit, u"ME.PROF.EDIT"},
    {Keyword::MeQuit, u"ME.QUIT"},
    {Keyword::MeReadme, u"ME.README"},
    {Keyword::MeStop, u"ME.STOP"},
    {Keyword::MeSurvey, u"ME.SURVEY"},
    {Keyword::SendTextAsk, u"SEND.TEXT.ASK"},
    {Keyword::RichBegin, u"RICH.BEGIN"},
    {Keyword::VarClr, u"VAR.CLR"},
    {Keyword::VarToClip, u"VAR.TO.CLIP"},
    {Keyword::VarFromClip, u"VAR.FROM.CLIP"},
    {Keyword::VarSend, u"VAR.SEND"},
}};

static_assert(kGroup1.size() + kGroup2.size() == static_cast<std::size_t>(kKeywordCount));

const Group1Entry* group1Entry(Keyword keyword) {
    for (const Group1Entry& e : kGroup1)
        if (e.keyword == keyword) return &e;
    return nullptr;
}

} // namespace

namespace {

template <class Sink> void escapeKeyString(QStringView text, Sink& out) {
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isProtected(c)) {
            out.add(u'{', i, i + 1);
            out.add(c, i, i + 1);
            out.add(u'}', i, i + 1);
        } else {
            out.add(c, i, i + 1);
        }
    }
}

/// The rewriting, pass after pass, each into a sink made by `sink` from the pass before.
template <class Sink, class MakeSink> Sink normalise(const QString& text, MakeSink sink) {
    Sink lines = sink(nullptr);
    dropLineFeeds(QStringView(text), lines);
    Sink keys = sink(&lines);
    collapseAfterBrace(textOf(lines), u"KEY.", keys);
    Sink holds = sink(&keys);
    collapseAfterBrace(textOf(keys), u"HOLD.", holds);
    Sink spaces = sink(&holds);
    replaceEach(textOf(holds), std::array<Replacement, 1>{{{u"{SPACE}", u" "}}}, spaces);
    Sink escaped = sink(&spaces);
    escapeKeyString(textOf(spaces), escaped);
    Sink result = sink(&escaped);
    replaceEach(textOf(escaped),
                std::array<Replacement, 3>{{
                    {u"{SHIFT}", u"+"},
                    {u"{CONTROL}", u"^"},
                    {u"{ALT}", u"%"},
                }},
                result);
    return result;
}

} // namespace

QString escapeKeyString(QStringView text) {
    Plain out;
    escapeKeyString(text, out);
    return out.text;
}

QString normaliseAssign(const QString& text) {
    return normalise<Plain>(text, [](const Plain*) { return Plain{}; }).text;
}

TracedAssign normaliseAssignTraced(const QString& text) {
    // Each pass reads the one before, whose trace gives the assign's ranges.
    return normalise<Traced>(text,
                             [](const Traced* before) {
                                 return Traced{before ? &before->out : nullptr, {}};
                             })
        .out;
}

QStringView TracedAssign::origin(const QString& assign, qsizetype from, qsizetype to) const {
    if (from >= to || to > text.size()) return {};
    const qsizetype first = begin[static_cast<std::size_t>(from)];
    const qsizetype last = end[static_cast<std::size_t>(to - 1)];
    return QStringView(assign).sliced(first, last - first);
}

std::optional<Piece> nextPiece(QStringView rest) {
    if (rest.isEmpty()) return std::nullopt;
    const qsizetype open = rest.indexOf(u"{/");
    if (open < 0) return Piece{Piece::Kind::Text, rest, rest.size()};
    if (open > 0) return Piece{Piece::Kind::Text, rest.first(open), open};
    const qsizetype close = rest.indexOf(u'}', 2);
    if (close < 0) return Piece{Piece::Kind::UnclosedCommand, rest.sliced(2), rest.size()};
    return Piece{Piece::Kind::Command, rest.sliced(2, close - 2), close + 1};
}

QString keywordText(Keyword keyword) {
    for (const Group1Entry& e : kGroup1)
        if (e.keyword == keyword) return QString::fromUtf16(e.text);
    for (const Group2Entry& e : kGroup2)
        if (e.keyword == keyword) return QString::fromUtf16(e.text);
    return {};
}

std::optional<Keyword> matchCommand(QStringView commandText) {
    for (const Group1Entry& e : kGroup1)
        if (commandText.contains(QStringView(e.text))) return e.keyword;
    for (const Group2Entry& e : kGroup2)
        if (commandText == QStringView(e.text)) return e.keyword;
    return std::nullopt;
}

QString argumentOf(QStringView commandText, Keyword keyword) {
    const Group1Entry* e = group1Entry(keyword);
    if (!e || e->argumentPosition == 0 || commandText.size() < e->argumentPosition) return {};
    return commandText.sliced(e->argumentPosition - 1).toString();
}

int registerOf(QStringView commandText, Keyword keyword) {
    const Group1Entry* e = group1Entry(keyword);
    if (!e || e->registerPosition == 0 || commandText.size() < e->registerPosition) return 0;
    const QChar c = commandText[e->registerPosition - 1];
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

TwoParts splitAtFirstComma(const QString& argument) {
    const qsizetype comma = argument.indexOf(u',');
    if (comma < 0) return {argument, QString(), false};
    return {argument.left(comma), argument.mid(comma + 1), true};
}

double numberOf(const QString& argument) {
    return store::leadingNumber(argument);
}

int wholeNumberOf(const QString& argument) {
    return store::leadingInt(argument);
}

std::optional<int> strictWholeNumberOf(const QString& argument) {
    return store::strictNearestInt(argument);
}

} // namespace assign
