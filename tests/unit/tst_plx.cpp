// The exported profile file: writing and reading back a profile with multi-line assigns, the byte-1
// form of line breaks, older files without the last four lines, files that end early or are no
// exported profile (refused whole), foreign 8-bit files, and the export path that never leaves the
// Profiles folder.

#include "profiles/plxfile.h"
#include "store/storeerror.h"
#include "text/codepage.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace profiles;

namespace {

QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(PLINKERPAD_FIXTURES_DIR "/profiles/") + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(name));
    return file.readAll();
}

/// The raw lines of a file (CR LF ends; a lone LF stays inside a line).
QList<QByteArray> rawLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\r');
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith('\n')) lines[i].remove(0, 1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

std::unique_ptr<store::ProfileStore> sampleStore() {
    auto s = std::make_unique<store::ProfileStore>(store::shippedStore());
    store::ProfileRecord& r = s->profile(2);
    r.name = QStringLiteral("Office");
    r.columns = QStringLiteral("12");
    r.rows = QStringLiteral("4");
    r.isDefault = QStringLiteral("1");
    r.windowBottomOffset = QStringLiteral(" 2520");
    r.windowLeft = QStringLiteral("-300");
    r.buttonWidth = 5;
    r.autoSwitchTitles = {QStringLiteral("Writer"), QString(), QStringLiteral("Mail – Ärger")};
    s->button(2, 7) = store::ButtonRecord{QStringLiteral("ml"),
                                          QStringLiteral("tip"),
                                          QStringLiteral("a{KEY.ENTER}\r\nb"),
                                          QStringLiteral("x\r\n\r\ny\nz"),
                                          QStringLiteral("3"),
                                          QStringLiteral("14")};
    s->button(2, 249).caption = QStringLiteral("€ last");
    return s;
}

} // namespace

class tst_plx : public QObject {
    Q_OBJECT
private slots:
    void writesTheLinesOfTheFormat() {
        const auto s = sampleStore();
        const QByteArray bytes = writePlx(*s, 2);
        QCOMPARE(bytes.count("\r\n"), kPlxLines);
        const QList<QByteArray> lines = rawLines(bytes);
        QCOMPARE(lines.size(), kPlxLines);
        QCOMPARE(lines[0], QByteArray("Office"));
        QCOMPARE(lines[3], QByteArray("1")); // as held in memory
        QCOMPARE(lines[5], QByteArray("-300"));
        // Button 7, field 2 (line 7 + 6 * 7 + 2): the line break as byte 1 and LF within one line.
        QCOMPARE(lines[6 + 6 * 7 + 2], QByteArray("a{KEY.ENTER}\x01\nb"));
        QCOMPARE(lines[6 + 6 * 7 + 3], QByteArray("x\x01\n\x01\ny\nz"));
        QCOMPARE(lines[1506], QByteArray(" 5 "));
        QCOMPARE(lines[1509], QStringLiteral("Mail – Ärger").toUtf8());
    }

    void roundTripIntoAnotherSlot() {
        const auto s = sampleStore();
        auto target = std::make_unique<store::ProfileStore>(store::shippedStore());
        applyPlx(readPlx(writePlx(*s, 2)), *target, 6);
        store::ProfileRecord expected = s->profile(2);
        expected.isDefault = QStringLiteral("0"); // an imported profile is never the default
        QCOMPARE(target->profile(6), expected);
        QCOMPARE(target->buttons[6], s->buttons[2]);
        // Nothing else changed.
        QCOMPARE(target->profile(5), store::shippedStore().profile(5));
    }

    void aStrayCrInAOneLineFieldDoesNotShiftTheFile() {
        auto s = sampleStore();
        s->profile(2).name = QStringLiteral("two\rparts");
        s->button(2, 0).caption = QStringLiteral("c\r\nd");
        const QByteArray bytes = writePlx(*s, 2);
        QCOMPARE(bytes.count("\r\n"), kPlxLines);
        const PlxProfile read = readPlx(bytes);
        QCOMPARE(read.buttonWidth, std::optional<std::int16_t>(5));
        QCOMPARE(read.buttons[7], s->button(2, 7));
    }

