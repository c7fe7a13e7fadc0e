// The files that ship in data/: Profiles.dat holds the example profiles in exactly the bytes the
// program writes, its example buttons type what their tool tips say, and the help files are in the
// form their readers expect.
//
// To write data/Profiles/Profiles.dat anew after a change of the format or of the examples:
//   PLINKERPAD_UPDATE_SHIPPED=1 build/tests/unit_store_shipped

#include "runnerrig.h"
#include "tst_store_helpers.h"

#include "store/profilesdat.h"
#include "store/startup.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace store;

namespace {

QString dataPath(const QString& name) {
    return QStringLiteral(PLINKERPAD_SOURCE_DIR "/data/") + name;
}

ButtonRecord example(const QString& caption, const QString& toolTip, const QString& left,
                     const QString& right, const QString& back) {
    return ButtonRecord{caption, toolTip, left, right, back, QStringLiteral("15")};
}

// What a newcomer finds: profile 1 "Examples" with a few buttons that show the assign language,
// profile 2 "Text editor", which comes up by itself in front of a text editor, and eight free
// profiles. Tool tips are shown, and profiles switch by the window title.
ProfileStore exampleStore() {
    ProfileStore s = shippedStore();
    s.preferences.showToolTips = 1;
    s.preferences.autoSwitch = 1;

    ProfileRecord& examples = s.profile(0);
    examples = ProfileRecord{};
    examples.name = QStringLiteral("Examples");
    examples.columns = QStringLiteral("4");
    examples.rows = QStringLiteral("2");
    examples.isDefault = QStringLiteral("1");
    examples.windowBottomOffset = QStringLiteral(" 4500");
    examples.windowLeft = QStringLiteral(" 1500");
    examples.buttonWidth = 6;
    s.button(0, 1) =
        example("Hello",
                "Left: a greeting over two lines (a line break in an assign types Enter) * "
                "Right: a greeting that ends with {KEY.ENTER}{KEY.ENTER}",
                "Hello,\r\nthank you for your message.", "Dear Sir or Madam,{KEY.ENTER}{KEY.ENTER}", "10");
    s.button(0, 2) = example("Date",
                             "Left: today's date in your date format {/DAT.DATE} * Right: weekday, month, "
                             "day and year in words",
                             "{/DAT.DATE}", "{/DAT.WDAY-E}, {/DAT.MONTH-E} {/DAT.DAY}, {/DAT.YEAR}", "5");
    s.button(0, 3) =
        example("Sign", "Keeps a signature in register 1 {/STR.SET.1 ...} and types it {/STR.CALL.1}",
                "{/STR.SET.1 Kind regards,\r\nYour Name}{/STR.CALL.1}", {}, "10");
    s.button(0, 25) =
        example("UPPER",
                "Left: the clipboard text in upper case {/CLIP.TXT.UPCASE}, typed "
                "{/CLIP.TXT.SEND} * Right: the same in lower case",
                "{/CLIP.TXT.UPCASE}{/CLIP.TXT.SEND}", "{/CLIP.TXT.LOWCASE}{/CLIP.TXT.SEND}", "8");
    s.button(0, 26) =
        example("Letter",
                "Plays other buttons {/ME.BUTTON Examples,Hello}: the greeting, an empty line, "
                "then the signature",
                "{/ME.BUTTON Examples,Hello}{KEY.ENTER}{KEY.ENTER}{/ME.BUTTON Examples,Sign}", {}, "10");
    s.button(0, 27) = example("Editor",
                              "Shows the profile \"Text editor\" {/ME.PROF.SWITCH 2}; it also comes up by "
                              "itself in front of a window whose title holds gedit, Mousepad or Notepad",
                              "{/ME.PROF.SWITCH 2}", {}, "13");
    s.button(0, 28) = example(
        "New", "An empty button: click it to give it an assign of your own in the Keys editor", {}, {}, "0");

    ProfileRecord& editor = s.profile(1);
    editor.name = QStringLiteral("Text editor");
    editor.columns = QStringLiteral("5");
    editor.rows = QStringLiteral("1");
    editor.windowBottomOffset = QStringLiteral(" 4500");
    editor.windowLeft = QStringLiteral(" 1500");
    editor.buttonWidth = 6;
    editor.autoSwitchTitles = {QStringLiteral("gedit"), QStringLiteral("Mousepad"),
                               QStringLiteral("Notepad")};
    s.button(1, 1) = example("Stamp", "Types the date and the time of day, a time stamp for a note",
                             "{/DAT.DATE} {/DAT.TIME} ", {}, "5");
    s.button(1, 2) = example("Line", "Copies the line the cursor is in: Home, Shift+End, Ctrl+C",
                             "{KEY.HOME}{HOLD.SHIFT}{KEY.END}{HOLD.CONTROL}c", {}, "8");
    s.button(1, 3) = example("Back", "Shows the profile \"Examples\" again {/ME.PROF.SWITCH 1}",
                             "{/ME.PROF.SWITCH 1}", {}, "13");
    s.button(1, 4) = example("Why?",
                             "This profile comes up by itself when the title of the window in front holds "
                             "gedit, Mousepad or Notepad; Profile Edit (this button) shows those three title "
                             "fragments",
                             "{/ME.PROF.EDIT}", {}, "1");
    return s;
}

ProfileStore shippedFile() {
    ProfileStore s;
    decodeStore(storetest::readAll(dataPath(QStringLiteral("Profiles/Profiles.dat"))), s,
                QStringLiteral("Profiles.dat"));
    return s;
}

// What the runs typed: characters as they are, Enter as a line break, other keys as <code+modifiers>.
QString typedText(const desktop::FakeDesktop& desktop) {
    QString text;
    for (const desktop::keys::KeyAction& a : desktop.typedActions()) {
        if (a.kind == desktop::keys::KeyAction::Kind::Character && a.modifiers == 0)
            text += QString::fromUcs4(&a.character, 1);
        else if (a.kind == desktop::keys::KeyAction::Kind::VirtualKey && a.virtualKey == 13 &&
                 a.modifiers == 0)
            text += u'\n';
        else
            text += QStringLiteral("<%1+%2>")
                        .arg(a.kind == desktop::keys::KeyAction::Kind::Character
                                 ? QString::fromUcs4(&a.character, 1)
                                 : QString::number(a.virtualKey))
                        .arg(a.modifiers);
    }
    return text;
}

// The command list of the Keys editor, in its order.
QStringList commandList() {
    QStringList list{"/APP.ACTIVATION.OFF",
                     "/APP.ACTIVATION.ON",
                     "/APP.OPEN file[,par]",
                     "/APP.OPEN.CLIP",
                     "/APP.VIEW.PIC file",
                     "/APP.VIEW.TXT file",
                     "/CLIP.CLEAR",
                     "/CLIP.IMG.LOAD file",
                     "/CLIP.TXT.BEFOR txt",
                     "/CLIP.TXT.BEHND txt",
                     "/CLIP.TXT.LOAD file",
                     "/CLIP.TXT.LOWCASE",
                     "/CLIP.TXT.REMOVE.ASC no",
                     "/CLIP.TXT.REPLACE.ASC no,no",
                     "/CLIP.TXT.SEND",
                     "/CLIP.TXT.TRIM",
                     "/CLIP.TXT.UPCASE",
                     "/DAT.DATE",
                     "/DAT.DAY",
                     "/DAT.HOUR",
                     "/DAT.MINUTE",
                     "/DAT.MONTH-E",
                     "/DAT.MONTH-G",
                     "/DAT.MONTH-NO",
                     "/DAT.SECOND",
                     "/DAT.TIME",
                     "/DAT.WDAY-E",
                     "/DAT.WDAY-G",
                     "/DAT.YEAR",
                     "/MACRO.APPCLOSE",
                     "/MACRO.COPPAST.LO",
                     "/MACRO.COPPAST.UP",
                     "/MACRO.COPY",
                     "/MACRO.CUT",
                     "/MACRO.DELETELINE",
                     "/MACRO.INC.IEXPLORER",
                     "/MACRO.INC.NETSCAPE",
                     "/MACRO.INSERTLINE",
                     "/MACRO.MINIMIZE",
                     "/MACRO.PASTE",
                     "/MACRO.SHUTDOWN",
                     "/ME.ABOUT",
                     "/ME.BORDER.OFF",
                     "/ME.BORDER.ON",
                     "/ME.BORDER.SWITCH",
                     "/ME.BUTTON prof,name",
                     "/ME.CLIP.HISTORY",
                     "/ME.DELAY sec",
                     "/ME.FONT.NORMAL",
                     "/ME.FONT.SLCT",
                     "/ME.FORM.ACTIVATOR",
                     "/ME.HIDE",
                     "/ME.IMAGE.MEMORY",
                     "/ME.KEYS.EDIT",
                     "/ME.MINIMIZE",
                     "/ME.MOUSEHIDE",
                     "/ME.POP.ALL",
                     "/ME.POP.OPTION",
                     "/ME.POP.PROF",
                     "/ME.POP.REQUEST",
                     "/ME.POP.STATE",
                     "/ME.PREFS",
                     "/ME.PROF.DEC",
                     "/ME.PROF.EDIT",
                     "/ME.PROF.INC",
                     "/ME.PROF.SLCT",
                     "/ME.PROF.SWITCH no",
                     "/ME.QUIT",
                     "/ME.README",
                     "/ME.STOP",
                     "/ME.SURVEY",
                     "/MOUSE.CLICK.LEFT x,y",
                     "/MOUSE.CLICK.RGHT x,y",
                     "/MOUSE.DOPPL.LEFT x,y",
                     "/SEND.ASC no",
                     "/SEND.ASC.ASK",
                     "/SEND.KEY no",
                     "/SEND.KEYDWN no",
                     "/SEND.KEYUP no",
                     "/SEND.TEXT.ASK"};
    for (int n = 0; n <= 9; ++n)
        list << QStringLiteral("/STR.CALL.%1").arg(n);
    list << QStringLiteral("/STR.CLR");
    for (int n = 0; n <= 9; ++n)
        list << QStringLiteral("/STR.SET.%1 str").arg(n);
    list << QStringList{"/VAR.ADD val",   "/VAR.CLR",     "/VAR.DIV val",  "/VAR.FROM.CLIP", "/VAR.MUL val",
                        "/VAR.SEND",      "/VAR.SET val", "/VAR.SUB val",  "/VAR.TO.CLIP",   "HOLD.ALT",
                        "HOLD.CONTROL",   "HOLD.SHIFT",   "KEY.BACKSPACE", "KEY.BREAK",      "KEY.CAPSLOCK",
                        "KEY.DELETE",     "KEY.DOWN",     "KEY.END",       "KEY.ENTER",      "KEY.ESC",
                        "KEY.F1",         "KEY.F10",      "KEY.F11",       "KEY.F12",        "KEY.F13",
                        "KEY.F14",        "KEY.F15",      "KEY.F16",       "KEY.F2",         "KEY.F3",
                        "KEY.F4",         "KEY.F5",       "KEY.F6",        "KEY.F7",         "KEY.F8",
                        "KEY.F9",         "KEY.HELP",     "KEY.HOME",      "KEY.INSERT",     "KEY.LEFT",
                        "KEY.NUMLOCK",    "KEY.PGDN",     "KEY.PGUP",      "KEY.PRTSC",      "KEY.RIGHT",
                        "KEY.SCROLLLOCK", "KEY.SPACE",    "KEY.TAB",       "KEY.UP"};
    return list;
}

// The lines of a shipped text file; every line must end with CR LF.
QStringList textLines(const QString& name) {
    const QByteArray bytes = storetest::readAll(dataPath(name));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) qFatal("%s is not UTF-8", qPrintable(name));
    if (!text.endsWith(QStringLiteral("\r\n"))) qFatal("%s does not end with CR LF", qPrintable(name));
    QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
    for (const QString& line : lines)
        if (line.contains(u'\r') || line.contains(u'\n'))
            qFatal("%s has a line end other than CR LF", qPrintable(name));
    return lines;
}

} // namespace

