// Rich text of the desktop layer: RTF read as HTML and plain text (rich blocks offered to programs
// that read no RTF), HTML written as RTF (formatted text of browsers and editors read as a rich
// block), and whether HTML shows any text. The HTML is checked the way the programs that paste it
// see it: read back by Qt into a text document.

#include "desktop/richtext/rtfreader.h"
#include "desktop/richtext/rtfwriter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

using desktop::richtext::plainTextOfRtf;
using desktop::richtext::renderRtf;
using desktop::richtext::rtfOfHtml;

namespace {

// A text document described block by block ("¶" between blocks): a fragment without formatting is
// its text, a formatted one "[text|attributes]" with b i u s sup sub, the point size, the font family
// (the document's default family left out), the text and background colour and "->" the link.
// "(c)", "(r)", "(j)" in front of a block: its alignment. A line break is "\n".
QString describeDocument(const QTextDocument& document) {
    const QString defaultFamily = QTextDocument().defaultFont().family();
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString out;
        const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter) out += QStringLiteral("(c)");
        if (align & Qt::AlignRight) out += QStringLiteral("(r)");
        if (align & Qt::AlignJustify) out += QStringLiteral("(j)");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            QStringList attributes;
            if (f.fontWeight() >= QFont::DemiBold) attributes << QStringLiteral("b");
            if (f.fontItalic()) attributes << QStringLiteral("i");
            if (f.fontUnderline()) attributes << QStringLiteral("u");
            if (f.fontStrikeOut()) attributes << QStringLiteral("s");
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                attributes << QStringLiteral("sup");
            if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) attributes << QStringLiteral("sub");
            if (f.fontPointSize() > 0)
                attributes << QString::number(f.fontPointSize()) + QStringLiteral("pt");
            const QStringList families = f.fontFamilies().toStringList();
            if (!families.isEmpty() && families.first() != defaultFamily) attributes << families.first();
            if (f.hasProperty(QTextFormat::ForegroundBrush)) attributes << f.foreground().color().name();
            if (f.hasProperty(QTextFormat::BackgroundBrush))
                attributes << QStringLiteral("bg") + f.background().color().name();
            if (f.isAnchor()) attributes << QStringLiteral("->") + f.anchorHref();
            QString text = fragment.text();
            text.replace(QChar(0x2028), u'\n');
            out += attributes.isEmpty() ? text : u'[' + text + u'|' + attributes.join(u' ') + u']';
        }
        blocks << out;
    }
    return blocks.join(QStringLiteral("¶"));
}

QString describeHtml(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return describeDocument(document);
}

// A document that WordPad writes.
const char* const kWordPad =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 "
    "Calibri;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
    "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang7 Plain \\b bold\\b0  \\i italic\\i0  \\ul under\\ulnone  "
    "\\strike gone\\strike0\\par\r\n"
    "\\cf1\\f1\\fs28 red Arial\\cf0\\f0\\fs22\\par\r\n"
    "\\pard\\qc\\sa200 centred\\tab tab\\line line\\par\r\n}\r\n";

} // namespace

class tst_richtext : public QObject {
    Q_OBJECT

private slots:
    // ---------------------------------------------------------------- RTF read as HTML and text

    void readsRtf_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("html"); // as described by describeHtml

