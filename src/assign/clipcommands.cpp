// The /CLIP commands and /INC.CLIP: the clipboard changed in place. All text is read and written as
// plain text; only /CLIP.TXT.SEND produces text for the delivery.

#include "assignrunner.h"
#include "charcodes.h"
#include "commands.h"
#include "store/numbers.h"
#include "textfile.h"

namespace assign {

namespace {

QString clipText(AssignRunner& runner) {
    return runner.desktop().clipboard.clipboardText(desktop::ClipFormat::PlainText);
}

// Writes the clipboard text when it changed, so that a command that changes nothing does not add a
// text to a clipboard that holds only a picture.
void setClipText(AssignRunner& runner, const QString& before, const QString& after) {
    if (after != before) runner.desktop().clipboard.setClipboardText(after, desktop::ClipFormat::PlainText);
}

// The character of a code argument (the leading number, rounded half to even), which must lie in
// 0..255.
QChar codeCharacter(const QString& argument) {
    const double code = store::roundHalfEven(numberOf(argument));
    if (!(code >= 0 && code <= 255))
        throw desktop::Failure(
            QStringLiteral("The character code \"%1\" lies outside 0 to 255.").arg(argument.trimmed()));
    return charOfCode(static_cast<int>(code));
}

// A multi-line argument lost its LFs in the normalisation; each CR gets its LF back.
QString withLineFeeds(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        out += c;
        if (c == u'\r') out += u'\n';
    }
    return out;
}

void clipClear(AssignRunner& runner, RunContext&, const Command&) {
    runner.desktop().clipboard.clearClipboard();
}

void clipImgLoad(AssignRunner& runner, RunContext& run, const Command& command) {
    run.strictErrors = true;
    const QImage picture = runner.desktop().pictures.loadPicture(command.argument());
    runner.lastLoadedPicture() = picture;
    runner.desktop().clipboard.clearClipboard();
    runner.desktop().clipboard.setClipboardImage(picture);
}

void clipTxtLoad(AssignRunner& runner, RunContext& run, const Command& command) {
    run.strictErrors = true;
    const QString text = readTextLines(command.argument());
    runner.desktop().clipboard.setClipboardText(text, desktop::ClipFormat::PlainText);
}

template <bool before> void clipTxtAdd(AssignRunner& runner, RunContext&, const Command& command) {
    const QString txt = withLineFeeds(command.argument());
    if (txt.isEmpty()) return;
    const QString old = clipText(runner);
    setClipText(runner, old, before ? txt + old : old + txt);
}

void clipTxtRemoveAsc(AssignRunner& runner, RunContext&, const Command& command) {
    const QChar c = codeCharacter(command.argument());
    const QString old = clipText(runner);
    QString t = old;
    t.remove(c);
    setClipText(runner, old, t);
}

void clipTxtReplaceAsc(AssignRunner& runner, RunContext&, const Command& command) {
    const TwoParts parts = splitAtFirstComma(command.argument());
    const QChar a = codeCharacter(parts.first);
    const QChar b = codeCharacter(parts.second);
    const QString old = clipText(runner);
    QString t = old;
    t.replace(a, b);
    setClipText(runner, old, t);
}

// Typed character for character: braces become angle brackets, the key-string syntax is protected.
void clipTxtSend(AssignRunner& runner, RunContext& run, const Command&) {
    QString t = clipText(runner);
    t.replace(u'{', u'<');
    t.replace(u'}', u'>');
    run.chunk = escapeKeyString(t);
}

bool isTrimmed(QChar c) {
    return c.unicode() <= 32 || c.unicode() == 160;
}

void clipTxtTrim(AssignRunner& runner, RunContext&, const Command&) {
    const QString old = clipText(runner);
    qsizetype start = 0;
    qsizetype end = old.size();
    while (start < end && isTrimmed(old[start]))
        ++start;
    while (end > start && isTrimmed(old[end - 1]))
        --end;
    setClipText(runner, old, old.mid(start, end - start));
}

void clipTxtUpcase(AssignRunner& runner, RunContext&, const Command&) {
    const QString old = clipText(runner);
    setClipText(runner, old, old.toUpper());
}

void clipTxtLowcase(AssignRunner& runner, RunContext&, const Command&) {
    const QString old = clipText(runner);
    setClipText(runner, old, old.toLower());
}

// Counts up the rightmost number of a text as a decimal string: "Rel 2.9" gives "Rel 2.10", "99" gives
// "100"; non-digits right of the number are passed over, a text without digits stays as it is.
QString incrementLastNumber(const QString& text) {
    QString t = text;
    bool carry = false;
    qsizetype i = t.size(); // 1-based position of the character looked at
    while (i > 0) {
        const QChar c = t[i - 1];
        if (c >= u'0' && c <= u'9') {
            t[i - 1] = c == u'9' ? QChar(u'0') : QChar(c.unicode() + 1);
            if (c != u'9') return t;
            carry = true;
        } else if (carry) {
            t.insert(i, u'1');
            return t;
        }
        --i;
    }
    if (carry) t.prepend(u'1');
    return t;
}

void incClip(AssignRunner& runner, RunContext&, const Command&) {
    const QString old = clipText(runner);
    setClipText(runner, old, incrementLastNumber(old));
}

} // namespace

void addClipCommands(CommandTable& table) {
    table.add(Keyword::ClipClear, clipClear);
    table.add(Keyword::ClipImgLoad, clipImgLoad);
    table.add(Keyword::ClipTxtLoad, clipTxtLoad);
    table.add(Keyword::ClipTxtBefor, clipTxtAdd<true>);
    table.add(Keyword::ClipTxtBehnd, clipTxtAdd<false>);
    table.add(Keyword::ClipTxtRemoveAsc, clipTxtRemoveAsc);
    table.add(Keyword::ClipTxtReplaceAsc, clipTxtReplaceAsc);
    table.add(Keyword::ClipTxtSend, clipTxtSend);
    table.add(Keyword::ClipTxtTrim, clipTxtTrim);
    table.add(Keyword::ClipTxtUpcase, clipTxtUpcase);
    table.add(Keyword::ClipToUppercase, clipTxtUpcase);
    table.add(Keyword::ClipTxtLowcase, clipTxtLowcase);
    table.add(Keyword::ClipToLowercase, clipTxtLowcase);
    table.add(Keyword::IncClip, incClip);
}

} // namespace assign