class tst_store_shipped : public QObject {
    Q_OBJECT
private slots:
    void shippedProfilesAreWhatTheProgramWrites() {
        const QByteArray expected = encodeStore(exampleStore(), QString::fromLatin1(kVersionText), u'.');
        const QString path = dataPath(QStringLiteral("Profiles/Profiles.dat"));
        if (qEnvironmentVariableIsSet("PLINKERPAD_UPDATE_SHIPPED")) storetest::writeAll(path, expected);
        QCOMPARE(storetest::readAll(path), expected);
        QCOMPARE(storetest::linesOf(expected).size(), kFileLines);
    }

    // The shipped file through the program's own load and save comes back byte for byte.
    void loadingAndSavingKeepsEveryByte() {
        QTemporaryDir dir;
        const QByteArray shipped = storetest::readAll(dataPath(QStringLiteral("Profiles/Profiles.dat")));
        const QString path = dir.path() + QStringLiteral("/Profiles.dat");
        storetest::writeAll(path, shipped);
        AppState state;
        loadStoreFrom(state, path);
        saveStoreTo(state, path, u'.');
        QCOMPARE(storetest::readAll(path), shipped);
    }

    // Every example button says what it does in its tool tip; the profiles after the second are
    // free, as Profile Edit's "Clear profile" leaves them.
    void examplesAndFreeProfiles() {
        const ProfileStore s = shippedFile();
        QCOMPARE(chooseDefaultProfile(s), 0);
        QCOMPARE(s.profile(0).name, QStringLiteral("Examples"));
        QCOMPARE(s.profile(1).autoSwitchTitles[0], QStringLiteral("gedit"));
        QCOMPARE(s.preferences.showToolTips, 1);
        QCOMPARE(s.preferences.autoSwitch, 1);
        QCOMPARE(s.preferences.autoHide, 0);
        for (int p = 0; p < 2; ++p) {
            int examples = 0;
            for (int b = 1; b < kButtonCount; ++b) {
                const ButtonRecord& r = s.button(p, b);
                if (r.caption.isEmpty()) continue;
                ++examples;
                QVERIFY2(!r.toolTip.isEmpty(), qPrintable(r.caption));
                const int column = b % 25, row = b / 25;
                QVERIFY2(column < s.profile(p).columns.toInt() && row < s.profile(p).rows.toInt(),
                         qPrintable(r.caption));
            }
            QVERIFY(examples >= 4);
            QCOMPARE(s.button(p, 0).caption, QStringLiteral("Opt"));
        }
        ProfileStore cleared = s;
        for (int p = 2; p < kProfileCount; ++p) {
            clearProfile(cleared, p);
            QCOMPARE(s.profile(p), cleared.profile(p));
            QCOMPARE(s.profile(p).autoSwitchTitles, (std::array<QString, 3>{}));
        }
        QCOMPARE(s, cleared);
    }

