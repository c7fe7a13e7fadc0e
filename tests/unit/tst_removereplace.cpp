// The text changes of Remove chars and Replace Chars: the search that starts again from the beginning,
// the letter case kept where the places were found in lower case, pairs that change nothing, pairs in
// order, and the end of every pair whose replacements would form the search text for ever. Every
// short text, search text and replacement over a small alphabet gives what replacing the first
// occurrence one at a time gives, wherever that ends.

#include "common/replaceonebyone.h"
#include "tools/texttools.h"

#include <QTest>

#include <functional>
#include <optional>

using testing::oneAtATime;

namespace {

/// Every text over `alphabet` of `minLength` to `maxLength` characters, shortest first.
QStringList allTexts(const QString& alphabet, int minLength, int maxLength) {
    QStringList texts;
    QStringList level{QString()};
    for (int length = 0; length <= maxLength; ++length) {
        if (length >= minLength) texts += level;
        QStringList longer;
        for (const QString& t : level)
            for (const QChar c : alphabet)
                longer << t + c;
        level = longer;
    }
    return texts;
}

} // namespace

class tst_RemoveReplace : public QObject {
    Q_OBJECT
private slots:
    void remove_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("expected");
        QTest::newRow("removals form new occurrences") << "aabb"
                                                       << "ab" << true << "";
        QTest::newRow("without case, the rest keeps its case") << "Banana"
                                                               << "a" << false << "Bnn";
        QTest::newRow("without case, upper matches lower") << "BANANA"
                                                           << "a" << false << "BNN";
        QTest::newRow("with case") << "BAnana"
                                   << "A" << true << "Bnana";
        QTest::newRow("empty pattern") << "abc"
                                       << "" << true << "abc";
        QTest::newRow("not there") << "abc"
                                   << "x" << false << "abc";
        QTest::newRow("each removal forms the next, 100,000 deep")
            << QString(50000, u'a') + QString(50000, u'b') << "ab" << true << "";
    }
    void remove() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, expected);
        QCOMPARE(tools::removeChars(text, pattern, caseSensitive), expected);
    }

    void replace_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("expected");
        QTest::newRow("XxX without case") << "XxX"
                                          << "x"
                                          << "y" << false << "yyy";
        QTest::newRow("XxX with case") << "XxX"
                                       << "x"
                                       << "y" << true << "XyX";
        QTest::newRow("each search from the beginning") << "aabb"
                                                        << "ab"
                                                        << "a" << true << "aa";
        QTest::newRow("replacement equal to the search text") << "banana"
                                                              << "a"
                                                              << "a" << true << "banana";
        QTest::newRow("A by a without case changes nothing") << "BAnAna"
                                                             << "A"
                                                             << "a" << false << "BAnAna";
        QTest::newRow("empty search text") << "abc"
                                           << ""
                                           << "x" << true << "abc";
        QTest::newRow("empty replacement") << "a-b-c"
                                           << "-"
                                           << "" << true << "abc";
        // The replacement holds its search text: the search goes on behind each inserted replacement.
        QTest::newRow("a by aa ends") << "banana"
                                      << "a"
                                      << "aa" << true << "baanaanaa";
        QTest::newRow("a by xax ends") << "aa"
                                       << "a"
                                       << "xax" << true << "xaxxax";
        QTest::newRow("without case, a by Aa ends") << "aA"
                                                    << "a"
                                                    << "Aa" << false << "AaAa";
        QTest::newRow("without case, a by A is no endless pair") << "aA"
                                                                 << "a"
                                                                 << "A" << false << "AA";
        // Replacements that form the search text anew with their neighbours, for ever: in one pass.
        QTest::newRow("aba by baab in aaba ends") << "aaba"
                                                  << "aba"
                                                  << "baab" << true << "abaab";
        QTest::newRow("ab by bbaa in aab ends") << "aab"
                                                << "ab"
                                                << "bbaa" << true << "abbaa";
        QTest::newRow("ba by ab sorts") << "bbbaaa"
                                        << "ba"
                                        << "ab" << true << "aaabbb";
        QTest::newRow("ba by aab doubles") << "bbba"
                                           << "ba"
                                           << "aab" << true << "aaaaaaaabbb";
        QTest::newRow("a long text whose replacements would grow for ever")
            << QStringLiteral("aab").repeated(20000) << "ab"
            << "bbaa" << true << QStringLiteral("abbaa").repeated(20000);
    }
    void replace() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, expected);
        QCOMPARE(tools::replaceAll(text, pattern, replacement, caseSensitive), expected);
    }

    void removeGivesWhatOneAtATimeGives() {
        for (const bool caseSensitive : {true, false}) {
            const QString alphabet = caseSensitive ? QStringLiteral("ab") : QStringLiteral("aAb");
            const QStringList texts = allTexts(alphabet, 0, caseSensitive ? 8 : 5);
            for (const QString& pattern : allTexts(alphabet, 1, 3))
                for (const QString& text : texts) {
                    const std::optional<QString> expected =
                        oneAtATime(text, pattern, nullptr, caseSensitive, 1000);
                    QVERIFY(expected);
                    const QString result = tools::removeChars(text, pattern, caseSensitive);
                    if (result != *expected)
                        QFAIL(qPrintable(
                            QStringLiteral("%1 from %2: %3, not %4").arg(pattern, text, result, *expected)));
                }
        }
    }

    void replaceGivesWhatOneAtATimeGivesWhereverThatEnds() {
        int ended = 0;
        int endless = 0;
        for (const bool caseSensitive : {true, false}) {
            const QString alphabet = caseSensitive ? QStringLiteral("ab") : QStringLiteral("aAb");
            const QStringList texts = allTexts(alphabet, 0, caseSensitive ? 7 : 4);
            const QStringList replacements = allTexts(alphabet, 0, caseSensitive ? 4 : 3);
            for (const QString& pattern : allTexts(alphabet, 1, caseSensitive ? 3 : 2))
                for (const QString& replacement : replacements)
                    for (const QString& text : texts) {
                        const std::optional<QString> expected =
                            oneAtATime(text, pattern, &replacement, caseSensitive, 300);
                        const QString result = tools::replaceAll(text, pattern, replacement, caseSensitive);
                        if (!expected) {
                            ++endless;
                            continue;
                        }
                        ++ended;
                        if (result != *expected)
                            QFAIL(qPrintable(QStringLiteral("%1 by %2 in %3 (%4): %5, not %6")
                                                 .arg(pattern, replacement, text,
                                                      caseSensitive ? QStringLiteral("with case")
                                                                    : QStringLiteral("without case"),
                                                      result, *expected)));
                    }
        }
        qInfo("%d pairs end one at a time, %d do not", ended, endless);
    }

    void pairsApplyInOrderAndOnlyWhenOn() {
        std::array<tools::ReplacePair, 4> pairs{};
        pairs[0] = {true, QStringLiteral("a"), QStringLiteral("b")};
        pairs[1] = {true, QStringLiteral("b"), QStringLiteral("c")};
        QCOMPARE(tools::replaceChars(QStringLiteral("a"), pairs, true), QStringLiteral("c"));
        pairs[1].on = false;
        pairs[2] = {false, QStringLiteral("b"), QStringLiteral("z")};
        QCOMPARE(tools::replaceChars(QStringLiteral("a"), pairs, true), QStringLiteral("b"));
    }
};

QTEST_APPLESS_MAIN(tst_RemoveReplace)
#include "tst_removereplace.moc"