    void anOlderFileKeepsWidthAndTitles() {
        // The fixture: 1506 lines in Windows-1252, as an older version wrote them.
        auto target = std::make_unique<store::ProfileStore>(*sampleStore());
        const store::ProfileRecord before = target->profile(2);
        applyPlx(readPlx(fixture(QStringLiteral("office-1506.plx"))), *target, 2);
        const store::ProfileRecord& r = target->profile(2);
        QCOMPARE(r.name, QStringLiteral("Büro"));
        QCOMPARE(r.columns, QStringLiteral("6"));
        QCOMPARE(r.isDefault, QStringLiteral("0"));
        QCOMPARE(r.windowBottomOffset, QStringLiteral(" 2745"));
        QCOMPARE(r.buttonWidth, before.buttonWidth);
        QCOMPARE(r.autoSwitchTitles, before.autoSwitchTitles);
        QCOMPARE(target->button(2, 1).leftAssign, QStringLiteral("a{KEY.ENTER}\r\nb"));
        QCOMPARE(target->button(2, 2).caption, QStringLiteral("Grüße"));
        QCOMPARE(target->button(2, 20).rightAssign, QStringLiteral("y"));
        QCOMPARE(target->button(2, 7),
                 (store::ButtonRecord{{}, {}, {}, {}, QStringLiteral("0"), QStringLiteral("15")}));
    }

    void theLastFourLinesAsFarAsTheyGo_data() {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("width");          // -1: kept
        QTest::addColumn<QStringList>("titles"); // "=" : kept
        const QStringList kept{QStringLiteral("="), QStringLiteral("="), QStringLiteral("=")};
        QTest::newRow("width only") << QByteArray(" 7 \r\n") << 7 << kept;
        QTest::newRow("width and one title")
            << QByteArray("3\r\nNotes\r\n") << 3
            << QStringList{QStringLiteral("Notes"), QStringLiteral("="), QStringLiteral("=")};
        QTest::newRow("all four") << QByteArray(" 0 \r\na\r\n\r\nc\r\n") << 0
                                  << QStringList{QStringLiteral("a"), QString(), QStringLiteral("c")};
        QTest::newRow("width no number: the rest skipped")
            << QByteArray("wide\r\na\r\nb\r\nc\r\n") << -1 << kept;
        QTest::newRow("width out of range") << QByteArray("70000\r\na\r\n") << -1 << kept;
    }
    void theLastFourLinesAsFarAsTheyGo() {
        QFETCH(QByteArray, tail);
        QFETCH(int, width);
        QFETCH(QStringList, titles);
        auto target = std::make_unique<store::ProfileStore>(*sampleStore());
        const store::ProfileRecord before = target->profile(2);
        applyPlx(readPlx(fixture(QStringLiteral("office-1506.plx")) + tail), *target, 2);
        const store::ProfileRecord& r = target->profile(2);
        QCOMPARE(int(r.buttonWidth), width < 0 ? int(before.buttonWidth) : width);
        for (std::size_t k = 0; k < 3; ++k) {
            const QString expected = titles[static_cast<qsizetype>(k)] == u"="
                                         ? before.autoSwitchTitles[k]
                                         : titles[static_cast<qsizetype>(k)];
            QCOMPARE(r.autoSwitchTitles[k], expected);
        }
    }