    // What each example button types into the target, played from the shipped file.
    void examplesType_data() {
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shellCall");
        QTest::addColumn<int>("profileAfter");
        const QString greeting = QStringLiteral("Hello,\nthank you for your message.");
        const QString signature = QStringLiteral("Kind regards,\nYour Name");
        const QString none;
        const QString matrix = QStringLiteral("MakeMatrix");
        QTest::newRow("Hello") << 0 << 1 << 1 << none << greeting << none << 0;
        QTest::newRow("Hello, right")
            << 0 << 1 << 2 << none << QStringLiteral("Dear Sir or Madam,\n\n") << none << 0;
        QTest::newRow("Date") << 0 << 2 << 1 << none << QStringLiteral("15.03.2024") << none << 0;
        QTest::newRow("Date, right") << 0 << 2 << 2 << none << QStringLiteral("Friday, March 15, 2024")
                                     << none << 0;
        QTest::newRow("Sign") << 0 << 3 << 1 << none << signature << none << 0;
        QTest::newRow("UPPER") << 0 << 25 << 1 << QStringLiteral("Mixed {case}")
                               << QStringLiteral("MIXED <CASE>") << none << 0;
        QTest::newRow("UPPER, right")
            << 0 << 25 << 2 << QStringLiteral("Mixed Case") << QStringLiteral("mixed case") << none << 0;
        QTest::newRow("Letter") << 0 << 26 << 1 << none << greeting + "\n\n" + signature << none << 0;
        QTest::newRow("Editor") << 0 << 27 << 1 << none << none << matrix << 1;
        QTest::newRow("New") << 0 << 28 << 1 << none << none << QStringLiteral("openKeysEditFromMenu") << 0;
        QTest::newRow("Stamp") << 1 << 1 << 1 << none << QStringLiteral("15.03.2024 10:00:00 ") << none << 1;
        QTest::newRow("Line") << 1 << 2 << 1 << none << QStringLiteral("<36+0><35+1><c+2>") << none << 1;
        QTest::newRow("Back") << 1 << 3 << 1 << none << none << matrix << 0;
        QTest::newRow("Why?") << 1 << 4 << 1 << none << none << QStringLiteral("OpenEditor 0") << 1;
    }
    void examplesType() {
        QFETCH(int, profile);
        QFETCH(int, button);
        QFETCH(int, side);
        QFETCH(QString, clipboard);
        QFETCH(QString, typed);
        QFETCH(QString, shellCall);
        QFETCH(int, profileAfter);
        assign::RunnerRig rig;
        rig.state.store = shippedFile();
        rig.state.currentProfile = profile;
        rig.state.currentButton = button;
        if (!clipboard.isEmpty()) rig.desktop.clipboard().plainText = clipboard;
        rig.runner.playClick(button, side, 0);
        QCOMPARE(typedText(rig.desktop), typed);
        if (!shellCall.isEmpty())
            QVERIFY2(!rig.shell.calls(shellCall).isEmpty(), qPrintable(rig.shell.journal.join(u'|')));
        QCOMPARE(rig.state.currentProfile, profileAfter);
    }

