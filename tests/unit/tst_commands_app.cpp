// The /APP commands against the fake desktop: opening files and programs (program-relative names,
// the drive step), pictures to the clipboard and into the viewer, text files into the viewer, the
// activation switches, and the strict failures of the file commands. Also the text-file reading that
// /APP.VIEW.TXT and /CLIP.TXT.LOAD share.

#include "assign/textfile.h"
#include "runnerrig.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using assign::kActivateEditor;
using assign::keys;
using assign::RunnerRig;

namespace {

[[nodiscard]] bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString savePicture(const QString& path, QSize size, const char* format) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    if (!picture.save(path, format)) qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class tst_commands_app : public QObject {
    Q_OBJECT

    QTemporaryDir m_home; // the program folder
    QTemporaryDir m_files;

    QString file(const QString& name) const { return m_files.filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid() && m_files.isValid());
        qputenv("PLINKERPAD_HOME", m_home.path().toLocal8Bit());
    }

    // --------------------------------------------------------------- /APP.OPEN

    void open_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>(
            "opened"); // file and parameters as the journal quotes them; %1 the program folder
        QTest::newRow("file") << "letter.txt"
                              << "\"letter.txt\" \"\"";
        QTest::newRow("parameters after the first comma") << "editor,a.txt,b.txt"
                                                          << "\"editor\" \"a.txt,b.txt\"";
        QTest::newRow("nothing trimmed") << "editor, a.txt"
                                         << "\"editor\" \" a.txt\"";
        QTest::newRow("program folder") << "\\tools\\x.exe"
                                        << "\"%1/tools/x.exe\" \"\"";
        QTest::newRow("parameter in the program folder") << "notepad.exe,\\readme.txt"
                                                         << "\"notepad.exe\" \"%1/readme.txt\"";
        QTest::newRow("address") << "https://example.org/a?b=1"
                                 << "\"https://example.org/a?b=1\" \"\"";
    }
    void open() {
        QFETCH(QString, argument);
        QFETCH(QString, opened);
        RunnerRig rig;
        // The new program keeps the front: no re-activation after the command; the next text is
        // delivered with the usual activation.
        QCOMPARE(rig.click("{/APP.OPEN " + argument + "}x"),
                 (QStringList{"open " + QString(opened).replace("%1", m_home.path()), kActivateEditor,
                              keys("x")}));
        QVERIFY(rig.desktop.messages().empty());
    }

    void openOnADriveChangesTheFolderFirst() {
        RunnerRig rig;
        // Where a drive letter cannot exist, its folder does not either: a strict failure.
        rig.click("{/APP.OPEN C:\\data\\letter.txt}x");
        QCOMPARE(rig.desktop.journal().first(), QStringLiteral("chdir \"C:\\\\data\\\\\" failed"));
        QVERIFY(rig.desktop.journal().filter("open ").isEmpty());
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QVERIFY(rig.desktop.messages()[0].text.contains("C:\\data\\"));
        QVERIFY(rig.desktop.journal().filter("keys").isEmpty());
    }

    void openMakesTheRunStrict() {
        RunnerRig rig;
        rig.click("{/APP.OPEN x}{/SEND.ASC 300}after");
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QVERIFY(rig.desktop.journal().filter("after").isEmpty());
    }

    void openClip() {
        RunnerRig rig;
        rig.desktop.clipboard().plainText = "https://example.org";
        QCOMPARE(rig.click("{/APP.OPEN.CLIP}"), QStringList{"open \"https://example.org\" \"\""});
        // strict from here on
        rig.click("{/APP.OPEN.CLIP}{/VAR.DIV 0}after");
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
    }

    // --------------------------------------------------------------- /APP.PIC.TO.CLIP

    void pictureToClipboard() {
        RunnerRig rig;
        const QString bmp = savePicture(file("a.bmp"), QSize(16, 8), "BMP");
        const QString png = savePicture(file("b.png"), QSize(4, 3), "PNG");
        QCOMPARE(rig.click("{/APP.PIC.TO.CLIP " + bmp + "}"),
                 (QStringList{"clipboard clear", "clipboard image 16x8", kActivateEditor}));
        QCOMPARE(rig.click("{/APP.PIC.TO.CLIP " + png + "}").mid(0, 2),
                 (QStringList{"clipboard clear", "clipboard image 4x3"}));
        // Lenient: a picture that cannot be loaded leaves the one loaded last.
        QCOMPARE(rig.click("{/APP.PIC.TO.CLIP " + file("missing.bmp") + "}").mid(0, 2),
                 (QStringList{"clipboard clear", "clipboard image 4x3"}));
        QVERIFY(rig.desktop.messages().empty());
    }

    void pictureToClipboardWithoutAnEarlierPicture() {
        RunnerRig rig;
        QVERIFY(writeFile(file("not-a-picture.bmp"), "just text"));
        QCOMPARE(rig.click("{/APP.PIC.TO.CLIP " + file("not-a-picture.bmp") + "}"),
                 (QStringList{"clipboard clear", kActivateEditor}));
        // In a strict run the failure ends the run, before the clipboard is touched.
        rig.click("{/APP.OPEN x}{/APP.PIC.TO.CLIP " + file("not-a-picture.bmp") + "}");
        QVERIFY(rig.desktop.journal().filter("clipboard").isEmpty());
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
    }

    // --------------------------------------------------------------- the viewer

    void viewPicture() {
        RunnerRig rig;
        const QString png = savePicture(file("v.png"), QSize(30, 20), "PNG");
        rig.click("{/APP.VIEW.PIC " + png + "}");
        QCOMPARE(rig.shell.calls("showViewer"), QStringList{"showViewer picture 30x20"});
        QCOMPARE(rig.shell.viewedText, QString());
    }

    void viewText() {
        RunnerRig rig;
        QVERIFY(writeFile(file("lines.txt"), "first\r\nsecond\rthird\nfourth"));
        rig.click("{/APP.VIEW.TXT " + file("lines.txt") + "}");
        QCOMPARE(rig.shell.calls("showViewer"), QStringList{"showViewer text"});
        QCOMPARE(rig.shell.viewedText, QStringLiteral("first\r\nsecond\r\nthird\r\nfourth\r\n"));
        QCOMPARE(rig.state.viewText, QString()); // emptied when the viewer closed
    }

    void secondViewShowsOnlyTheSecondFile() {
        RunnerRig rig;
        QVERIFY(writeFile(file("one.txt"), "one"));
        QVERIFY(writeFile(file("two.txt"), "two\r\n"));
        QStringList shown;
        rig.shell.onCall = [&](const QString& call) {
            if (call.startsWith("showViewer")) shown << rig.state.viewText;
        };
        rig.click("{/APP.VIEW.TXT " + file("one.txt") + "}{/APP.VIEW.TXT " + file("two.txt") + "}");
        QCOMPARE(shown, (QStringList{"one\r\n", "two\r\n"}));
    }

    void emptyTextFileShowsAnEmptyTextView() {
        RunnerRig rig;
        QVERIFY(writeFile(file("empty.txt"), ""));
        rig.click("{/APP.VIEW.TXT " + file("empty.txt") + "}");
        QCOMPARE(rig.shell.calls("showViewer"), QStringList{"showViewer text"});
    }

    void viewFailuresAreStrict_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message"); // a part of it
        QTest::newRow("no file name") << "{/APP.VIEW.TXT}"
                                      << "No file name";
        QTest::newRow("missing text") << "{/APP.VIEW.TXT %1/missing.txt}"
                                      << "was not found";
        QTest::newRow("folder as text") << "{/APP.VIEW.TXT %1}"
                                        << "is a folder";
        QTest::newRow("missing picture") << "{/APP.VIEW.PIC %1/missing.png}"
                                         << "was not found";
        QTest::newRow("text as picture") << "{/APP.VIEW.PIC %1/plain.txt}"
                                         << "could not be read as a picture";
        QTest::newRow("huge text") << "{/APP.VIEW.TXT %1/huge.txt}"
                                   << "too large";
        QTest::newRow("device") << "{/APP.VIEW.TXT /dev/zero}"
                                << "not an ordinary file";
    }
    void viewFailuresAreStrict() {
        QFETCH(QString, command);
        QFETCH(QString, message);
        QVERIFY(writeFile(file("plain.txt"), "plain"));
        // 50 MB, but sparse: refused by its size before anything is read.
        QFile huge(file("huge.txt"));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(50LL * 1024 * 1024));
        huge.close();
        RunnerRig rig;
        rig.click(command.replace("%1", m_files.path()) + "after");
        QCOMPARE(rig.shell.calls("showViewer"), QStringList{});
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QVERIFY2(rig.desktop.messages()[0].text.contains(message),
                 qPrintable(rig.desktop.messages()[0].text));
        QCOMPARE(rig.desktop.messages()[0].title, QStringLiteral("Error message"));
        QVERIFY(rig.desktop.journal().filter("after").isEmpty());
        QCOMPARE(rig.state.viewText, QString());
    }

    // --------------------------------------------------------------- activation

    void activationSwitches() {
        RunnerRig rig;
        rig.desktop.setForeground(rig.target);
        // Off: no re-activation after commands, and none before the text.
        QCOMPARE(rig.click("{/APP.ACTIVATION.OFF}{/ME.HIDE}a"), QStringList{keys("a")});
        QCOMPARE(rig.click("{/APP.NOACTIVATION}{/ME.HIDE}a"), QStringList{keys("a")});
        QCOMPARE(rig.click("{/APP.ACTIVATION.OFF}{/APP.ACTIVATION.ON}a"),
                 (QStringList{kActivateEditor, keys("a")}));
        // It never carries over to the next click.
        QVERIFY(!rig.runner.runState().activationSuppressed);
    }

    // --------------------------------------------------------------- reading text files

    void readTextLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << "a\r\nb\r\n";
        QTest::newRow("last line without a break") << QByteArray("a\r\nb") << "a\r\nb\r\n";
        QTest::newRow("CR alone") << QByteArray("a\rb") << "a\r\nb\r\n";
        QTest::newRow("LF alone") << QByteArray("a\nb\n") << "a\r\nb\r\n";
        QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\n\nb") << "a\r\n\r\n\r\nb\r\n";
        QTest::newRow("UTF-8") << QByteArray("M\xc3\xa4rz \xe2\x82\xac") << QString::fromUtf8("März €\r\n");
        QTest::newRow("UTF-8 byte order mark") << QByteArray("\xef\xbb\xbfx") << "x\r\n";
        QTest::newRow("Windows-1252")
            << QByteArray("M\xe4rz \x80 \x93q\x94") << QString::fromUtf8("März € “q”\r\n");
    }
    void readTextLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QVERIFY(writeFile(file("read.txt"), bytes));
        QCOMPARE(assign::readTextLines(file("read.txt")), text);
    }

    void readTextLinesHoldsToItsLimit() {
        QVERIFY(writeFile(file("limit.txt"), QByteArray(100, 'x')));
        QCOMPARE(assign::readTextLines(file("limit.txt"), 100).size(), 102);
        QVERIFY_THROWS_EXCEPTION(desktop::Failure, assign::readTextLines(file("limit.txt"), 99));
    }
};

QTEST_GUILESS_MAIN(tst_commands_app)
#include "tst_commands_app.moc"
