// The files that ship in data/: Profiles.dat is exactly what the program writes for ten cleared
// profiles, and the help files are in the form their readers expect.
//
// To write data/Profiles/Profiles.dat anew after a change of the format or of the cleared profile:
//   PLINKERPAD_UPDATE_SHIPPED=1 build/tests/unit_store_shipped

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
        const QByteArray expected = encodeStore(shippedStore(), QString::fromLatin1(kVersionText), u'.');
        const QString path = dataPath(QStringLiteral("Profiles/Profiles.dat"));
        if (qEnvironmentVariableIsSet("PLINKERPAD_UPDATE_SHIPPED")) storetest::writeAll(path, expected);
        QCOMPARE(storetest::readAll(path), expected);
        QCOMPARE(storetest::linesOf(expected).size(), kFileLines);
    }

    void shippedProfilesAreClearedProfiles() {
        const auto s = shippedStore();
        QCOMPARE(s.savedFont, (FontRecord{QStringLiteral("MS Sans Serif"), 8, false, false}));
        for (int p = 0; p < kProfileCount; ++p) {
            const ProfileRecord& r = s.profile(p);
            QCOMPARE(r.name, QStringLiteral("#%1 - free").arg(p + 1));
            QCOMPARE((QStringList{r.columns, r.rows, r.isDefault, r.windowBottomOffset, r.windowLeft}),
                     (QStringList{"25", "10", "0", "0", "0"}));
            QCOMPARE(r.buttonWidth, std::int16_t(0));
            QCOMPARE(s.button(p, 0),
                     (ButtonRecord{"Opt", "Left mouse button : view popmenu * Right : switch border on/off",
                                   "{/ME.POP.OPTION}", "{/ME.BORDER.SWITCH}", "12", "0"}));
            for (int b = 1; b < kButtonCount; ++b)
                QCOMPARE(s.button(p, b), (ButtonRecord{{}, {}, {}, {}, "0", "15"}));
        }
        QCOMPARE(s.palette, defaultPalette());
        QCOMPARE(s.preferences, Preferences{});
        QCOMPARE(s.mouseHide, MouseHideSettings{});
        QCOMPARE(s.activatorDelays[0], 3.0);
        QCOMPARE(s.activatorDelays[1], 0.5);
    }

    // A fresh data folder seeded from data/ starts on profile 0 ("#1 - free").
    void startsFromTheShippedFolder() {
        QTemporaryDir home;
        storetest::writeAll(home.path() + QStringLiteral("/Profiles/Profiles.dat"),
                            storetest::readAll(dataPath(QStringLiteral("Profiles/Profiles.dat"))));
        qputenv("PLINKERPAD_HOME", home.path().toUtf8());
        auto state = std::make_unique<AppState>();
        prepareStart(*state);
        qunsetenv("PLINKERPAD_HOME");
        QCOMPARE(state->currentProfile, 0);
        QCOMPARE(state->store, shippedStore());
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
