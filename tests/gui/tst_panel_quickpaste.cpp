// The texts the quick paste entries write into a button.

#include "panel/quickpaste.h"

#include <QTest>

class tst_panel_quickpaste : public QObject {
    Q_OBJECT
private slots:
    void pasteText_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("leftAssign");
        QTest::newRow("hello world") << "Hello World"
                                     << "hel"
                                     << "Hello World"
                                     << "Hello World";
        QTest::newRow("two lines (LF)") << "Line one\nLine two"
                                        << "lin"
                                        << "Line oneLine two"
                                        << "Line one\r\nLine two";
        QTest::newRow("two lines (CR LF)") << "ab\r\ncd"
                                           << "abc"
                                           << "abcd"
                                           << "ab\r\ncd";
        QTest::newRow("line breaks only") << "\r\n\n"
                                          << "?"
                                          << "?"
                                          << "\r\n\r\n";
        QTest::newRow("blanks trimmed for the caption") << "  Xy Z"
                                                        << "xy "
                                                        << "  Xy Z"
                                                        << "  Xy Z";
        QTest::newRow("tool tip of 50") << QString(60, QLatin1Char('a')) << "aaa"
                                        << QString(50, QLatin1Char('a')) << QString(60, QLatin1Char('a'));
    }
    void pasteText() {
        QFETCH(QString, clip);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        QFETCH(QString, leftAssign);
        store::ButtonRecord b{QString(),           QString(),          QString(), QStringLiteral("right"),
                              QStringLiteral("4"), QStringLiteral("5")};
        panel::pasteText(b, clip);
        QCOMPARE(b.caption, caption);
        QCOMPARE(b.toolTip, toolTip);
        QCOMPARE(b.leftAssign, leftAssign);
        QCOMPARE(b.rightAssign, QStringLiteral("right"));
        QCOMPARE(b.backColorIndex, QStringLiteral("4"));
    }

    void pasteUrl_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("HTTP:// then www.") << "HTTP://www.Example.org/x"
                                           << "exa"
                                           << "HTTP://www.Example.org/x";
        QTest::newRow("ftp:// then www.") << "ftp://www.files.org"
                                          << "www"
                                          << "ftp://www.files.org";
        QTest::newRow("www.") << "www.Kde.org"
                              << "kde"
                              << "www.Kde.org";
        QTest::newRow("ftp://") << "ftp://Files.org"
                                << "fil"
                                << "ftp://Files.org";
    }
    void pasteUrl() {
        QFETCH(QString, clip);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        store::ButtonRecord b;
        panel::pasteUrl(b, clip);
        QCOMPARE(b.caption, caption);
        QCOMPARE(b.toolTip, toolTip);
        QCOMPARE(b.leftAssign, QStringLiteral("{HOLD.CONTROL}o") + clip + QStringLiteral("{KEY.ENTER}"));
    }

    void pasteRichAndClear() {
        store::ButtonRecord b{QStringLiteral("c"), QStringLiteral("t"), QStringLiteral("l"),
                              QStringLiteral("r"), QStringLiteral("2"), QStringLiteral("3")};
        panel::pasteRich(b, QStringLiteral("{\\rtf1 x}"));
        QCOMPARE(b.caption, QStringLiteral("rich"));
        QCOMPARE(b.toolTip, QStringLiteral("Rich-Text"));
        QCOMPARE(b.leftAssign, QStringLiteral("{/RICH.BEGIN}{\\rtf1 x}{/RICH.END}"));
        panel::clearButton(b);
        QCOMPARE(b, (store::ButtonRecord{QString(), QString(), QString(), QStringLiteral("r"),
                                         QStringLiteral("2"), QStringLiteral("3")}));
    }

    void enabling_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("leftAssign");
        QTest::addColumn<QString>("expected"); // text url rich clear as 0/1
        QTest::newRow("nothing") << "" << false << ""
                                 << ""
                                 << "0000";
        QTest::newRow("rich without text") << "" << true << ""
                                           << ""
                                           << "0000";
        QTest::newRow("www, no rich") << "www.x" << false << ""
                                      << ""
                                      << "1100";
        QTest::newRow("www and rich") << "wwwx" << true << ""
                                      << ""
                                      << "1110";
        QTest::newRow("Http:// mixed case") << "Http://x" << false << ""
                                            << ""
                                            << "1100";
        QTest::newRow("ftp://") << "ftp://x" << false << ""
                                << ""
                                << "1100";
        QTest::newRow("ftp: without slashes") << "ftp:x" << false << ""
                                              << ""
                                              << "1000";
        QTest::newRow("same as the assign") << "abc" << true << ""
                                            << "abc"
                                            << "0001";
        QTest::newRow("same after pasting two lines") << "a\nb" << false << ""
                                                      << "a\r\nb"
                                                      << "0001";
        QTest::newRow("caption only clears") << "abc" << false << "x"
                                             << ""
                                             << "1001";
    }
    void enabling() {
        QFETCH(QString, clip);
        QFETCH(bool, rich);
        QFETCH(QString, caption);
        QFETCH(QString, leftAssign);
        QFETCH(QString, expected);
        store::ButtonRecord b;
        b.caption = caption;
        b.leftAssign = leftAssign;
        const panel::QuickFuncEnabling e = panel::quickFuncEnabling(clip, rich, b);
        const QString got = QString::number(e.pasteText) + QString::number(e.pasteUrl) +
                            QString::number(e.pasteRich) + QString::number(e.clear);
        QCOMPARE(got, expected);
    }
};

QTEST_APPLESS_MAIN(tst_panel_quickpaste)
#include "tst_panel_quickpaste.moc"
