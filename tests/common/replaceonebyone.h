#pragma once
// The plain model of Remove chars and Replace Chars that their test and their fuzz target compare
// the real ones with: the search from the beginning, one occurrence at a time.

#include <QString>

#include <optional>

namespace testing {

inline QString lowerEach(QString text) {
    for (QChar& c : text)
        c = c.toLower();
    return text;
}

/// `text` with `pattern` replaced by `replacement` (removed where it is null) one occurrence at a
/// time from the beginning, on a copy in lower case without case sensitivity (where the replacement
/// goes in as typed); empty when it has not ended after `maxReplacements`.
inline std::optional<QString> oneAtATime(const QString& text, const QString& pattern,
                                         const QString* replacement, bool caseSensitive,
                                         int maxReplacements) {
    QString result = text;
    QString work = caseSensitive ? text : lowerEach(text);
    const QString searched = caseSensitive ? pattern : lowerEach(pattern);
    if (replacement && *replacement == searched) return text;
    const QString inserted = replacement ? *replacement : QString();
    for (int done = 0;; ++done) {
        const qsizetype p = work.indexOf(searched);
        if (p < 0) return result;
        if (done == maxReplacements) return std::nullopt;
        work.replace(p, searched.size(), inserted);
        result.replace(p, searched.size(), inserted);
    }
}

} // namespace testing
