// Profiles.dat: reading the fixtures of every version, the value forms, code pages, damaged files, and
// writing and reading back byte for byte.

#include "tst_store_helpers.h"

#include "store/profilesdat.h"

#include <QTest>

#include <memory>

using namespace store;
using storetest::fixture;

namespace {

std::unique_ptr<ProfileStore> decoded(const QByteArray& bytes) {
    auto s = std::make_unique<ProfileStore>();
    decodeStore(bytes, *s, QStringLiteral("Profiles.dat"));
    return s;
}

// The values every fixture holds in its fixed part (see make_fixtures.py): the names of those that
// differ, empty when all hold.
[[nodiscard]] QString fixedPartDifferences(const ProfileStore& s) {
    QStringList differ;
    auto expect = [&](bool same, const QString& what) {
        if (!same) differ << what;
    };
    expect(s.savedFont == FontRecord{QStringLiteral("Arial"), 10, true, false}, QStringLiteral("saved font"));
    expect(s.activeFont == s.savedFont, QStringLiteral("active font"));
    for (int p = 0; p < kProfileCount; ++p) {
        const ProfileRecord& r = s.profile(p);
        const QString profile = QStringLiteral("profile %1 ").arg(p);
        expect(r.columns == QStringLiteral("5"), profile + QStringLiteral("columns"));
        expect(r.rows == QStringLiteral("3"), profile + QStringLiteral("rows"));
        expect(r.isDefault == (p == 3 ? QStringLiteral("1") : QStringLiteral("0")),
               profile + QStringLiteral("default"));
        expect(r.windowBottomOffset == QStringLiteral(" 2520"), profile + QStringLiteral("bottom offset"));
        expect(r.windowLeft == QStringLiteral(" 300"), profile + QStringLiteral("left"));
    }
    expect(s.button(9, 249) == ButtonRecord{QStringLiteral("Last"), QString(), QString(), QStringLiteral("z"),
                                            QStringLiteral("14"), QStringLiteral("1")},
           QStringLiteral("button 9, 249"));
    expect(s.button(4, 100) == ButtonRecord{{}, {}, {}, {}, QStringLiteral("0"), QStringLiteral("15")},
           QStringLiteral("button 4, 100"));
    for (int i = 0; i < kPaletteSize; ++i)
        expect(s.palette[static_cast<std::size_t>(i)] == 1000 * i + 7, QStringLiteral("palette %1").arg(i));
    expect(s.preferences.showToolTips == 1, QStringLiteral("show tool tips"));
    expect(s.preferences.closeHides == 1, QStringLiteral("close hides"));
    expect(s.preferences.startMode == 2, QStringLiteral("start mode"));
    return differ.join(QStringLiteral(", "));
}

} // namespace

