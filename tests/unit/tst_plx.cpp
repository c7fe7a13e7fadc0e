// The exported profile file: writing and reading back a profile with multi-line assigns, the byte-1
// form of line breaks, older files without the last four lines, files that end early (and what of
// them is taken), foreign 8-bit files, and the export path that never leaves the Profiles folder.

#include "profiles/plxfile.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>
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
        QCOMPARE(read.linesRead, kPlxRequiredLines);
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

    void aShortFileFailsAfterTakingWhatItRead() {
        auto target = std::make_unique<store::ProfileStore>(*sampleStore());
        const store::ProfileStore before = *target;
        try {
            readPlx(fixture(QStringLiteral("short-100.plx")), QStringLiteral("/x/Profiles/short.plx"));
            QFAIL("a file of 100 lines was read");
        } catch (const PlxError& e) {
            QCOMPARE(e.line(), 101);
            QVERIFY2(e.description().contains(QStringLiteral("/x/Profiles/short.plx")),
                     qPrintable(e.description()));
            QVERIFY2(e.description().contains(QStringLiteral("button 16")), qPrintable(e.description()));
            QCOMPARE(e.partial().linesRead, 100);
            applyPlx(e.partial(), *target, 2);
        }
        const store::ProfileRecord& r = target->profile(2);
        QCOMPARE(r.name, QStringLiteral("Büro"));
        QCOMPARE(r.rows, QStringLiteral("3"));
        QCOMPARE(r.isDefault, QStringLiteral("0"));
        QCOMPARE(r.windowLeft, QStringLiteral(" 1500"));
        QCOMPARE(r.buttonWidth, before.profile(2).buttonWidth);
        QCOMPARE(target->button(2, 1).leftAssign, QStringLiteral("a{KEY.ENTER}\r\nb"));
        // Button 15 (the 16th): its first four fields came from the file, its colours did not.
        QCOMPARE(target->button(2, 15).caption, QString());
        QCOMPARE(target->button(2, 15).backColorIndex, QStringLiteral("0"));
        QCOMPARE(target->button(2, 249), before.button(2, 249)); // the rest is untouched
        QCOMPARE(target->buttons[3], before.buttons[3]);
    }

    void unreadableInput_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::newRow("empty") << QByteArray() << 1;
        QTest::newRow("three lines") << QByteArray("a\r\nb\r\nc") << 4;
        QTest::newRow("LF line ends are no line ends") << QByteArray(3000, '\n') << 2;
        QTest::newRow("binary") << QByteArray("\x00\xff\r\xfe", 4) << 3;
    }
    void unreadableInput() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        auto target = std::make_unique<store::ProfileStore>(*sampleStore());
        const store::ProfileStore before = *target;
        try {
            readPlx(bytes);
            QFAIL("read");
        } catch (const PlxError& e) {
            QCOMPARE(e.line(), line);
            applyPlx(e.partial(), *target, 2);
        }
        // A file ended before its default mark keeps the profile's own; nothing past what was read.
        QCOMPARE(target->profile(2).rows, line > 3 ? QStringLiteral("c") : before.profile(2).rows);
        QCOMPARE(target->buttons[2], before.buttons[2]);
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
