#pragma once
// The assign language as the runner reads it: the rewriting of an assign into key-string notation,
// the cutting into literal chunks and command tokens, the command keywords and their arguments.
//
// Every routine here is a pure function of its text and runs in time linear in the length of that
// text (the keyword search is linear per keyword, and there is a fixed number of keywords).

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace assign {

/// Rewrites a whole assign into key-string notation, in this order: drop every LF; "{KEY." -> "{";
/// "{HOLD." -> "{"; "{SPACE}" -> " "; escapeKeyString; "{SHIFT}" -> "+", "{CONTROL}" -> "^",
/// "{ALT}" -> "%". Each replacement acts as if repeated until no occurrence is left
/// ("{KEY.KEY.TAB}" gives "{TAB}").
QString normaliseAssign(const QString& text);

/// An assign rewritten as normaliseAssign does, with the place in the assign each character of the
/// rewriting came from: a kept character from itself, a brace escaping a character from that
/// character, a replacement and a brace that lost its prefix from all the text they stand for.
struct TracedAssign {
    QString text;                 // normaliseAssign's result
    std::vector<qsizetype> begin; // for each character of text, the range of the assign it came from
    std::vector<qsizetype> end;

    /// The piece of `assign` that the characters of `text` from `from` to `to` (exclusive) came from.
    QStringView origin(const QString& assign, qsizetype from, qsizetype to) const;
};
TracedAssign normaliseAssignTraced(const QString& text);

/// Protects the characters + ^ % ~ ( ) of key-string notation by wrapping each in braces ("{+}").
/// Braces themselves are left alone.
QString escapeKeyString(QStringView text);

/// One piece cut from the head of the not yet played remainder of a normalised assign.
struct Piece {
    enum class Kind {
        Text,           // a literal chunk: everything up to the next "{/" (or the end)
        Command,        // a command token "{/...}"; `text` is the command text between "{/" and "}"
        UnclosedCommand // "{/" without a "}" after it; `text` is everything behind the "{/"
    };
    Kind kind = Kind::Text;
    QStringView text;
    qsizetype length = 0; // characters of the remainder that the piece takes up
};

/// Cuts the next piece from `rest`; no piece when `rest` is empty. The view refers into `rest`.
std::optional<Piece> nextPiece(QStringView rest);

/// The command keywords. Group 1 (first block, in the order they are tested) is recognised by
/// containment, group 2 only by an exact match of the whole command text.
enum class Keyword {
    // group 1
    AppOpen,
    AppPicToClip,
    AppViewPic,
    AppViewTxt,
    ClipImgLoad,
    ClipTxtLoad,
    ClipTxtBefor,
    ClipTxtBehnd,
    ClipTxtRemoveAsc,
    ClipTxtReplaceAsc,
    SendKeyDwn,
    SendKeyUp,
    SendKey,
    MeButton,
    MeDelay,
    MeProfSwitch,
    SendAscAsk,
    SendAsc,
    MouseClickLeft,
    MouseClickRght,
    MouseDopplLeft,
    VarSet,
    VarAdd,
    VarSub,
    VarDiv,
    VarMul,
    StrSet,
    StrCall,
    StrClr,
    // group 2
    IncClip,
    AppNoActivation,
    AppActivationOff,
    AppActivationOn,
    AppOpenClip,
    ClipToUppercase,
    ClipToLowercase,
    ClipTxtSend,
    ClipTxtTrim,
    ClipTxtUpcase,
    ClipTxtLowcase,
    ClipClear,
    DatDate,
    DatDay,
    DatHour,
    DatMinute,
    DatMonthE,
    DatMonthG,
    DatMonth,
    DatMonthNo,
    DatSecond,
    DatTime,
    DatWdayE,
    DatWdayG,
    DatYear,
    MeAbout,
    MeBorderOff,
    MeBorderOn,
    MeBorderSwitch,
    MeClipHistory,
    MeFontNormal,
    MeFontSlct,
    MeFormActivator,
    MeHide,
    MeImageMemory,
    MeKeysEdit,
    MeMinimize,
    MeMouseHide,
    MePopAll,
    MePopOption,
    MePopProf,
    MePopRequest,
    MePopState,
    MePrefs,
    MeProfDec,
    MeProfInc,
    MeProfSlct,
    MeProfEdit,
    MeQuit,
    MeReadme,
    MeStop,
    MeSurvey,
    SendTextAsk,
    RichBegin,
    VarClr,
    VarToClip,
    VarFromClip,
    VarSend,
};

inline constexpr int kKeywordCount = static_cast<int>(Keyword::VarSend) + 1;

/// The keyword as written in an assign ("ME.DELAY"; for AppOpen "APP.OPEN " with its blank).
QString keywordText(Keyword keyword);

/// Recognises the keyword of a command text: the first group 1 keyword that occurs anywhere in it,
/// else the group 2 keyword it equals, else none. Case-sensitive.
std::optional<Keyword> matchCommand(QStringView commandText);

/// The argument of a group 1 command: the command text from the keyword's fixed position on
/// (the second character behind the keyword when the keyword opens the text). Empty for keywords
/// without an argument, for group 2 and when the text is shorter.
QString argumentOf(QStringView commandText, Keyword keyword);

/// The register number of /STR.SET.n and /STR.CALL.n: the leading number of the one character at
/// the register position, so "0".."9" select 0..9 and anything else (or nothing) selects 0.
int registerOf(QStringView commandText, Keyword keyword);

/// A two-part argument cut at its first comma; nothing is trimmed.
struct TwoParts {
    QString first;
    QString second; // everything after the first comma; empty without one
    bool hasComma = false;
};
TwoParts splitAtFirstComma(const QString& argument);

/// The number of an argument: its leading number ("." is the decimal point, a comma ends it).
double numberOf(const QString& argument);

/// A whole number argument: the leading number rounded half to even (clamped into int).
int wholeNumberOf(const QString& argument);

/// The whole argument converted as a number and rounded half to even (/SEND.ASC); no value when the
/// text is no number.
std::optional<int> strictWholeNumberOf(const QString& argument);

} // namespace assign