class tst_store_codec : public QObject {
    Q_OBJECT
private slots:
    void fileVersion_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("expected");
        QTest::newRow("this version") << "3.3.70" << true << 33.7;
        QTest::newRow("2.1.12") << "2.1.12" << true << 21.12;
        QTest::newRow("1.0.1") << "1.0.1" << true << 10.1;
        QTest::newRow("1.4.2") << "1.4.2" << true << 14.2;
        QTest::newRow("3.10 counts as newer") << "3.10" << true << 40.0;
        QTest::newRow("no point") << "3" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters around") << "v2.x" << true << 0.0;
    }
    void fileVersion() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, expected);
        const auto v = fileVersionOf(text);
        QCOMPARE(v.has_value(), valid);
        if (valid) QCOMPARE(*v, expected);
    }

    // Each fixture holds exactly the sections its version wrote; the reader must take those and leave
    // every later value at its start value.
    void versionGates_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("lastSection");
        QTest::newRow("1.0") << "1.0" << 9;
        QTest::newRow("1.0.1") << "1.0.1" << 10;
        QTest::newRow("1.3") << "1.3" << 11;
        QTest::newRow("1.4") << "1.4" << 13;
        QTest::newRow("1.4.2") << "1.4.2" << 14;
        QTest::newRow("2.0") << "2.0" << 15;
        QTest::newRow("2.1.12") << "2.1.12" << 16;
        QTest::newRow("2.2") << "2.2" << 18;
        QTest::newRow("2.3") << "2.3" << 19;
        QTest::newRow("3.2.1") << "3.2.1" << 20;
        QTest::newRow("3.2.6") << "3.2.6" << 22;
        QTest::newRow("3.3.5") << "3.3.5" << 24;
        QTest::newRow("3.3.70") << "3.3.70" << 24;
        QTest::newRow("3.10") << "3.10" << 24;
    }
    void versionGates() {
        QFETCH(QString, version);
        QFETCH(int, lastSection);
        const auto s = decoded(fixture(QStringLiteral("gate-%1.dat").arg(version)));
        QCOMPARE(fixedPartDifferences(*s), QString());
        QCOMPARE(s->button(0, 0).leftAssign, QStringLiteral("a{KEY.ENTER}\r\nb"));

        const auto has = [&](int section) { return section <= lastSection; };
        const Preferences& prefs = s->preferences;
        QCOMPARE(prefs.toolTipInTitle, has(10) ? 1 : 0);
        for (int p = 0; p < kProfileCount; ++p) {
            QCOMPARE(int(s->profile(p).buttonWidth), has(11) ? 1 + p % 9 : 0);
            for (int k = 0; k < 3; ++k) {
                QCOMPARE(s->profile(p).autoSwitchTitles[static_cast<std::size_t>(k)],
                         has(12) ? QStringLiteral("Title %1.%2").arg(p + 1).arg(k + 1) : QString());
            }
        }
        QCOMPARE(prefs.autoSwitch, has(13) ? 1 : 0);
        QCOMPARE(prefs.autoHide, has(14) ? 1 : 0);
        QCOMPARE(prefs.startBorderless, has(15) ? 1 : 0);
        QCOMPARE(prefs.clipHistoryRecording, has(16) ? 1 : 0);
        QCOMPARE(s->mouseHide.mouseHideEnabled, has(17) ? 1 : 0);
        for (const int edge : s->mouseHide.hideEdges)
            QCOMPARE(edge, has(18) ? 1 : 0);
        QCOMPARE(s->activatorDelays[0], has(19) ? 2.5 : 3.0);
        QCOMPARE(s->activatorDelays[1], has(19) ? 0.25 : 0.5);
        QCOMPARE(prefs.look3D, has(20) ? 1 : 0);
        for (std::size_t i = 0; i < 4; ++i) {
            QCOMPARE(s->replace.replacePatterns[i],
                     has(21) ? QStringLiteral("pat %1").arg(i + 1) : QString());
            QCOMPARE(s->replace.replaceTexts[i], has(21) ? QStringLiteral("txt %1").arg(i + 1) : QString());
            QCOMPARE(s->replace.replaceOn[i], has(21) ? 1 : 0);
        }
        QCOMPARE(s->replace.replaceCaseSensitive, has(22) ? 0 : 1); // an older file leaves it at 1
        QCOMPARE(s->mouseHide.followPointer, has(23) ? 1 : 0);
        QCOMPARE(s->mouseHide.clickConfirmation, has(24) ? 1 : 0);

        // Saving writes the full current format with this version's header, and loads back the same.
        const QByteArray written = encodeStore(*s, QStringLiteral("3.3.70"), u'.');
        const QList<QByteArray> lines = storetest::linesOf(written);
        QCOMPARE(lines.size(), kFileLines);
        QCOMPARE(lines.first(), QByteArray("Plinkerpad Confdat V3.3.70"));
        QCOMPARE(*decoded(written), *s);
    }

    void valueForms_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("CR LF line ends") << "forms.dat";
        QTest::newRow("CR line ends") << "forms-cr.dat";
    }
    void valueForms() {
        QFETCH(QString, name);
        const auto s = decoded(fixture(name));
        QCOMPARE(s->savedFont,
                 (FontRecord{QStringLiteral("Arial"), 8, true, false})); // 8.5 to even; "1 " is no flag
        const ButtonRecord& b = s->button(0, 0);
        QCOMPARE(b.caption, QStringLiteral("Line\nfeed")); // a lone LF is a character
        QCOMPARE(b.leftAssign, QStringLiteral("a{KEY.ENTER}\r\nb\r\nc"));
        QCOMPARE(b.rightAssign, QStringLiteral("x\ry\nz"));
        QCOMPARE(b.backColorIndex, QStringLiteral("12"));
        const Palette expected{255,  255,  255,   2,     4,     -1,    1000,  7007,
                               8007, 9007, 10007, 11007, 12007, 13007, 14007, 15007};
        QCOMPARE(s->palette, expected);
        QCOMPARE(s->activatorDelays[0], 2.5); // written with a decimal comma
        QCOMPARE(s->activatorDelays[1], 0.5);
        QCOMPARE(s->mouseHide.clickConfirmation, 1); // the last line was reached in step
    }

    // Windows-1252 files load with their accents; UTF-8 files (with or without a byte order mark) as
    // UTF-8. Each is written back in the encoding it was read in, byte for byte.
    void codePages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lastChar");
        QTest::addColumn<QByteArray>("nameLine");
        QTest::newRow("Windows-1252") << "cp1252.dat" << QString(QChar(0x81)) << QByteArray("Caf\xe9 1\r\n");
        QTest::newRow("UTF-8 with BOM")
            << "utf8-bom.dat" << QString::fromUtf8("\xF0\x9F\x98\x80") << QByteArray("Caf\xc3\xa9 1\r\n");
    }
    void codePages() {
        QFETCH(QString, name);
        QFETCH(QString, lastChar);
        QFETCH(QByteArray, nameLine);
        const auto s = decoded(fixture(name));
        QCOMPARE(fixedPartDifferences(*s), QString()); // the BOM does not shift the header
        QCOMPARE(s->profile(0).name, QString::fromUtf8("Café 1"));
        QCOMPARE(s->button(0, 0).caption, QString::fromUtf8("Grüße"));
        QCOMPARE(s->button(0, 0).toolTip, QString::fromUtf8("€ 5 “quoted”"));
        QCOMPARE(s->button(0, 0).leftAssign, QString::fromUtf8("Café\r\n") + lastChar);
        QCOMPARE(s->profile(9).autoSwitchTitles[2], QString::fromUtf8("Ärger 10.3"));
        QCOMPARE(s->replace.replacePatterns[0], QString::fromUtf8("é"));
        QCOMPARE(s->replace.replaceTexts[0], QString::fromUtf8("e…"));
        QCOMPARE(s->activatorDelays[0], 2.5);

        const QByteArray written = encodeStore(*s, QStringLiteral("3.3.70"), u'.');
        QVERIFY(written.contains(nameLine));
        QCOMPARE(*decoded(written), *s);
    }

    // A file is written back in the encoding it was read in, byte for byte, while every character
    // fits it; a character Windows-1252 lacks makes the whole file UTF-8, and it reads back alike.
    void encodingsRoundTripByteForByte_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("encoding");
        QTest::newRow("Windows-1252, with an undefined byte")
            << "cp1252.dat" << int(text::Encoding::Windows1252);
        QTest::newRow("UTF-8 with BOM") << "utf8-bom.dat" << int(text::Encoding::Utf8WithBom);
        QTest::newRow("ASCII") << "gate-3.3.70.dat" << int(text::Encoding::Utf8);
        QTest::newRow("UTF-8") << "utf8.dat" << int(text::Encoding::Utf8);
    }
    void encodingsRoundTripByteForByte() {
        QFETCH(QString, name);
        QFETCH(int, encoding);
        const QByteArray file = fixture(name);
        const auto s = decoded(file);
        QCOMPARE(int(s->encoding), encoding);
        QCOMPARE(encodeStore(*s, QStringLiteral("3.3.70"), u'.'), file);

        // A character outside Windows-1252 turns the file into UTF-8 (a BOM stays).
        s->button(3, 3).caption = QString::fromUtf8("\u03a9 \u2192");
        const QByteArray changed = encodeStore(*s, QStringLiteral("3.3.70"), u'.');
        QVERIFY(
            changed.startsWith(encoding == int(text::Encoding::Utf8WithBom) ? "\xef\xbb\xbf" : "Plinkerpad"));
        const auto back = decoded(changed);
        QCOMPARE(back->encoding == text::Encoding::Windows1252, false);
        back->encoding = s->encoding;
        QCOMPARE(*back, *s);
    }

    // Windows-1252 bytes that happen to read as UTF-8 once another line is written in its own form
    // (here a delay line whose stray byte goes) are written as UTF-8, so they read back as they were.
    void windows1252ThatWouldReadAsUtf8IsWrittenAsUtf8() {
        QByteArray bytes = fixture(QStringLiteral("gate-3.3.70.dat"));
        bytes.replace("First\r\n", "\xc3\xa4\r\n"); // "Ã¤" in Windows-1252, "ä" in UTF-8
        bytes.replace(" 2.5 \r\n", " 2.5\xff\r\n"); // the only byte that is no UTF-8
        const auto s = decoded(bytes);
        QCOMPARE(s->encoding, text::Encoding::Windows1252);
        QCOMPARE(s->button(0, 0).caption, QString::fromUtf8("\xc3\x83\xc2\xa4"));
        QCOMPARE(decoded(encodeStore(*s, QStringLiteral("3.3.70"), u'.'))->button(0, 0).caption,
                 s->button(0, 0).caption);
    }

    void incompleteUtf8IsWindows1252() {
        // Valid UTF-8 except for a sequence cut off at the very end: the file is not UTF-8.
        QByteArray bytes = fixture(QStringLiteral("gate-3.3.70.dat"));
        bytes.insert(bytes.indexOf("Last"), "\xc3\xa9"); // would be "é" in UTF-8
        bytes += "\xc3";
        const auto s = decoded(bytes);
        QCOMPARE(s->button(9, 249).caption, QString::fromUtf8("Ã©Last"));
        QCOMPARE(s->mouseHide.clickConfirmation, 1);
    }

    void damaged_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QStringList>("mentions");
        QTest::newRow("no point in the version")
            << fixture(QStringLiteral("damaged-no-point.dat")) << 1
            << QStringList{QStringLiteral("line 1"), QStringLiteral("Plinkerpad Confdat V3"),
                           QStringLiteral("point")};
        QTest::newRow("empty file") << QByteArray() << 1
                                    << QStringList{QStringLiteral("Input past end of file"),
                                                   QStringLiteral("line 1")};
        QTest::newRow("ends in the buttons")
            << fixture(QStringLiteral("damaged-ends-in-buttons.dat")) << 9001
            << QStringList{QStringLiteral("Input past end of file"), QStringLiteral("ends after line 9000"),
                           QStringLiteral("line 9001"), QStringLiteral("profile 6, button 240: tool tip")};
        QTest::newRow("ends before the last switch")
            << fixture(QStringLiteral("damaged-ends-in-prefs.dat")) << 15084
            << QStringList{QStringLiteral("line 15084"), QStringLiteral("start mode")};
        QTest::newRow("colour not a number")
            << fixture(QStringLiteral("damaged-not-a-number.dat")) << 15070
            << QStringList{QStringLiteral("Type mismatch"), QStringLiteral("line 15070"),
                           QStringLiteral("\"red\""), QStringLiteral("palette colour 5")};
        QTest::newRow("font size out of range")
            << fixture(QStringLiteral("damaged-font-size.dat")) << 3
            << QStringList{QStringLiteral("Overflow"), QStringLiteral("line 3"), QStringLiteral("font size")};
    }
    void damaged() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QStringList, mentions);
        auto s = std::make_unique<ProfileStore>();
        s->profile(0).name = QStringLiteral("before");
        const auto before = std::make_unique<ProfileStore>(*s);
        try {
            decodeStore(bytes, *s, QStringLiteral("/home/u/Profiles/Profiles.dat"));
            QFAIL("the load did not fail");
        } catch (const LoadError& e) {
            QCOMPARE(e.line(), line);
            QVERIFY2(e.description().contains(QStringLiteral("/home/u/Profiles/Profiles.dat")),
                     qPrintable(e.description()));
            for (const QString& m : mentions)
                QVERIFY2(e.description().contains(m), qPrintable(e.description()));
        }
        QCOMPARE(*s, *before); // a failed load changes nothing
    }

    // After the fixed part nothing stops the load: an unreadable value is skipped, and values the file
    // does not hold keep what they held before (here: the values of an earlier load).
    void endsEarlyAfterFixedPart() {
        auto s = std::make_unique<ProfileStore>();
        for (ProfileRecord& p : s->profiles)
            p.buttonWidth = 9;
        s->preferences.autoSwitch = 1;
        s->activatorDelays = {1.25, 0.75};
        s->replace.replaceTexts[3] = QStringLiteral("kept");
        decodeStore(fixture(QStringLiteral("ends-after-fixed.dat")), *s, QStringLiteral("Profiles.dat"));
        QCOMPARE(fixedPartDifferences(*s), QString());
        QCOMPARE(s->preferences.toolTipInTitle, 1);
        const int widths[] = {4, 4, 9, 4, 9, 9, 9, 9, 9, 9}; // "wide" is skipped, the next value read
        for (int p = 0; p < kProfileCount; ++p)
            QCOMPARE(int(s->profile(p).buttonWidth), widths[p]);
        QCOMPARE(s->preferences.autoSwitch, 1);
        QCOMPARE(s->activatorDelays[0], 1.25);
        QCOMPARE(s->activatorDelays[1], 0.75);
        QCOMPARE(s->replace.replaceTexts[3], QStringLiteral("kept"));
        QCOMPARE(s->replace.replaceCaseSensitive, 0); // the file is new enough, it just ended
    }

    void writtenForms() {
        auto s = std::make_unique<ProfileStore>();
        s->savedFont = FontRecord{QStringLiteral("Sans"), -3, true, false};
        s->button(0, 0).leftAssign = QStringLiteral("a{KEY.ENTER}\r\nb");
        s->button(0, 0).caption =
            QStringLiteral("one\rline"); // never from the editor; must not split the line
        s->palette[0] = 1;
        s->palette[1] = -1;
        s->preferences.startMode = 2;
        s->activatorDelays = {2.5, 0.5};
        const QList<QByteArray> lines = storetest::linesOf(encodeStore(*s, QStringLiteral("3.3.70"), u','));
        QCOMPARE(lines.size(), kFileLines);
        QCOMPARE(lines[0], QByteArray("Plinkerpad Confdat V3.3.70"));
        QCOMPARE(lines[2], QByteArray("-3"));
        QCOMPARE(lines[3], QByteArray("1"));
        QCOMPARE(lines[4], QByteArray("0"));
        QCOMPARE(lines[65], QByteArray("one\x01line"));
        QCOMPARE(lines[67], QByteArray("a{KEY.ENTER}\x01\nb"));
        QCOMPARE(lines[15065], QByteArray(" 1 "));
        QCOMPARE(lines[15066], QByteArray("-1 "));
        QCOMPARE(lines[15083], QByteArray(" 2 "));
        QCOMPARE(lines[15084 + 10 + 30 + 1 + 4 + 1 + 8], QByteArray(" 2,5 "));
        QCOMPARE(lines[15084 + 10 + 30 + 1 + 4 + 1 + 8 + 1], QByteArray(" ,5 "));

        s->savedFont.fontSize = 8;
        QCOMPARE(storetest::linesOf(encodeStore(*s, QStringLiteral("3.3.70"), u'.'))[2], QByteArray(" 8"));
    }

    void delayForms_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("point");
        QTest::addColumn<QByteArray>("comma");
        QTest::newRow("half") << 0.5 << QByteArray(" .5 ") << QByteArray(" ,5 ");
        QTest::newRow("whole") << 3.0 << QByteArray(" 3 ") << QByteArray(" 3 ");
        QTest::newRow("zero") << 0.0 << QByteArray(" 0 ") << QByteArray(" 0 ");
        QTest::newRow("negative fraction") << -0.25 << QByteArray("-.25 ") << QByteArray("-,25 ");
        QTest::newRow("15 digits") << 1.0 / 3 << QByteArray(" .333333333333333 ")
                                   << QByteArray(" ,333333333333333 ");
        QTest::newRow("sum") << 0.1 + 0.2 << QByteArray(" .3 ") << QByteArray(" ,3 ");
        QTest::newRow("large") << 1e20 << QByteArray(" 100000000000000000000 ")
                               << QByteArray(" 100000000000000000000 ");
        QTest::newRow("small") << 2e-5 << QByteArray(" .00002 ") << QByteArray(" ,00002 ");
        QTest::newRow("mixed") << 1234.5678 << QByteArray(" 1234.5678 ") << QByteArray(" 1234,5678 ");
    }
    void delayForms() {
        QFETCH(double, value);
        QFETCH(QByteArray, point);
        QFETCH(QByteArray, comma);
        auto s = std::make_unique<ProfileStore>();
        s->activatorDelays = {value, 0.5};
        const int delayLine = kFixedLines + 10 + 30 + 1 + 4 + 1 + 8;
        for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
            const QByteArray bytes = encodeStore(*s, QStringLiteral("3.3.70"), separator);
            QCOMPARE(storetest::linesOf(bytes)[delayLine], separator == u'.' ? point : comma);
            // Both forms read back to the value written (rounded to 15 digits).
            const double back = decoded(bytes)->activatorDelays[0];
            QCOMPARE(back, QByteArray(point).trimmed().toDouble());
        }
    }

    void otherSeparatorsWriteAPoint() {
        auto s = std::make_unique<ProfileStore>();
        const QByteArray bytes = encodeStore(*s, QStringLiteral("3.3.70"), QChar(0x066B)); // Arabic separator
        QCOMPARE(storetest::linesOf(bytes)[kFixedLines + 10 + 30 + 1 + 4 + 1 + 8 + 1], QByteArray(" .5 "));
    }

    // A file written by the program loads back to the same store and is written again byte for byte.
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QChar>("separator");
        const QByteArray full = fullStoreBytes();
        QTest::newRow("shipped, point")
            << encodeStore(shippedStore(), QStringLiteral("3.3.70"), u'.') << QChar(u'.');
        QTest::newRow("every field, point") << full << QChar(u'.');
        QTest::newRow("every field, comma") << full << QChar(u',');
        QTest::newRow("forms fixture") << fixture(QStringLiteral("forms.dat")) << QChar(u',');
        QTest::newRow("Windows-1252 fixture") << fixture(QStringLiteral("cp1252.dat")) << QChar(u'.');
        QTest::newRow("version 1.3 fixture") << fixture(QStringLiteral("gate-1.3.dat")) << QChar(u'.');
    }
    void roundTrip() {
        QFETCH(QByteArray, source);
        QFETCH(QChar, separator);
        const auto first = decoded(source);
        const QByteArray written = encodeStore(*first, QStringLiteral("3.3.70"), separator);
        const auto second = decoded(written);
        QCOMPARE(*second, *first);
        QCOMPARE(encodeStore(*second, QStringLiteral("3.3.70"), separator), written);
    }

