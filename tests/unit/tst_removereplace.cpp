// The text changes of Remove chars and Replace Chars: the search that starts again from the beginning,
// the letter case kept where the places were found in lower case, pairs that change nothing, pairs in
// order, and the end of a pair whose replacement holds its own search text.

#include "tools/texttools.h"

#include <QTest>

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
    }
    void replace() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, expected);
        QCOMPARE(tools::replaceAll(text, pattern, replacement, caseSensitive), expected);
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
