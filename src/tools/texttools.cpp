#include "texttools.h"

namespace tools {

namespace {

/// Lower case character by character, so that every place in the result is the same place in the
/// text (a lowering that changes the length would move the places).
QString lowerEach(const QString& text) {
    QString lower = text;
    for (QChar& c : lower)
        c = c.toLower();
    return lower;
}

} // namespace

QString removeChars(const QString& text, const QString& pattern, bool caseSensitive) {
    if (pattern.isEmpty()) return text;
    QString result = text;
    QString work = caseSensitive ? text : lowerEach(text);
    const QString searched = caseSensitive ? pattern : lowerEach(pattern);
    for (qsizetype p = work.indexOf(searched); p >= 0; p = work.indexOf(searched)) {
        work.remove(p, searched.size());
        result.remove(p, searched.size());
    }
    return result;
}

QString replaceAll(const QString& text, const QString& pattern, const QString& replacement,
                   bool caseSensitive) {
    if (pattern.isEmpty()) return text;
    QString result = text;
    QString work = caseSensitive ? text : lowerEach(text);
    const QString searched = caseSensitive ? pattern : lowerEach(pattern);
    if (replacement == searched) return text;
    // The replacement goes into the lowered copy as typed; when the search text is part of it, a
    // search from the beginning would find it there again and again.
    const bool findsItself = replacement.contains(searched);
    qsizetype from = 0;
    for (qsizetype p = work.indexOf(searched, from); p >= 0; p = work.indexOf(searched, from)) {
        work.replace(p, searched.size(), replacement);
        result.replace(p, searched.size(), replacement);
        from = findsItself ? p + replacement.size() : 0;
    }
    return result;
}

QString replaceChars(const QString& text, const std::array<ReplacePair, 4>& pairs, bool caseSensitive) {
    QString result = text;
    for (const ReplacePair& pair : pairs)
        if (pair.on) result = replaceAll(result, pair.pattern, pair.replacement, caseSensitive);
    return result;
}

} // namespace tools
