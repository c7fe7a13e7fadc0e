// The Keys editor's aids without a window: the description lookup rules, the shipped description
// file, the key converter's table and the check of an assign.

#include "editor/assigncheck.h"
#include "editor/commandlist.h"

#include <QFile>
#include <QTest>

class tst_EditorAids : public QObject {
    Q_OBJECT
private slots:
    void describeEntry_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("description");
        const QStringList dat{QStringLiteral("/dat.day              first, in another case"),
                              QStringLiteral("/DAT.DAY              the exact one, later")};
        QTest::newRow("first match wins, case ignored") << "/DAT.DAY" << dat << "first, in another case";
        QTest::newRow("a longer entry is matched on 20 characters")
            << "/CLIP.TXT.REPLACE.ASC no,no" << QStringList{QStringLiteral("/CLIP.TXT.REPLACE.AS  replaces")}
            << "replaces";
        QTest::newRow("the entry's hint counts when short")
            << "/ME.DELAY sec"
            << QStringList{QStringLiteral("/ME.DELAY             no hint"),
                           QStringLiteral("/ME.DELAY sec         with the hint")}
            << "with the hint";
        QTest::newRow("a shorter line matches nothing")
            << "/DAT.YEAR"
            << QStringList{QStringLiteral("/DAT.YEA"), QStringLiteral("/DAT.YEAR             year")}
            << "year";
        QTest::newRow("no matching line") << "/VAR.CLR" << dat << "";
        QTest::newRow("a matching line without a description")
            << "KEY.UP" << QStringList{QStringLiteral("KEY.UP")} << "";
    }
    void describeEntry() {
        QFETCH(QString, entry);
        QFETCH(QStringList, lines);
        QFETCH(QString, description);
        QCOMPARE(editor::describeEntry(entry, lines), description);
    }

    void missingFileHasNoDescription() {
        QCOMPARE(
            editor::describeEntryFromFile(QStringLiteral("/DAT.DAY"), QStringLiteral("/nonexistent/x.txt")),
            std::nullopt);
    }

    void shippedFileDescribesEveryEntry() {
        const QString path = QStringLiteral(PLINKERPAD_SOURCE_DIR "/data/manual/command list.txt");
        QVERIFY(QFile::exists(path));
        for (const QString& entry : editor::commandEntries()) {
            const std::optional<QString> description = editor::describeEntryFromFile(entry, path);
            QVERIFY(description);
            QVERIFY2(!description->trimmed().isEmpty(), qPrintable(entry));
        }
    }

    void converterTable() {
        auto token = [](int code) {
            const std::optional<editor::ConvertedKey> key = editor::convertedKey(code);
            return key ? key->token : QString();
        };
        QCOMPARE(token(112), QStringLiteral("KEY.F1"));
        QCOMPARE(token(123), QStringLiteral("KEY.F12"));
        QCOMPARE(token(124), QString()); // F13 acts as usual
        QCOMPARE(token(9), QString());   // Tab moves the focus
        QCOMPARE(token(65), QString());
        QCOMPARE(token(220), QStringLiteral("KEY.TAB"));
        QCOMPARE(editor::convertedKey(220)->swallowChar, 94);
        QCOMPARE(editor::convertedKey(13)->swallowChar, 13);
        QVERIFY(editor::convertedKey(19)->beep);
        QCOMPARE(token(144), QStringLiteral("KEY.NUMLOCK"));
    }

    void checkAssign_data() {
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QStringList>("found"); // a piece of each finding's text
        QTest::newRow("plain text and keys")
            << "Dear Sir,{KEY.ENTER}{HOLD.CONTROL}v{/CLIP.TXT.UPCASE}" << QStringList{};
        QTest::newRow("a blank before the closing brace")
            << "a{/CLIP.TXT.UPCASE }b"
            << QStringList{QStringLiteral("is no command"), QStringLiteral("blank")};
        QTest::newRow("a misspelt command")
            << "{/CLIP.TXT.UPCAS}" << QStringList{QStringLiteral("is no command")};
        QTest::newRow("an unknown key name") << "x{KEY.ENTR}" << QStringList{QStringLiteral("unknown key")};
        // Quoted as written, not as the runner reads it.
        QTest::newRow("quoted as written")
            << "{HOLD.SHIFT}a{KEY.ENTR}(b)" << QStringList{QStringLiteral("\"{HOLD.SHIFT}a{KEY.ENTR}(b)\"")};
        QTest::newRow("a command quoted as written")
            << "{KEY.TAB}{/KEY.NOPE}" << QStringList{QStringLiteral("{/KEY.NOPE} is no command")};
        QTest::newRow("a lone opening brace") << "a{b" << QStringList{QStringLiteral("without a closing")};
        QTest::newRow("a command without its brace")
            << "ok{/ME.DELAY 1" << QStringList{QStringLiteral("has no closing")};
        QTest::newRow("rich text without its end")
            << "{/RICH.BEGIN}{\\rtf1 x}" << QStringList{QStringLiteral("has no {/RICH.END}")};
        QTest::newRow("rich text is not read as keys")
            << "{/RICH.BEGIN}{\\rtf1 {\\b x}}{/RICH.END}{KEY.TAB}" << QStringList{};
        QTest::newRow("an existing button, case ignored") << "{/ME.BUTTON MAIN,GO}" << QStringList{};
        QTest::newRow("a button that does not exist")
            << "{/ME.BUTTON Main,Stop}" << QStringList{QStringLiteral("names no existing button")};
        QTest::newRow("a profile that does not exist")
            << "{/ME.BUTTON Other,Go}" << QStringList{QStringLiteral("names no existing button")};
        QTest::newRow("findings in order")
            << "{KEY.NOPE}{/NOPE}"
            << QStringList{QStringLiteral("unknown key"), QStringLiteral("is no command")};
    }
    void checkAssign() {
        QFETCH(QString, assign);
        QFETCH(QStringList, found);
        store::ProfileStore store;
        store.profile(2).name = QStringLiteral("Main");
        store.button(2, 40).caption = QStringLiteral("Go");
        const QStringList findings = editor::checkAssign(assign, store);
        QString all = findings.join(QLatin1Char('|'));
        qsizetype at = 0;
        for (const QString& piece : found) {
            const qsizetype next = all.indexOf(piece, at);
            QVERIFY2(next >= 0, qPrintable(all));
            at = next;
        }
        if (found.isEmpty()) QVERIFY2(findings.isEmpty(), qPrintable(all));
        QCOMPARE(editor::assignCheckText(findings).isEmpty(), findings.isEmpty());
    }

    void manyFindingsShowTheFirstAndACount() {
        // Thousands of lines make no tool tip at all: the first ten are listed, the rest counted.
        QString assign;
        for (int i = 0; i < 2000; ++i)
            assign += QStringLiteral("{/NOPE%1}").arg(i);
        const QStringList findings = editor::checkAssign(assign, store::ProfileStore{});
        QCOMPARE(findings.size(), 2000);
        const QStringList lines = editor::assignCheckText(findings).split(u'\n');
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines.first(), QStringLiteral("Assign check:"));
        QVERIFY(lines[1].contains(QStringLiteral("{/NOPE0}")));
        QVERIFY(lines[10].contains(QStringLiteral("{/NOPE9}")));
        QCOMPARE(lines.last(), QStringLiteral("... and 1990 more (2000 in all)."));
    }
};

QTEST_GUILESS_MAIN(tst_EditorAids)
#include "tst_editoraids.moc"