private:
    // A store with every field set, tricky texts included.
    static QByteArray fullStoreBytes() {
        auto s = std::make_unique<ProfileStore>();
        s->savedFont = FontRecord{QString::fromUtf8("DejaVu Sans Ü"), 11, true, true};
        s->activeFont = s->savedFont;
        // Byte 1 survives in text fields only; in a button text it stands for a CR.
        const QString tricky = QString::fromUtf8("ä€😀 \n lone LF, \x01 byte one, \"quotes\", {braces} ");
        const QString trickyAssign = QString::fromUtf8("ä€😀 \n lone LF, \"quotes\", {braces} +^%~() ");
        for (int p = 0; p < kProfileCount; ++p) {
            ProfileRecord& r = s->profile(p);
            r = ProfileRecord{QStringLiteral("Profile %1 ").arg(p) + tricky,
                              QStringLiteral("25"),
                              QStringLiteral("10"),
                              p == 7 ? QStringLiteral("1") : QStringLiteral("0"),
                              QStringLiteral(" 2745"),
                              QStringLiteral("-300"),
                              static_cast<std::int16_t>(p),
                              {}};
            for (std::size_t k = 0; k < 3; ++k)
                r.autoSwitchTitles[k] = QStringLiteral("Title %1 %2").arg(p).arg(k);
            for (int b = 0; b < kButtonCount; ++b) {
                s->button(p, b) =
                    ButtonRecord{QStringLiteral("B%1").arg(b),
                                 tricky,
                                 QStringLiteral("line 1\r\nline 2\rlone CR\nlone LF") + trickyAssign,
                                 QStringLiteral("{/ME.HIDE}\r\n"),
                                 QString::number(b % 16),
                                 QString::number(15 - b % 16)};
            }
        }
        for (std::size_t i = 0; i < 16; ++i)
            s->palette[i] = static_cast<std::int32_t>(i * 65793);
        s->preferences = Preferences{1, 1, 2, 1, 1, 1, 1, 1, 1};
        s->mouseHide = MouseHideSettings{1, {1, 0, 1, 0, 1, 0, 1, 0}, 1, 1};
        s->activatorDelays = {1.75, 0.125};
        for (std::size_t i = 0; i < 4; ++i) {
            s->replace.replacePatterns[i] = QStringLiteral("p%1").arg(i) + tricky;
            s->replace.replaceTexts[i] = QStringLiteral("t%1").arg(i);
            s->replace.replaceOn[i] = static_cast<int>(i % 2);
        }
        s->replace.replaceCaseSensitive = 1;
        return encodeStore(*s, QStringLiteral("3.3.70"), u'.');
    }
};

QTEST_GUILESS_MAIN(tst_store_codec)
#include "tst_store_codec.moc"
