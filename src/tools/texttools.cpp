#include "texttools.h"

#include <algorithm>
#include <optional>
#include <vector>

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

/// Follows a text character by character and tells how many characters of `pattern` the text seen
/// so far ends with (Knuth, Morris and Pratt): a state of size() is an occurrence that ends here.
class PatternSearch {
public:
    explicit PatternSearch(const QString& pattern) : m_pattern(pattern), m_border(pattern.size(), 0) {
        for (qsizetype i = 1, k = 0; i < pattern.size(); ++i) {
            while (k > 0 && pattern[i] != pattern[k])
                k = m_border[static_cast<std::size_t>(k - 1)];
            if (pattern[i] == pattern[k]) ++k;
            m_border[static_cast<std::size_t>(i)] = k;
        }
    }

    qsizetype size() const { return m_pattern.size(); }

    /// The state after `c` follows a text that was in `state`.
    qsizetype next(qsizetype state, QChar c) const {
        if (state == size()) state = m_border[static_cast<std::size_t>(state - 1)];
        while (state > 0 && m_pattern[state] != c)
            state = m_border[static_cast<std::size_t>(state - 1)];
        return m_pattern[state] == c ? state + 1 : 0;
    }

private:
    QString m_pattern;
    std::vector<qsizetype> m_border; // [i]: the longest proper border of pattern[0..i]
};

/// The result built from the left: the characters kept so far, and the search state behind each of
/// them, so that a removal at the end puts the search back where it was before those characters.
/// The kept text never holds the searched text: every occurrence is taken out as it forms.
class KeptText {
public:
    /// `searchedApart`: the characters are searched in another form (lower case) that is kept too.
    KeptText(qsizetype expected, bool searchedApart) : m_searchedApart(searchedApart) {
        m_text.reserve(expected);
        if (m_searchedApart) m_searched.reserve(expected);
        m_states.reserve(static_cast<std::size_t>(expected) + 1);
        m_states.push_back(0);
    }
    /// Adds `c` (searched as `searched`); true when the kept text now ends with an occurrence.
    bool add(QChar c, QChar searched, const PatternSearch& search) {
        m_text.append(c);
        if (m_searchedApart) m_searched.append(searched);
        m_states.push_back(search.next(m_states.back(), searched));
        return m_states.back() == search.size();
    }
    /// Takes the last `count` characters away.
    void dropLast(qsizetype count) {
        m_text.chop(count);
        if (m_searchedApart) m_searched.chop(count);
        m_states.resize(m_states.size() - static_cast<std::size_t>(count));
    }
    /// How many characters are kept.
    qsizetype size() const { return m_text.size(); }
    /// The search state behind the first `length` characters.
    qsizetype stateAt(qsizetype length) const { return m_states[static_cast<std::size_t>(length)]; }
    /// `count` kept characters from `from` on, as they are searched.
    QStringView searched(qsizetype from, qsizetype count) const {
        return QStringView(m_searchedApart ? m_searched : m_text).sliced(from, count);
    }
    QString take() { return std::move(m_text); }

private:
    bool m_searchedApart;
    QString m_text;
    QString m_searched;
    std::vector<qsizetype> m_states;
};

/// How far the search from the beginning may go on with replacements that formed an occurrence
/// again: this many characters taken from such replacements for every character of the text and of
/// the replacement, and this many more. A pair that needs more would not end, or not in any time a
/// user waits for.
constexpr qsizetype kFormedAgainPerCharacter = 4;
constexpr qsizetype kFormedAgainBase = qsizetype(1) << 20;

/// How many of the replacements still being taken know characters kept below their beginning (at
/// most 64 each), to see the search repeat itself.
constexpr std::size_t kReplacementsThatKnowBelow = 4096;

/// A replacement still being taken.
struct Pending {
    qsizetype next = 0;        // its next character
    bool formedAgain = false;  // of an occurrence that a character of a replacement completed
    qsizetype base = 0;        // how many characters were kept when it began
    qsizetype state = 0;       // the search state there
    qsizetype floor = 0;       // the fewest kept since it began, while it was the innermost one
    qsizetype belowLength = 0; // how many of the characters kept below its beginning it knows
};

/// The replacements still being taken, the innermost last, with the last few characters kept below
/// the beginning of each (as searched), all in one text: they come and go in the same order.
class PendingReplacements {
public:
    bool empty() const { return m_pending.empty(); }
    std::size_t size() const { return m_pending.size(); }
    Pending& innermost() { return m_pending.back(); }
    void begin(Pending pending, QStringView below) {
        pending.belowLength = below.size();
        m_below.append(below);
        m_pending.push_back(pending);
    }
    /// Ends the innermost one; what it saw of the kept text goes to the one it lies in.
    void end() {
        const Pending ended = m_pending.back();
        m_below.chop(ended.belowLength);
        m_pending.pop_back();
        if (!m_pending.empty()) m_pending.back().floor = std::min(m_pending.back().floor, ended.floor);
    }