        QTest::newRow("WordPad")
            << QString::fromLatin1(kWordPad)
            << "Plain bold italic under gone\r\nred Arial\r\ncentred\ttab\r\nline\r\n"
            << "[Plain |11pt Calibri][bold|b 11pt Calibri][ |11pt Calibri][italic|i 11pt "
               "Calibri][ |11pt Calibri][under|u 11pt Calibri][ |11pt Calibri][gone|s "
               "11pt Calibri]¶[red Arial|14pt Arial #ff0000]¶(c)[centred\ttab\nline|11pt "
               "Calibri]¶";
        QTest::newRow("Word")
            << QString::fromLatin1("{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff31507\\deff0"
                                   "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose "
                                   "02020603050405020304}Times New Roman{\\*\\falt Times};}"
                                   "{\\f1\\fbidi \\fswiss\\fcharset0\\fprq2 Calibri;}}"
                                   "{\\colortbl;\\red0\\green0\\blue0;\\red5\\green99\\blue193;}"
                                   "{\\*\\defchp \\f1\\fs22 }{\\stylesheet{\\ql \\f1\\fs22 \\snext0 Normal;}"
                                   "{\\*\\cs10 \\additive \\sbasedon10 Default Paragraph Font;}}"
                                   "{\\*\\rsidtbl \\rsid1}{\\info{\\author Ann}{\\creatim\\yr2024}}"
                                   "{\\*\\xmlnstbl {\\xmlns1 http://schemas.microsoft.com/office/word/2003/"
                                   "wordml}}\\paperw11906 {\\*\\themedata 504b0304}"
                                   "\\pard\\plain \\ltrpar\\ql \\f1\\fs22\\lang1031 {\\rtlch \\ltrch\\b "
                                   "Gr\\u252\\'fc\\'dfe}{ \\ldblquote x\\rdblquote  }"
                                   "{\\field{\\*\\fldinst {HYPERLINK \"https://example.com/a?b=1\" \\\\o "
                                   "\"tip\"}}{\\fldrslt {\\ul\\cf2 site}}}\\par "
                                   "{\\listtext\\pard\\plain \\f1\\fs22 1.\\tab}item\\par }")
            << QString::fromUtf8("Grüße “x” site\r\n1.\titem\r\n")
            << QString::fromUtf8("[Grüße|b 11pt Calibri][ “x” |11pt Calibri][site|u 11pt "
                                 "Calibri #0563c1 ->https://example.com/a?b=1]¶[1.\titem|11pt "
                                 "Calibri]¶");
        QTest::newRow("LibreOffice")
            << QString::fromLatin1(
                   "{\\rtf1\\ansi\\deff3\\adeflang1025\n{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New "
                   "Roman;}{\\f3\\fswiss\\fprq2\\fcharset0 Liberation Sans;}{\\f4\\fnil\\fprq2\\fcharset0 "
                   "Noto Sans CJK SC;}}\n{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue0;}\n"
                   "{\\stylesheet{"
                   "\\s0\\snext0\\dbch\\af4\\langfe2052\\dbch\\af5\\afs24\\alang1081\\loch\\f3\\fs24"
                   "\\lang1031 Default Paragraph Style;}}{\\*\\generator LibreOffice/7.4.7.2$Linux_X86_64 "
                   "LibreOffice_project/40$Build-2}{\\info{\\creatim\\yr2024\\mo3}}\\deftab709\n"
                   "\\pgndec\\pard\\plain \\s0\\rtlch\\af5\\afs24\\alang1081 "
                   "\\ltrch\\lang1031\\langfe2052\\hich"
                   "\\af3\\loch\\f3\\fs24 {\\rtlch \\ltrch\\loch\\i\\highlight2\\loch Kursiv}{\\rtlch \\ltrch"
                   "\\loch  und }{\\super\\loch 2}{\\loch  \\u8364\\'80 \\u-3913\\'3f}\n\\par }")
            << QString::fromUtf8("Kursiv und 2 € \uF0B7\r\n")
            << QString::fromUtf8(
                   "[Kursiv|i 12pt Liberation Sans bg#ffff00][ und |12pt Liberation Sans][2|sup "
                   "12pt Liberation Sans][ € \uF0B7|12pt Liberation Sans]¶");