    // A fresh data folder seeded from data/ starts on the examples.
    void startsFromTheShippedFolder() {
        QTemporaryDir home;
        storetest::writeAll(home.path() + QStringLiteral("/Profiles/Profiles.dat"),
                            storetest::readAll(dataPath(QStringLiteral("Profiles/Profiles.dat"))));
        qputenv("PLINKERPAD_HOME", home.path().toUtf8());
        auto state = std::make_unique<AppState>();
        prepareStart(*state);
        qunsetenv("PLINKERPAD_HOME");
        QCOMPARE(state->currentProfile, 0);
        QCOMPARE(state->store, exampleStore());
    }

    // One line per entry of the command list, in its order, the description from the 23rd character;
    // the editor's lookup (the first line whose first min(length, 20) characters equal the entry's,
    // ignoring case) finds each entry's own line.
    void commandListFile() {
        const QStringList lines = textLines(QStringLiteral("manual/command list.txt"));
        const QStringList entries = commandList();
        QCOMPARE(entries.size(), 150);
        QCOMPARE(lines.size(), entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString& e = entries[i];
            const qsizetype n = std::min<qsizetype>(e.size(), 20);
            qsizetype found = -1;
            for (qsizetype j = 0; j < lines.size() && found < 0; ++j)
                if (lines[j].size() >= n && lines[j].left(n).compare(e.left(n), Qt::CaseInsensitive) == 0)
                    found = j;
            QVERIFY2(found == i, qPrintable(e));
            QVERIFY2(lines[i].size() > 22 && lines[i][21] == u' ' && lines[i][22] != u' ',
                     qPrintable(lines[i]));
            if (e.size() <= 21) QCOMPARE(lines[i].left(22), e.leftJustified(22));
        }
    }

    void helpFiles() {
        const QStringList readme = textLines(QStringLiteral("readme.txt"));
        QVERIFY(readme.size() > 20);
        for (int f = 1; f <= 12; ++f) {
            const QRegularExpression hotKey(QStringLiteral("^\\s+F%1\\b").arg(f));
            QVERIFY2(!readme.filter(hotKey).isEmpty(), qPrintable(QStringLiteral("F%1").arg(f)));
        }
        QVERIFY(textLines(QStringLiteral("manual/edit keys.txt")).size() > 20);
    }
};

QTEST_GUILESS_MAIN(tst_store_shipped)
#include "tst_store_shipped.moc"
