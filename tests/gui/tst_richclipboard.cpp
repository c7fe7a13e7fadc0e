// Rich text on the clipboard of the process (offscreen): what QtDesktop offers with an RTF text, and
// how it reads formatted text that another program offers as HTML only.

#include "desktop/qt/qtdesktop.h"
#include "desktop/richtext/rtfreader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

using desktop::ClipFormat;
using desktop::QtDesktop;

namespace {

// The fragments of an HTML document as Qt reads it, "*text*" when bold, "|" between them, "¶" between
// paragraphs.
QString fragmentsOf(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QStringList parts;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            parts << (f.charFormat().fontWeight() >= QFont::Bold ? u'*' + f.text() + u'*' : f.text());
        }
        blocks << parts.join(u'|');
    }
    return blocks.join(QStringLiteral("¶"));
}

// Another program's offer on the clipboard.
void offer(const QString& html, const QImage& picture = {}) {
    auto* data = new QMimeData;
    data->setHtml(html);
    if (!picture.isNull()) data->setImageData(picture);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

class tst_richclipboard : public QObject {
    Q_OBJECT

private slots:
    void richTextIsOfferedAsRtfHtmlAndPlainText() {
        QtDesktop d(nullptr);
        d.clearClipboard();
        d.setClipboardText(QStringLiteral("old plain text"));
        const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b Bold} and (plain) "
                                           "caf\\'e9\\par next}");
        d.setClipboardText(rtf, ClipFormat::RichText);

        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        for (const QString& name :
             {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"), QStringLiteral("text/richtext"),
              QStringLiteral("text/html"), QStringLiteral("text/plain")})
            QVERIFY2(data->hasFormat(name), qPrintable(name));
        QCOMPARE(data->data(QStringLiteral("text/rtf")), rtf.toLatin1());
        QCOMPARE(fragmentsOf(data->html()), QStringLiteral("*Bold*| and (plain) café¶next"));
        QCOMPARE(data->text(), QStringLiteral("Bold and (plain) café\r\nnext"));
        QCOMPARE(d.clipboardText(ClipFormat::RichText), rtf); // the RTF, not the HTML read back
        QCOMPARE(d.clipboardText(), QStringLiteral("Bold and (plain) café\r\nnext"));

        // A picture put on it later goes beside the texts.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        d.setClipboardImage(picture);
        data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(d.clipboardText(ClipFormat::RichText), rtf);
        QCOMPARE(fragmentsOf(data->html()), QStringLiteral("*Bold*| and (plain) café¶next"));
        QVERIFY(d.clipboardHasFormat(ClipFormat::Bitmap));

        // Plain text replaces all of it: a program that reads HTML or RTF first pastes the new text.
        d.setClipboardText(QStringLiteral("other"));
        data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(d.clipboardText(), QStringLiteral("other"));
        QCOMPARE(d.clipboardText(ClipFormat::RichText), QString());
        QVERIFY(!d.clipboardHasFormat(ClipFormat::Bitmap));

        // Rich text without text offers neither HTML nor plain text, and drops the old plain text.
        d.setClipboardText(QStringLiteral("{\\rtf1{\\pict 0000}}"), ClipFormat::RichText);
        data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(!data->hasHtml());
        QVERIFY(!d.clipboardHasFormat(ClipFormat::PlainText));
        QVERIFY(d.clipboardHasFormat(ClipFormat::RichText));
    }

    void htmlOfAnotherProgramIsReadAsRtf() {
        QtDesktop d(nullptr);
        offer(
            QStringLiteral("<meta charset='utf-8'><span style=\"font-family: Arial; color: rgb(200, 0, 0);\">"
                           "<b>Bold</b> plain ä €</span>"));
        QVERIFY(d.clipboardHasFormat(ClipFormat::RichText));
        const QString rtf = d.clipboardText(ClipFormat::RichText);
        QVERIFY2(rtf.startsWith(QLatin1String("{\\rtf1\\ansi")), qPrintable(rtf));
        QVERIFY2(rtf.contains(QLatin1String("Arial;}")) &&
                     rtf.contains(QLatin1String("\\red200\\green0\\blue0;")),
                 qPrintable(rtf));
        QCOMPARE(fragmentsOf(desktop::richtext::renderRtf(rtf).html), QStringLiteral("*Bold*| plain ä €"));
        QCOMPARE(d.clipboardText(), QString()); // no plain text was offered

        // RTF offered beside the HTML (a word processor) is taken as it is.
        auto* both = new QMimeData;
        both->setHtml(QStringLiteral("<b>html</b>"));
        both->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1 {\\b rtf}}"));
        QGuiApplication::clipboard()->setMimeData(both);
        QCOMPARE(d.clipboardText(ClipFormat::RichText), QStringLiteral("{\\rtf1 {\\b rtf}}"));
    }

    void htmlOfAPictureAloneIsNoRichText() {
        QtDesktop d(nullptr);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // A browser's copy of a picture.
        offer(QStringLiteral("<meta charset='utf-8'><img src=\"https://example.com/a.png\" alt=\"a\"/>"),
              picture);
        QVERIFY(!d.clipboardHasFormat(ClipFormat::RichText));
        QCOMPARE(d.clipboardText(ClipFormat::RichText), QString());
        QVERIFY(d.clipboardHasFormat(ClipFormat::Bitmap));
        // The answer, kept while the clipboard stays, follows the next offer.
        offer(QStringLiteral("<p>text</p>"));
        QVERIFY(d.clipboardHasFormat(ClipFormat::RichText));
        offer(QStringLiteral("<p> </p>"));
        QVERIFY(!d.clipboardHasFormat(ClipFormat::RichText));
        d.clearClipboard();
        QVERIFY(!d.clipboardHasFormat(ClipFormat::RichText));
    }
};

QTEST_MAIN(tst_richclipboard)
#include "tst_richclipboard.moc"
