#pragma once
// The text changes of the Remove chars and Replace Chars windows, apart from the windows.

#include <QString>

#include <array>

namespace tools {

/// Removes every occurrence of `pattern` from `text`, the search starting again from the beginning
/// after each removal, so that occurrences formed by a removal go as well ("ab" from "aabb" leaves
/// nothing). Without case sensitivity the places are found in lower case; the rest keeps its case.
/// An empty pattern changes nothing. Takes time in proportion to the text.
QString removeChars(const QString& text, const QString& pattern, bool caseSensitive);

/// One search-and-replace pair of Replace Chars.
struct ReplacePair {
    bool on = false;
    QString pattern;
    QString replacement;
};

/// Replaces every occurrence of `pattern` by `replacement`: the search starts again from the
/// beginning after each replacement ("ab" by "a" turns "aabb" into "aa"), so a replacement that
/// forms the search text again with its neighbours is replaced again. Where that would never end
/// (a replacement that holds its search text, "a" by "aa"; one that forms it anew every time, "ab"
/// by "bbaa" in "aab") or not in any time a user waits for (replacements formed again would take
/// more than a million characters, and four more for each character of the text and of the
/// replacement: "ab" by "bbba" in "aaaaaaaaaaaaab" triples the b's for every a), the pair is applied
/// in one pass from the left instead, each search going on behind the inserted replacement. A pair
/// whose replacement equals its search text changes nothing, and so does an empty search text.
/// Without case sensitivity the places are found in lower case and the replacement goes in as typed
/// (and is searched so). Takes time in proportion to the text and the replacements made.
QString replaceAll(const QString& text, const QString& pattern, const QString& replacement,
                   bool caseSensitive);

/// Applies the pairs that are on, #1 to #4 in order, each to what the previous ones left.
QString replaceChars(const QString& text, const std::array<ReplacePair, 4>& pairs, bool caseSensitive);

} // namespace tools