    /// Whether the replacement that begins now on `kept` repeats one of those still being taken for
    /// ever: one began in the same search state on no more kept characters, and what was taken away
    /// below its beginning since then (known from the search state, whose last characters are the
    /// searched text's first ones, or from the characters it knows) is the same as what lies below
    /// the new beginning, on the same search state. Then all that happened from that beginning to
    /// this one happens again from here, one level further in, and so on without end.
    bool repeatForEver(const KeptText& kept) const {
        const qsizetype base = kept.size();
        const qsizetype state = kept.stateAt(base);
        qsizetype floor = base;
        qsizetype belowEnd = m_below.size();
        std::size_t compared = 0;
        for (auto earlier = m_pending.rbegin(); earlier != m_pending.rend() && compared < kCompared;
             ++earlier, ++compared) {
            floor = std::min(floor, earlier->floor);
            const QStringView known =
                QStringView(m_below).sliced(belowEnd - earlier->belowLength, earlier->belowLength);
            belowEnd -= earlier->belowLength;
            if (earlier->state != state || earlier->base > base) continue;
            const qsizetype below = earlier->base - floor;
            const bool sameBelow =
                below <= state ||
                (below <= known.size() && known.last(below) == kept.searched(base - below, below));
            if (sameBelow && kept.stateAt(floor) == kept.stateAt(base - below)) return true;
        }
        return false;
    }

private:
    /// How many of the replacements still being taken a new one is compared with.
    static constexpr std::size_t kCompared = 32;

    std::vector<Pending> m_pending;
    QString m_below;
};

/// Every search from the beginning, in one pass: the result is what replacing the first occurrence
/// again and again gives. The text goes from the left into KeptText, which never holds an
/// occurrence, so the first occurrence is always the one that the next character completes. Its
/// replacement goes in front of what is still to come, searched as typed (as the copy in lower case
/// holds it), and may complete an occurrence with what was kept before it. Empty when the
/// replacements would go on for ever, or for more than `budget` characters taken from replacements
/// of occurrences that a replacement completed.
std::optional<QString> replaceFromTheBeginning(const QString& text, const QString& searchedText,
                                               const QString& searched, const QString& replacement,
                                               bool caseSensitive, qsizetype budget) {
    const PatternSearch search(searched);
    KeptText kept(text.size(), !caseSensitive);
    // How many characters below its beginning a replacement knows, to compare with.
    const qsizetype known = std::min<qsizetype>(searched.size() + replacement.size(), 64);
    PendingReplacements pending;
    qsizetype next = 0; // the text's next character
    qsizetype formedAgain = 0;
    for (;;) {
        QChar c;
        QChar s;
        const bool fromReplacement = !pending.empty();
        if (fromReplacement) {
            Pending& innermost = pending.innermost();
            if (innermost.formedAgain && ++formedAgain > budget) return std::nullopt;
            c = replacement[innermost.next];
            s = c;
            if (++innermost.next == replacement.size()) pending.end();
        } else if (next < text.size()) {
            c = text[next];
            s = searchedText[next];
            ++next;
        } else {
            break;
        }
        if (!kept.add(c, s, search)) continue;
        kept.dropLast(search.size());
        const qsizetype height = kept.size();
        if (!pending.empty()) pending.innermost().floor = std::min(pending.innermost().floor, height);
        if (replacement.isEmpty()) continue;
        if (fromReplacement && pending.repeatForEver(kept)) return std::nullopt;
        const qsizetype below = pending.size() < kReplacementsThatKnowBelow ? std::min(known, height) : 0;
        pending.begin({0, fromReplacement, height, kept.stateAt(height), height, 0},
                      kept.searched(height - below, below));
    }
    return kept.take();
}

/// Replaces every occurrence in one pass from the left, each search going on behind the inserted
/// replacement, which is never searched again.
QString replaceInOnePass(const QString& text, const QString& searchedText, const QString& searched,
                         const QString& replacement) {
    const PatternSearch search(searched);
    QString result;
    result.reserve(text.size());
    qsizetype state = 0;
    qsizetype from = 0; // the first character of the text not yet in the result
    for (qsizetype i = 0; i < text.size(); ++i) {
        state = search.next(state, searchedText[i]);
        if (state != search.size()) continue;
        result.append(QStringView(text).sliced(from, i + 1 - search.size() - from));
        result.append(replacement);
        from = i + 1;
        state = 0;
    }
    result.append(QStringView(text).sliced(from));
    return result;
}

} // namespace

QString removeChars(const QString& text, const QString& pattern, bool caseSensitive) {
    if (pattern.isEmpty()) return text;
    const QString searched = caseSensitive ? pattern : lowerEach(pattern);
    const PatternSearch search(searched);
    KeptText kept(text.size(), false);
    for (const QChar c : text)
        if (kept.add(c, caseSensitive ? c : c.toLower(), search)) kept.dropLast(search.size());
    return kept.take();
}

QString replaceAll(const QString& text, const QString& pattern, const QString& replacement,
                   bool caseSensitive) {
    if (pattern.isEmpty()) return text;
    const QString searched = caseSensitive ? pattern : lowerEach(pattern);
    if (replacement == searched) return text;
    const QString searchedText = caseSensitive ? text : lowerEach(text);
    // A replacement that holds its search text finds it in itself again after every replacement.
    if (!replacement.contains(searched)) {
        const qsizetype budget =
            kFormedAgainPerCharacter * (text.size() + replacement.size()) + kFormedAgainBase;
        if (std::optional<QString> result =
                replaceFromTheBeginning(text, searchedText, searched, replacement, caseSensitive, budget))
            return *std::move(result);
    }
    return replaceInOnePass(text, searchedText, searched, replacement);
}

QString replaceChars(const QString& text, const std::array<ReplacePair, 4>& pairs, bool caseSensitive) {
    QString result = text;
    for (const ReplacePair& pair : pairs)
        if (pair.on) result = replaceAll(result, pair.pattern, pair.replacement, caseSensitive);
    return result;
}

} // namespace tools
