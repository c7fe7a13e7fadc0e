#pragma once
// The text changes of the Remove chars and Replace Chars windows, apart from the windows.

#include <QString>

#include <array>

namespace tools {

/// Removes every occurrence of `pattern` from `text`, the search starting again from the beginning
/// after each removal, so that occurrences formed by a removal go as well ("ab" from "aabb" leaves
/// nothing). Without case sensitivity the places are found in lower case; the rest keeps its case.
/// An empty pattern changes nothing.
QString removeChars(const QString& text, const QString& pattern, bool caseSensitive);

/// One search-and-replace pair of Replace Chars.
struct ReplacePair {
    bool on = false;
    QString pattern;
    QString replacement;
};

/// Replaces every occurrence of `pattern` by `replacement`: the search starts again from the
/// beginning after each replacement ("ab" by "a" turns "aabb" into "aa"). A pair whose replacement
/// contains its search text would find it again for ever ("a" by "aa"): for such a pair the search
/// goes on behind the inserted replacement instead. A pair whose replacement equals its search text
/// changes nothing, and so does an empty search text. Without case sensitivity the places are found
/// in lower case and the replacement goes in as typed.
QString replaceAll(const QString& text, const QString& pattern, const QString& replacement,
                   bool caseSensitive);

/// Applies the pairs that are on, #1 to #4 in order, each to what the previous ones left.
QString replaceChars(const QString& text, const std::array<ReplacePair, 4>& pairs, bool caseSensitive);

} // namespace tools
