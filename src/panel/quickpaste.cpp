#include "quickpaste.h"

namespace panel {

namespace {

bool looksLikeAddress(const QString& text) {
    const QString lower = text.toLower();
    return lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("ftp://")) ||
           lower.startsWith(QLatin1String("www"));
}

/// The clipboard text with its lines run together: every LF removed, then every CR.
QString runTogether(const QString& text) {
    QString v = text;
    v.remove(QLatin1Char('\n'));
    v.remove(QLatin1Char('\r'));
    return v;
}

void setCaptionFrom(store::ButtonRecord& button, const QString& v) {
    button.caption = v.trimmed().left(3).toLower();
}

} // namespace

QString assignTextOf(const QString& clipboardText) {
    QString out;
    out.reserve(clipboardText.size() + clipboardText.size() / 16);
    for (qsizetype i = 0; i < clipboardText.size(); ++i) {
        const QChar c = clipboardText.at(i);
        if (c == QLatin1Char('\n') && (i == 0 || clipboardText.at(i - 1) != QLatin1Char('\r')))
            out += QLatin1Char('\r');
        out += c;
    }
    return out;
}

QuickFuncEnabling quickFuncEnabling(const QString& clipboardText, bool clipboardHasRichText,
                                    const store::ButtonRecord& button) {
    QuickFuncEnabling e;
    const bool paste = !clipboardText.isEmpty() && assignTextOf(clipboardText) != button.leftAssign &&
                       clipboardText != button.leftAssign;
    e.pasteText = paste;
    e.pasteUrl = paste && looksLikeAddress(clipboardText);
    e.pasteRich = paste && clipboardHasRichText;
    e.clear = !button.leftAssign.isEmpty() || !button.caption.isEmpty();
    return e;
}

void pasteText(store::ButtonRecord& button, const QString& clipboardText) {
    QString v = runTogether(clipboardText);
    if (v.isEmpty()) v = QStringLiteral("?");
    button.toolTip = v.left(50);
    button.leftAssign = assignTextOf(clipboardText);
    setCaptionFrom(button, v);
}

void pasteUrl(store::ButtonRecord& button, const QString& clipboardText) {
    QString v = runTogether(clipboardText);
    if (v.isEmpty()) v = QStringLiteral("?");
    button.toolTip = v.left(50);
    button.leftAssign =
        QStringLiteral("{HOLD.CONTROL}o") + assignTextOf(clipboardText) + QStringLiteral("{KEY.ENTER}");
    if (v.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) v.remove(0, 7);
    if (v.startsWith(QLatin1String("www."))) v.remove(0, 4);
    if (v.startsWith(QLatin1String("ftp://"))) v.remove(0, 6);
    setCaptionFrom(button, v);
}

void pasteRich(store::ButtonRecord& button, const QString& richText) {
    button.caption = QStringLiteral("rich");
    button.toolTip = QStringLiteral("Rich-Text");
    button.leftAssign = QStringLiteral("{/RICH.BEGIN}") + richText + QStringLiteral("{/RICH.END}");
}

void clearButton(store::ButtonRecord& button) {
    button.caption.clear();
    button.toolTip.clear();
    button.leftAssign.clear();
}

} // namespace panel