        QTest::newRow("nested groups restore the format") << "{\\rtf1 {\\b a{\\i b{\\ul\\strike c}}d}e}"
                                                          << "abcde"
                                                          << "[a|b][b|b i][c|b i u s][d|b]e";
        QTest::newRow("plain and pard reset") << "{\\rtf1\\qc\\b\\i\\fs40 a\\par\\pard\\plain b}"
                                              << "a\r\nb"
                                              << "(c)[a|b i 20pt]¶b";
        QTest::newRow("escapes") << "{\\rtf1 \\{a\\}\\\\ \\'e4\\'80 x\\-y\\~z\\_ <&>}"
                                 << QString::fromUtf8("{a}\\ ä€ xy\u00a0z\u2011 <&>")
                                 << QString::fromUtf8("{a}\\ ä€ xy\u00a0z\u2011 <&>");
        QTest::newRow("unicode with substitutes")
            << "{\\rtf1 \\u8364?\\u-3913?{\\uc2\\u228\\'61\\'62c}\\u252\\'fc \\uc0\\u233 d\\u-10179\\u-8704 "
               "e}"
            << QString::fromUtf8("€\uF0B7äcü éd😀e") << QString::fromUtf8("€\uF0B7äcü éd😀e");
        QTest::newRow("a control word stands in for a substitute")
            << "{\\rtf1 \\u945\\loch a\\u946{\\b b}}" << QString::fromUtf8("αaβb")
            << QString::fromUtf8("αaβ[b|b]");
        QTest::newRow("parameter delimiter") << "{\\rtf1\\fs24  two}"
                                             << " two"
                                             << "[ two|12pt]";
        QTest::newRow("code page of the document")
            << "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}" << QString::fromUtf8("Привет")
            << QString::fromUtf8("Привет");
        QTest::newRow("code page of the font")
            << "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\'e4{\\f1 "
               "\\'e4}\\'e4}"
            << QString::fromUtf8("äдä") << QString::fromUtf8("ä[д|Arial Cyr]ä");
        QTest::newRow("two-byte code page, second byte as a character")
            << "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'83X\\'95\\\\ a}" << QString::fromUtf8("あス表 a")
            << QString::fromUtf8("あス表 a");
        QTest::newRow("destinations left out")
            << "{\\rtf1{\\*\\generator x;}{\\*\\unknown{\\b hidden}}{\\header head}{\\footnote note}a"
               "{\\*\\bkmkstart b}{\\pict\\pngblip 8950{\\b x}4e47}{\\*\\shppict{\\pict "
               "00}}{\\nonshppict{\\pict "
               "00}}b{\\info{\\title t}}c}"
            << "abc"
            << "abc";
        QTest::newRow("binary data") << "{\\rtf1 a{\\pict\\bin5 }{\\b}}b}"
                                     << "ab"
                                     << "ab";
        QTest::newRow("links of other kinds left out")
            << "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"javascript:alert(1)\"}{\\fldrslt x}}"
               "{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}}"
            << "x3"
            << "x3";
        QTest::newRow("tables as cells and rows")
            << "{\\rtf1\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row c}"
            << "a\tb\t\r\nc"
            << "a\tb\t¶c";
        QTest::newRow("empty paragraphs keep their lines") << "{\\rtf1 a\\par\\par b\\par}"
                                                           << "a\r\n\r\nb\r\n"
                                                           << "a¶¶b¶";
        QTest::newRow("font table without semicolons or groups")
            << "{\\rtf1{\\fonttbl\\f0\\fmodern Courier New;\\f1 Symbol}\\f0 m\\f1 s}"
            << "ms"
            << "[m|Courier New][s|Symbol]";