    // A profile exported from a store read in Windows-1252 is written in Windows-1252, one from a
    // UTF-8 store in UTF-8: an imported file comes out byte for byte as it went in. A character
    // Windows-1252 lacks makes the file UTF-8.
    void encodingsRoundTripByteForByte_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("encoding");
        QTest::newRow("Windows-1252") << "office-cp1252.plx" << int(text::Encoding::Windows1252);
        QTest::newRow("UTF-8") << "office-utf8.plx" << int(text::Encoding::Utf8);
    }
    void encodingsRoundTripByteForByte() {
        QFETCH(QString, name);
        QFETCH(int, encoding);
        const QByteArray file = fixture(name);
        auto s = std::make_unique<store::ProfileStore>(store::shippedStore());
        s->encoding = text::Encoding(encoding);
        applyPlx(readPlx(file), *s, 4);
        QCOMPARE(s->profile(4).name, QStringLiteral("Büro"));
        QCOMPARE(s->button(4, 0).leftAssign, QStringLiteral("tip € “quoted” \u0081"));
        QCOMPARE(writePlx(*s, 4), file);

        s->button(4, 9).toolTip = QStringLiteral("\u03a9");
        const QByteArray changed = writePlx(*s, 4);
        QVERIFY(changed.contains("Ärger – Mail"));
        QCOMPARE(readPlx(changed).buttons[9].toolTip, QStringLiteral("\u03a9"));
    }

    // A file that ends early, or whose fixed fields are not what the format holds there (a NUL byte
    // anywhere, no number in the matrix, the default mark, the place or a colour index), is refused
    // whole, naming the file and the line.
    void aShortOrForeignFileIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("says");
        const QByteArray office = fixture(QStringLiteral("office-1506.plx"));
        QTest::newRow("100 lines") << fixture(QStringLiteral("short-100.plx")) << 101
                                   << "Input past end of file";
        QTest::newRow("empty") << QByteArray() << 1 << "Input past end of file";
        QTest::newRow("LF line ends are no line ends") << QByteArray(3000, '\n') << 2 << "Input past end";
        QByteArray csv;
        for (int i = 0; i < kPlxLines; ++i)
            csv += "name;value;" + QByteArray::number(i) + "\r\n";
        QTest::newRow("a CSV") << csv << 2 << "which is not a number";
        // 1,506 CR-ended lines of random bytes, with and without NUL bytes.
        QRandomGenerator random(27);
        for (const bool nul : {true, false}) {
            QByteArray noise;
            for (int line = 0; line < kPlxRequiredLines; ++line) {
                for (int i = 0, n = 1 + int(random.bounded(40)); i < n; ++i) {
                    char c = char(random.bounded(256));
                    while (c == '\r' || (!nul && c == '\0'))
                        c = char(random.bounded(256));
                    noise += c;
                }
                noise += '\r';
            }
            const qsizetype first = noise.indexOf('\0');
            const int line = nul ? int(noise.first(first).count('\r')) + 1 : 2;
            QTest::newRow(nul ? "random bytes" : "random bytes without NUL")
                << noise << line << (nul ? "holds a NUL byte" : "which is not a number");
        }
        QByteArray colour = office;
        colour.replace("\r\n15\r\n", "\r\nblue\r\n"); // the font colour of button 2, line 18
        QTest::newRow("a colour that is no number") << colour << 18 << "button 2: font colour";
        QTest::newRow("a NUL in a title")
            << office + QByteArray(" 5 \r\nA\0B\r\n", 10) << 1508 << "holds a NUL byte";
        QByteArray noRows = office;
        noRows.replace("\r\n3\r\n1\r\n", "\r\n\r\n1\r\n");
        QTest::newRow("no rows") << noRows << 3 << "the rows";
    }
    void aShortOrForeignFileIsRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, says);
        try {
            readPlx(bytes, QStringLiteral("/x/Profiles/short.plx"));
            QFAIL("the file was read");
        } catch (const PlxError& e) {
            QCOMPARE(e.line(), line);
            QVERIFY2(e.description().contains(QStringLiteral("/x/Profiles/short.plx")),
                     qPrintable(e.description()));
            QVERIFY2(e.description().contains(says), qPrintable(e.description()));
        }
    }

    // What may be empty or spelt otherwise in a file of real use is taken.
    void theNumberFieldsTakeWhatRealFilesHold() {
        QByteArray bytes = fixture(QStringLiteral("office-1506.plx"));
        bytes.replace("\r\n 2745\r\n 1500\r\n", "\r\n\r\n 1.5e3 \r\n"); // no saved place
        bytes.replace("\r\n12\r\n0\r\n", "\r\n\r\n0\r\n");              // no back colour
        const PlxProfile read = readPlx(bytes);
        QCOMPARE(read.profile.windowBottomOffset, QString());
        QCOMPARE(read.profile.windowLeft, QStringLiteral(" 1.5e3 "));
        QCOMPARE(read.buttons[0].backColorIndex, QString());
    }

    void exportPath_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file"); // empty: refused
        QTest::newRow("plain") << "Office"
                               << "Office.plx";
        QTest::newRow("blanks and umlauts") << "Büro 2"
                                            << "Büro 2.plx";
        QTest::newRow("two points stay inside") << ".."
                                                << "...plx";
        QTest::newRow("slash") << "a/b"
                               << "";
        QTest::newRow("up and out") << "../../evil"
                                    << "";
        QTest::newRow("backslash") << "..\\evil"
                                   << "";
        QTest::newRow("absolute") << "/tmp/evil"
                                  << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "";
    }
    void exportPath() {
        QFETCH(QString, name);
        QFETCH(QString, file);
        const std::optional<QString> path = exportPathFor(QStringLiteral("/opt/pp"), name);
        if (file.isEmpty()) {
            QVERIFY(!path);
            return;
        }
        QVERIFY(path);
        QCOMPARE(*path, QStringLiteral("/opt/pp/Profiles/") + file);
    }

    void exportAndReadFiles() {
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Profiles")));
        const auto s = sampleStore();
        const QString path = *exportPathFor(home.path(), QStringLiteral("Office"));
        exportProfile(*s, 2, path);
        QVERIFY(QFile(path).permissions() & QFileDevice::ReadOwner);
        QVERIFY(!(QFile(path).permissions() & QFileDevice::ReadOther)); // assigns can hold secrets
        QCOMPARE(readPlxFile(path).buttons[7], s->button(2, 7));
        QVERIFY_THROWS_EXCEPTION(PlxError, readPlxFile(home.path() + QStringLiteral("/Profiles/none.plx")));
        QVERIFY_THROWS_EXCEPTION(store::StoreError,
                                 exportProfile(*s, 2, home.path() + QStringLiteral("/gone/x.plx")));
    }
};

QTEST_APPLESS_MAIN(tst_plx)
#include "tst_plx.moc"
