// The /CLIP commands, /INC.CLIP and the rich block against the fake desktop: the clipboard text each
// command leaves, what /CLIP.TXT.SEND types, the file loads and their strict failures, and the paste
// of a rich block.

#include "assign/richtext.h"
#include "assign/syntax.h"
#include "runnerrig.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using assign::kActivateEditor;
using assign::keys;
using assign::RunnerRig;

namespace {

// The characters that a journal of typed actions produced (keys as <n>).
QString typedText(const desktop::FakeDesktop& desktop) {
    QString out;
    for (const auto& action : desktop.typedActions()) {
        if (action.kind == desktop::keys::KeyAction::Kind::Character)
            out += QString::fromUcs4(&action.character, 1);
        else
            out += QStringLiteral("<%1>").arg(action.virtualKey);
    }
    return out;
}

} // namespace

class tst_commands_clip : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;

private slots:
    void textCommands_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QString>("after");

        // /INC.CLIP: the rightmost number counts up as a decimal string
        QTest::newRow("inc page") << "Page 7"
                                  << "{/INC.CLIP}"
                                  << "Page 8";
        QTest::newRow("inc release") << "Rel 2.9"
                                     << "{/INC.CLIP}"
                                     << "Rel 2.10";
        QTest::newRow("inc 199") << "199"
                                 << "{/INC.CLIP}"
                                 << "200";
        QTest::newRow("inc 99") << "99"
                                << "{/INC.CLIP}"
                                << "100";
        QTest::newRow("inc 9") << "9"
                               << "{/INC.CLIP}"
                               << "10";
        QTest::newRow("inc inside") << "A-9b"
                                    << "{/INC.CLIP}"
                                    << "A-10b";
        QTest::newRow("inc x9y") << "x9y"
                                 << "{/INC.CLIP}"
                                 << "x10y";
        QTest::newRow("inc runs of digits count alone") << "0.99"
                                                        << "{/INC.CLIP}"
                                                        << "0.100";
        QTest::newRow("inc only the last number") << "3 apples, 41 pears"
                                                  << "{/INC.CLIP}"
                                                  << "3 apples, 42 pears";
        QTest::newRow("inc without digits") << "none"
                                            << "{/INC.CLIP}"
                                            << "none";
        QTest::newRow("inc empty") << ""
                                   << "{/INC.CLIP}"
                                   << "";

        // trim: codes up to 32 and the no-break space, at both ends only
        QTest::newRow("trim") << " \t\r\n\u00a0a  b\u00a0 \r\n"
                              << "{/CLIP.TXT.TRIM}"
                              << "a  b";
        QTest::newRow("trim to nothing") << "  \r\n \r\n"
                                         << "{/CLIP.TXT.TRIM}"
                                         << "";
        QTest::newRow("trim keeps other spaces") << "\u2003x\u2003"
                                                 << "{/CLIP.TXT.TRIM}"
                                                 << "\u2003x\u2003";

        QTest::newRow("upcase") << "Straße 1a"
                                << "{/CLIP.TXT.UPCASE}"
                                << "STRASSE 1A";
        QTest::newRow("to uppercase") << "abc"
                                      << "{/CLIP.TO.UPPERCASE}"
                                      << "ABC";
        QTest::newRow("lowcase") << "ÄBC"
                                 << "{/CLIP.TXT.LOWCASE}"
                                 << "äbc";
        QTest::newRow("to lowercase") << "ABC"
                                      << "{/CLIP.TO.LOWERCASE}"
                                      << "abc";

        // codes: the leading number, rounded half to even, as a Windows-1252 code
        QTest::newRow("remove CR") << "a\r\nb\r\n"
                                   << "{/CLIP.TXT.REMOVE.ASC 13}"
                                   << "a\nb\n";
        QTest::newRow("remove rounds half to even") << "ABC"
                                                    << "{/CLIP.TXT.REMOVE.ASC 65.5}"
                                                    << "AC";
        QTest::newRow("remove euro") << "5 € net"
                                     << "{/CLIP.TXT.REMOVE.ASC 128}"
                                     << "5  net";
        QTest::newRow("remove no-break space") << "1\u00a0000"
                                               << "{/CLIP.TXT.REMOVE.ASC 160}"
                                               << "1000";
        QTest::newRow("remove outside 0..255") << "a\u0100"
                                               << "{/CLIP.TXT.REMOVE.ASC 256}"
                                               << "a\u0100";
        QTest::newRow("replace comma by point") << "1,5,7"
                                                << "{/CLIP.TXT.REPLACE.ASC 44,46}"
                                                << "1.5.7";
        QTest::newRow("replace in one pass") << "aab"
                                             << "{/CLIP.TXT.REPLACE.ASC 97,98}"
                                             << "bbb";
        QTest::newRow("replace equal codes") << "abc"
                                             << "{/CLIP.TXT.REPLACE.ASC 98,98}"
                                             << "abc";
        QTest::newRow("replace second code outside") << "abc"
                                                     << "{/CLIP.TXT.REPLACE.ASC 97,300}"
                                                     << "abc";

        // before and behind: the argument's line breaks come back as CR LF
        QTest::newRow("before") << "World"
                                << "{/CLIP.TXT.BEFOR Hello }"
                                << "Hello World";
        QTest::newRow("behind") << "Hello"
                                << "{/CLIP.TXT.BEHND  World}"
                                << "Hello World";
        QTest::newRow("before two lines") << "X"
                                          << "{/CLIP.TXT.BEFOR a\r\nb\r\n}"
                                          << "a\r\nb\r\nX";
        QTest::newRow("before nothing") << "same"
                                        << "{/CLIP.TXT.BEFOR}"
                                        << "same";

        QTest::newRow("clear") << "gone"
                               << "{/CLIP.CLEAR}"
                               << "";
    }
    void textCommands() {
        QFETCH(QString, before);
        QFETCH(QString, assign);
        QFETCH(QString, after);
        RunnerRig rig;
        rig.desktop.clipboard().plainText = before;
        rig.click(assign);
        QCOMPARE(rig.desktop.clipboardText(), after);
        QVERIFY(rig.desktop.messages().empty()); // lenient: failures are skipped
        QVERIFY(rig.desktop.journal().filter("keys").isEmpty());
    }

    void unchangedTextIsNotWritten() {
        RunnerRig rig;
        rig.desktop.clipboard().image = QImage(2, 2, QImage::Format_RGB32);
        rig.click("{/CLIP.TXT.TRIM}{/INC.CLIP}{/CLIP.TXT.UPCASE}{/CLIP.TXT.BEHND}");
        QVERIFY(rig.desktop.journal().filter("clipboard").isEmpty());
        QVERIFY(!rig.desktop.clipboardHasFormat(desktop::ClipFormat::PlainText));
    }

    void codeOutsideTheRangeFollowsTheMode() {
        RunnerRig rig;
        rig.desktop.clipboard().plainText = "abc";
        QCOMPARE(rig.click("{/CLIP.TXT.REMOVE.ASC -1}x"), (QStringList{kActivateEditor, keys("x"), "beep"}));
        rig.click("{/APP.OPEN y}{/CLIP.TXT.REPLACE.ASC 97,256}x");
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QVERIFY(rig.desktop.messages()[0].text.contains("256"));
        QVERIFY(rig.desktop.journal().filter("keys").isEmpty());
    }

    // --------------------------------------------------------------- a copy typed just before

    // The target takes the clipboard a while after the copy chord reached it; every command that
    // reads or writes the clipboard sees the copy, and a run without a copy chord does not wait.
    void clipboardCommandsSeeACopyTypedBefore_data() {
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("upper case") << "{HOLD.CONTROL}a{HOLD.CONTROL}c{/CLIP.TXT.UPCASE}"
                                    << " HELLO WORLD ÄÖÜ";
        QTest::newRow("cut, then behind") << "{HOLD.CONTROL}x{/CLIP.TXT.BEHND !}"
                                          << " hello world äöü!";
        QTest::newRow("copy by key codes")
            << "{/SEND.KEYDWN 17}{/SEND.KEY 67}{/SEND.KEYUP 17}{/CLIP.TXT.TRIM}"
            << "hello world äöü";
        QTest::newRow("clear after a copy") << "{HOLD.CONTROL}c{/CLIP.CLEAR}"
                                            << "";
        // Dual mode: the chunk is typed, then put on the clipboard, after the copy it typed.
        QTest::newRow("dual mode") << "{HOLD.CONTROL}c"
                                   << "^c";
    }
    void clipboardCommandsSeeACopyTypedBefore() {
        QFETCH(QString, assign);
        QFETCH(QString, clipboard);
        RunnerRig rig;
        rig.desktop.clipboard().plainText = "PRE-CLIP marker";
        rig.desktop.copyLater(" hello world äöü", 0.3);
        if (QTest::currentDataTag() == QByteArray("dual mode")) rig.state.dualMode = 1;
        rig.click(assign);
        QCOMPARE(rig.desktop.clipboardText(), clipboard);
    }

    void noCopyChordNoWait() {
        RunnerRig rig;
        rig.desktop.clipboard().plainText = "abc";
        rig.desktop.copyLater("never", 0.3);
        const double start = rig.desktop.secondsSinceMidnight();
        rig.click("{HOLD.CONTROL}v{HOLD.SHIFT}{KEY.INSERT}{/CLIP.TXT.UPCASE}");
        QCOMPARE(rig.desktop.clipboardText(), QStringLiteral("ABC"));
        QVERIFY(rig.desktop.secondsSinceMidnight() - start < 0.1);
    }

    void aCopyThatNeverComesEndsTheWait() {
        RunnerRig rig;
        rig.desktop.clipboard().plainText = "abc";
        const double start = rig.desktop.secondsSinceMidnight();
        rig.click("{HOLD.CONTROL}c{/CLIP.TXT.UPCASE}");
        QCOMPARE(rig.desktop.clipboardText(), QStringLiteral("ABC")); // went on as without the wait
        const double waited = rig.desktop.secondsSinceMidnight() - start;
        QVERIFY2(waited >= desktop::kTypedCopyWait && waited < desktop::kTypedCopyWait + 0.2,
                 qPrintable(QString::number(waited)));
    }

    // --------------------------------------------------------------- /CLIP.TXT.SEND

    void sendTypesTheTextWithAngleBrackets() {
        RunnerRig rig;
        rig.desktop.clipboard().plainText = "f(x) = {a} + 50% ~ ^";
        QCOMPARE(rig.click("{/CLIP.TXT.SEND}"),
                 (QStringList{kActivateEditor, keys("f{(}x{)} = <a> {+} 50{%} {~} {^}")}));
        QCOMPARE(typedText(rig.desktop), QStringLiteral("f(x) = <a> + 50% ~ ^"));
        QCOMPARE(rig.desktop.clipboardText(), QStringLiteral("f(x) = {a} + 50% ~ ^")); // unchanged
    }

    // --------------------------------------------------------------- files

    void loadText() {
        QVERIFY(m_files.isValid());
        QFile f(m_files.filePath("t.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("one\ntwo");
        f.close();
        RunnerRig rig;
        rig.desktop.clipboard().image = QImage(2, 2, QImage::Format_RGB32);
        rig.click("{/CLIP.TXT.LOAD " + f.fileName() + "}");
        QCOMPARE(rig.desktop.clipboardText(), QStringLiteral("one\r\ntwo\r\n"));
        QVERIFY(rig.desktop.clipboardImage().isNull()); // the clipboard holds exactly the text
    }

    void loadImage() {
        QImage picture(5, 7, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString path = m_files.filePath("p.bmp");
        QVERIFY(picture.save(path, "BMP"));
        RunnerRig rig;
        rig.desktop.clipboard().plainText = "old";
        QCOMPARE(rig.click("{/CLIP.IMG.LOAD " + path + "}").mid(0, 2),
                 (QStringList{"clipboard clear", "clipboard image 5x7"}));
        QVERIFY(!rig.desktop.clipboardHasFormat(desktop::ClipFormat::PlainText));
    }

    void fileLoadsAreStrict_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("missing text") << "{/CLIP.TXT.LOAD %1/missing.txt}";
        QTest::newRow("no text file name") << "{/CLIP.TXT.LOAD}";
        QTest::newRow("huge text") << "{/CLIP.TXT.LOAD %1/huge.txt}";
        QTest::newRow("missing picture") << "{/CLIP.IMG.LOAD %1/missing.bmp}";
        QTest::newRow("unknown picture format") << "{/CLIP.IMG.LOAD %1/junk.bmp}";
    }
    void fileLoadsAreStrict() {
        QFETCH(QString, command);
        QFile junk(m_files.filePath("junk.bmp"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("BM but nothing more");
        junk.close();
        QFile huge(m_files.filePath("huge.txt"));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(50LL * 1024 * 1024));
        huge.close();
        RunnerRig rig;
        rig.desktop.clipboard().plainText = "kept";
        rig.click(command.replace("%1", m_files.path()) + "after");
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QCOMPARE(rig.desktop.messages()[0].title, QStringLiteral("Error message"));
        QVERIFY(rig.desktop.journal().filter("after").isEmpty());
        QVERIFY(rig.desktop.journal().filter("clipboard").isEmpty());
        QCOMPARE(rig.desktop.clipboardText(), QStringLiteral("kept"));
    }

    // --------------------------------------------------------------- the rich block

    void richBlock() {
        RunnerRig rig;
        rig.desktop.clipboard().plainText = "old";
        // The characters the normalisation wrapped in braces stand as written again, also "\~".
        QCOMPARE(rig.click("{/RICH.BEGIN}{\\rtf1 a+b (c)\\~{\\b 100%}}{/RICH.END}after"),
                 (QStringList{"clipboard clear", "clipboard rich \"{\\\\rtf1 a+b (c)\\\\~{\\\\b 100%}}\"",
                              kActivateEditor, "keys \"^v\"", kActivateEditor, keys("after")}));
        QCOMPARE(rig.desktop.clipboardText(desktop::ClipFormat::RichText),
                 QStringLiteral("{\\rtf1 a+b (c)\\~{\\b 100%}}"));
        QCOMPARE(rig.desktop.clipboardText(), QStringLiteral("a+b (c)\u00a0100%"));
    }

    void richBlockInTheMiddle() {
        RunnerRig rig;
        const QStringList journal = rig.click("before{/RICH.BEGIN}{\\rtf1 x\r\ny}{/RICH.END}{/RICH.END}");
        QCOMPARE(journal.first(2), (QStringList{kActivateEditor, keys("before")}));
        // Its LFs are gone; the run goes on behind the first {/RICH.END}, and a lone one is ignored.
        QCOMPARE(journal.mid(2), (QStringList{"clipboard clear", "clipboard rich \"{\\\\rtf1 x\\ry}\"",
                                              "keys \"^v\"", kActivateEditor, kActivateEditor}));
        QCOMPARE(rig.desktop.clipboardText(), QStringLiteral("xy"));
    }

    void richBlockWithoutEndPastesTheRest() {
        RunnerRig rig;
        QCOMPARE(rig.click("{/RICH.BEGIN}{\\rtf1 x}{/ME.HIDE}tail"),
                 (QStringList{"clipboard clear", "clipboard rich \"{\\\\rtf1 x}{/ME.HIDE}tail\"",
                              kActivateEditor, "keys \"^v\"", kActivateEditor}));
        QCOMPARE(rig.shell.calls("hidePanel"), QStringList{});
    }

    void richBlockThatIsNoRtf() {
        RunnerRig rig;
        QCOMPARE(rig.click("{/RICH.BEGIN}plain{/RICH.END}").mid(0, 2),
                 (QStringList{"clipboard clear", "clipboard rich \"plain\""}));
        QCOMPARE(rig.desktop.clipboardText(), QStringLiteral("plain"));
        QCOMPARE(rig.click("{/RICH.BEGIN}{/RICH.END}").mid(0, 3),
                 (QStringList{"clipboard clear", "clipboard rich \"\"", "keys \"^v\""}));
        QVERIFY(!rig.desktop.clipboardHasFormat(desktop::ClipFormat::PlainText)); // no empty plain text
    }

    void unprotect() {
        const QString written = "{\\rtf1 a+b ~ (c) {^} \\~ 5%}";
        QCOMPARE(assign::unprotectKeyString(assign::escapeKeyString(written)), written);
    }

    void richBlockIsNotPastedIntoThePanel() {
        RunnerRig rig;
        rig.state.windowHistory[0] = 0; // no target: the panel stays in front
        const QStringList journal = rig.click("{/RICH.BEGIN}{\\rtf1 x}{/RICH.END}");
        QVERIFY(journal.contains("clipboard rich \"{\\\\rtf1 x}\""));
        QVERIFY(journal.filter("keys").isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_commands_clip)
#include "tst_commands_clip.moc"