        QTest::newRow("not RTF") << "{x} \\par\r\nline 2"
                                 << "{x} \\par\r\nline 2"
                                 << "{x} \\par¶line 2";
        QTest::newRow("empty document") << "{\\rtf1}"
                                        << ""
                                        << "";
        QTest::newRow("unbalanced") << "{\\rtf1 a}}b{"
                                    << "ab"
                                    << "ab";
        QTest::newRow("cut short") << "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 {\\b bold \\'e"
                                   << "bold "
                                   << "[bold |b Arial]";
        QTest::newRow("malformed control words")
            << "{\\rtf1 \\u \\uc-5\\u65?B\\fs-4 \\cf99 \\f77 \\highlight-1 \\'zz \\ab99999999999999 c\\}"
            << "ABzz c}"
            << "ABzz c}";
    }
    void readsRtf() {
        QFETCH(QString, rtf);
        QFETCH(QString, plain);
        QFETCH(QString, html);
        const desktop::richtext::RtfRendering rendering = renderRtf(rtf);
        QCOMPARE(rendering.plainText, plain);
        QCOMPARE(plainTextOfRtf(rtf), plain);
        if (html.isEmpty())
            QCOMPARE(rendering.html, QString());
        else
            QCOMPARE(describeHtml(rendering.html), html);
    }

    void deepNestingIsCapped() {
        const auto nested = [](int depth) {
            return QStringLiteral("{\\rtf1 a") + QString(depth, u'{') + QStringLiteral("\\b deep") +
                   QString(depth, u'}') + QStringLiteral("b}");
        };
        QCOMPARE(renderRtf(nested(150)).plainText, QStringLiteral("adeepb"));
        QCOMPARE(describeHtml(renderRtf(nested(150)).html), QStringLiteral("a[deep|b]b"));
        // Beyond the cap the deep text is left out; the groups around it still close.
        QCOMPARE(renderRtf(nested(300)).plainText, QStringLiteral("ab"));
        QCOMPARE(renderRtf(nested(1'000'000)).plainText, QStringLiteral("ab"));
        QCOMPARE(renderRtf(QStringLiteral("{\\rtf1 x") + QString(2'000'000, u'{')).plainText,
                 QStringLiteral("x"));
    }

    void aDocumentCutShortReadsAsTheStartOfItsText() {
        const QString rtf = QString::fromLatin1(kWordPad);
        const QString whole = plainTextOfRtf(rtf);
        for (qsizetype n = 5; n < rtf.size(); ++n) { // from "{\rtf" on
            // A control word cut short is another word ("\pard" -> "\par"): cut between words.
            if (rtf[n].isLetterOrNumber() || rtf[n] == u'-') continue;
            const desktop::richtext::RtfRendering part = renderRtf(rtf.first(n));
            QVERIFY2(whole.startsWith(part.plainText),
                     qPrintable(QString::number(n) + u' ' + part.plainText));
        }
    }

    // ---------------------------------------------------------------- HTML written as RTF

    void writesRtfOfHtml_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("document"); // the RTF read back, described as above

        QTest::newRow("bold and italic") << "<b>Bold</b> and <i>italic</i>"
                                         << "[Bold|b] and [italic|i]";
        QTest::newRow("underline, strike, super- and subscript")
            << "<u>u</u><s>s</s>x<sup>2</sup>y<sub>i</sub>"
            << "[u|u][s|s]x[2|sup]y[i|sub]";
        QTest::newRow("size, font and colour from CSS")
            << "<span style=\"font-size:10.5pt;font-family:'Courier New',monospace;color:#336699\">x</span>"
               "<span style=\"font-size:16px;font-family:sans-serif\">y</span><font color=red size=5>z</font>"
            << "[x|10.5pt Courier New #336699][y|12pt Arial][z|18pt #ff0000]";
        QTest::newRow("paragraphs, alignment and line breaks")
            << "<p>one</p><p style=\"text-align:center\">two<br>lines</p><p align=right>three</p>"
            << "one¶(c)two\nlines¶(r)three";
        QTest::newRow("a heading") << "<h1>Title</h1><p>text</p>"
                                   << "[Title|b 24pt]¶text";
        QTest::newRow("lists") << "<ul><li>one</li><li>two</li></ul><ol><li>first</li></ol>"
                               << QString::fromUtf8("•\tone¶•\ttwo¶1.\tfirst");
        QTest::newRow("a link") << "<a href=\"https://example.com/?q=a%20b\">site</a> and "
                                   "<a href=\"javascript:alert(1)\">script</a>"
                                << "[site|u #0000ff ->https://example.com/?q=a%20b] and [script|u #0000ff]";
        QTest::newRow("characters beyond ASCII and RTF syntax")
            << QString::fromUtf8("<p>{a} \\ ä € 漢 😀&nbsp;x</p>")
            << QString::fromUtf8("{a} \\ ä € 漢 😀\u00a0x");
        QTest::newRow("as a browser offers it")
            << "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"><span style=\"color: "
               "rgb(32, 33, 36); font-family: arial, sans-serif; font-size: 14px; font-weight: 700;\">Bold"
               "</span><span style=\"color: rgb(32, 33, 36); font-family: arial, sans-serif; font-size: "
               "14px;\"> plain</span>"
            << "[Bold|b 10.5pt arial #202124][ plain|10.5pt arial #202124]";
        QTest::newRow("with fragment markers")
            << "<html><body>\n<!--StartFragment--><b>a</b>b<!--EndFragment-->\n</body>\n</html>"
            << "[a|b]b";
        QTest::newRow("a picture is left out") << "a<img src=\"/etc/hostname\" width=10 height=10>b"
                                               << "ab";
    }
    void writesRtfOfHtml() {
        QFETCH(QString, html);
        QFETCH(QString, document);
        const QString rtf = rtfOfHtml(html);
        QVERIFY2(rtf.startsWith(QLatin1String("{\\rtf1\\ansi")) && rtf.endsWith(u'}'), qPrintable(rtf));
        // Every character is ASCII, as RTF readers expect.
        for (const QChar c : rtf)
            QVERIFY2(c.unicode() < 0x80, qPrintable(rtf));
        QCOMPARE(describeHtml(renderRtf(rtf).html), document);
    }

    void deepHtmlNestingKeepsTheText() {
        // Found by fuzzing: Qt's HTML reader took minutes for elements nested 100,000 deep.
        const auto nested = [](const QString& open, const QString& close, int depth, const QString& inner) {
            return open.repeated(depth) + inner + close.repeated(depth) + QStringLiteral("after");
        };
        const QString bold = QStringLiteral("<b>deep</b>");
        // Up to the cap the formatting inside stays.
        QCOMPARE(describeHtml(renderRtf(rtfOfHtml(nested(QStringLiteral("<span>"), QStringLiteral("</span>"),
                                                         200, bold)))
                                  .html),
                 QStringLiteral("[deep|b]after"));
        // Beyond it the deep elements lose their tags, never their text.
        for (const QString& tag : {QStringLiteral("span"), QStringLiteral("div"), QStringLiteral("font")}) {
            const QString html = nested(u'<' + tag + u'>', QStringLiteral("</") + tag + u'>', 100000, bold);
            // (after the blocks of a <div> the text goes on in a paragraph of its own)
            QCOMPARE(plainTextOfRtf(rtfOfHtml(html)).remove(QStringLiteral("\r\n")),
                     QStringLiteral("deepafter"));
        }
        // Unclosed, as a program cut off in the middle of its HTML would leave them.
        QCOMPARE(
            plainTextOfRtf(rtfOfHtml(QStringLiteral("<b>").repeated(100000) + QStringLiteral("x"))).trimmed(),
            QStringLiteral("x"));
        // Elements that do not nest, many of them, stay as they are.
        QCOMPARE(plainTextOfRtf(rtfOfHtml(QStringLiteral("<p>a").repeated(3) +
                                          QStringLiteral("<br>").repeated(300) + QStringLiteral("b")))
                     .count(u'a'),
                 3);
    }

    void writesUnicodeWithFallbacks() {
        const QString rtf = rtfOfHtml(QString::fromUtf8("ä€漢😀 {\\}"));
        QVERIFY2(
            rtf.contains(QLatin1String("\\u228\\'e4\\u8364\\'80\\u28450?\\u-10179?\\u-8704? \\{\\\\\\}")),
            qPrintable(rtf));
        QVERIFY2(rtf.contains(QLatin1String("\\uc1")), qPrintable(rtf));
    }

    void writesFontAndColourTables() {
        const QString rtf =
            rtfOfHtml(QStringLiteral("<span style=\"font-family:Alpha;color:#ff0000\">a</span>"
                                     "<span style=\"font-family:Alpha;color:#00ff00\">b</span>"
                                     "<span style=\"font-family:'Beta Serif';color:#ff0000\">"
                                     "c</span>"));
        QVERIFY2(
            rtf.contains(QLatin1String("{\\f1\\fnil\\fcharset0 Alpha;}{\\f2\\fnil\\fcharset0 Beta Serif;}")),
            qPrintable(rtf));
        QVERIFY2(rtf.contains(QLatin1String("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}")),
                 qPrintable(rtf));
        QVERIFY2(rtf.contains(QLatin1String("{\\f1\\cf1 a}{\\f1\\cf2 b}{\\f2\\cf1 c}")), qPrintable(rtf));
    }

    void roundTripOfARichBlock() {
        // RTF read as HTML and written again keeps its text and formatting.
        const QString rtf = QString::fromLatin1(kWordPad);
        const QString again = rtfOfHtml(renderRtf(rtf).html);
        QCOMPARE(describeHtml(renderRtf(again).html), describeHtml(renderRtf(rtf).html));
    }

    // ---------------------------------------------------------------- whether HTML shows text

    void htmlShowsText_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("shows");
        QTest::newRow("text") << "<b>x</b>" << true;
        QTest::newRow("an entity") << "<p>&amp;</p>" << true;
        QTest::newRow("a picture alone") << "<meta charset='utf-8'><img src=\"a.png\" alt=\"alt\">" << false;
        QTest::newRow("blanks and non-breaking spaces") << " <p>&nbsp;&#160;\u00a0</p>\r\n<br>" << false;
        QTest::newRow("head, style and script") << "<html><head><title>T</title><style>p{}</style></"
                                                   "head><body><script>x()</script> </body></html>"
                                                << false;
        QTest::newRow("a comment and a quoted >") << "<!-- c --><a title='>x'></a>" << false;
        QTest::newRow("a script to the end") << "<script>never closed" << false;
        QTest::newRow("a head never closed") << "<head><p>text" << true;
        QTest::newRow("empty") << "" << false;
    }
    void htmlShowsText() {
        QFETCH(QString, html);
        QFETCH(bool, shows);
        QCOMPARE(desktop::richtext::htmlShowsText(html), shows);
    }
};

// A Qt GUI application: font sizes of HTML and CSS are measured against its screen.
QTEST_MAIN(tst_richtext)
#include "tst_richtext.moc"
