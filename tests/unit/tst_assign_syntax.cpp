// The assign language without a runner: rewriting, cutting, keyword recognition and arguments.

#include "assign/syntax.h"

#include <QTest>

using assign::Keyword;

Q_DECLARE_METATYPE(assign::Keyword)
Q_DECLARE_METATYPE(std::optional<assign::Keyword>)

namespace {

// The pieces of a normalised assign in a compact form: "T:text", "C:command text", "U:unclosed".
QStringList cut(const QString& normalised) {
    QStringList pieces;
    QStringView rest(normalised);
    while (auto piece = assign::nextPiece(rest)) {
        const char* tag = piece->kind == assign::Piece::Kind::Text      ? "T:"
                          : piece->kind == assign::Piece::Kind::Command ? "C:"
                                                                        : "U:";
        pieces << QString::fromLatin1(tag) + piece->text.toString();
        rest = rest.sliced(piece->length);
    }
    return pieces;
}

} // namespace

class tst_assign_syntax : public QObject {
    Q_OBJECT
private slots:
    void normalise_data() {
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letter example") << "Dear Sir{KEY.ENTER}{HOLD.SHIFT}{KEY.TAB}1+1"
                                        << "Dear Sir{ENTER}+{TAB}1{+}1";
        QTest::newRow("key space is a blank") << "a{KEY.SPACE}b"
                                              << "a b";
        QTest::newRow("alt space") << "{HOLD.ALT}{KEY.SPACE}"
                                   << "% ";
        QTest::newRow("lower case key token untouched") << "{key.enter}"
                                                        << "{key.enter}";
        QTest::newRow("plus is protected") << "x+y"
                                           << "x{+}y";
        QTest::newRow("hold shift") << "{HOLD.SHIFT}x"
                                    << "+x";
        QTest::newRow("all six protected") << "f(x)~%^+"
                                           << "f{(}x{)}{~}{%}{^}{+}";
        QTest::newRow("escaped braces survive") << "{{}/ME.HIDE{}}"
                                                << "{{}/ME.HIDE{}}";
        QTest::newRow("CR LF keeps the CR") << "one\r\ntwo\n"
                                            << "one\rtwo";
        QTest::newRow("LF goes before the tokens are read") << "{KEY.\nENTER}"
                                                            << "{ENTER}";
        QTest::newRow("replaced until none is left") << "{KEY.KEY.TAB}{HOLD.HOLD.SHIFT}a"
                                                     << "{TAB}+a";
        QTest::newRow("KEY before HOLD") << "{HOLD.KEY.TAB}"
                                         << "{KEY.TAB}";
        QTest::newRow("modifier words stay unprotected") << "{SHIFT}{CONTROL}{ALT}{SPACE}"
                                                         << "+^% ";
        QTest::newRow("command argument is rewritten too") << "{/STR.SET.3 a(b){KEY.ENTER}}"
                                                           << "{/STR.SET.3 a{(}b{)}{ENTER}}";
        QTest::newRow("empty") << ""
                               << "";
    }
    void normalise() {
        QFETCH(QString, assign);
        QFETCH(QString, expected);
        QCOMPARE(assign::normaliseAssign(assign), expected);
        // The traced rewriting is the same, and every character of it comes from the assign.
        const assign::TracedAssign traced = assign::normaliseAssignTraced(assign);
        QCOMPARE(traced.text, expected);
        QCOMPARE(traced.begin.size(), std::size_t(expected.size()));
        for (std::size_t i = 0; i < traced.begin.size(); ++i)
            QVERIFY(traced.begin[i] < traced.end[i] && traced.end[i] <= assign.size());
        QCOMPARE(traced.origin(assign, 0, expected.size()).toString(),
                 assign.isEmpty() ? QString() : assign.left(traced.end.back()).mid(traced.begin.front()));
    }

    void theTraceGivesWhatWasWritten() {
        const QString assign = QStringLiteral("Dear{KEY.ENTER}{HOLD.SHIFT}x{KEY.SPACE}(1)");
        const assign::TracedAssign traced = assign::normaliseAssignTraced(assign);
        QCOMPARE(traced.text, QStringLiteral("Dear{ENTER}+x {(}1{)}"));
        const auto written = [&](qsizetype from, qsizetype length) {
            return traced.origin(assign, from, from + length).toString();
        };
        QCOMPARE(written(4, 7), QStringLiteral("{KEY.ENTER}"));
        QCOMPARE(written(11, 1), QStringLiteral("{HOLD.SHIFT}"));
        QCOMPARE(written(13, 1), QStringLiteral("{KEY.SPACE}"));
        QCOMPARE(written(14, 3), QStringLiteral("("));
    }

    void escapeLeavesBraces() {
        QCOMPARE(assign::escapeKeyString(u"{+}a(b)"), QStringLiteral("{{+}}a{(}b{)}"));
        QCOMPARE(assign::escapeKeyString(u"plain {ENTER}"), QStringLiteral("plain {ENTER}"));
    }

    void cutting_data() {
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("text around a command")
            << "Hello{/ME.DELAY 1}World" << QStringList{"T:Hello", "C:ME.DELAY 1", "T:World"};
        QTest::newRow("escaped braces are text") << "{{}/ME.HIDE{}}" << QStringList{"T:{{}/ME.HIDE{}}"};
        QTest::newRow("command text ends at the first brace")
            << "{/STR.SET.3 {KEY.ENTER}}" << QStringList{"C:STR.SET.3 {ENTER", "T:}"};
        QTest::newRow("commands in a row") << "{/A}{/B}x" << QStringList{"C:A", "C:B", "T:x"};
        QTest::newRow("empty command") << "{/}" << QStringList{"C:"};
        QTest::newRow("unclosed command") << "abc{/ME.HIDE" << QStringList{"T:abc", "U:ME.HIDE"};
        QTest::newRow("key groups are not cut") << "a{ENTER}b{TAB}" << QStringList{"T:a{ENTER}b{TAB}"};
        QTest::newRow("nothing") << "" << QStringList{};
    }
    void cutting() {
        QFETCH(QString, assign);
        QFETCH(QStringList, pieces);
        QCOMPARE(cut(assign::normaliseAssign(assign)), pieces);
    }

    void matchCommand_data() {
        QTest::addColumn<QString>("commandText");
        QTest::addColumn<std::optional<Keyword>>("expected");
        const auto none = std::optional<Keyword>();
        QTest::newRow("VAR.SEND is not VAR.SET") << "VAR.SEND" << std::optional(Keyword::VarSend);
        QTest::newRow("VAR.SET") << "VAR.SET 5" << std::optional(Keyword::VarSet);
        QTest::newRow("group 1 takes over") << "ME.BUTTON Tools,SEND.KEY" << std::optional(Keyword::SendKey);
        QTest::newRow("KEYDWN before KEY") << "SEND.KEYDWN 17" << std::optional(Keyword::SendKeyDwn);
        QTest::newRow("KEYUP before KEY") << "SEND.KEYUP 17" << std::optional(Keyword::SendKeyUp);
        QTest::newRow("ASC.ASK before ASC") << "SEND.ASC.ASK" << std::optional(Keyword::SendAscAsk);
        QTest::newRow("contained anywhere") << "x ME.DELAY 2" << std::optional(Keyword::MeDelay);
        QTest::newRow("APP.OPEN needs its blank") << "APP.OPEN.CLIP" << std::optional(Keyword::AppOpenClip);
        QTest::newRow("APP.OPEN with file") << "APP.OPEN notepad" << std::optional(Keyword::AppOpen);
        QTest::newRow("REPLACE is not REMOVE")
            << "CLIP.TXT.REPLACE.ASC 44,46" << std::optional(Keyword::ClipTxtReplaceAsc);
        QTest::newRow("group 2 exact") << "ME.HIDE" << std::optional(Keyword::MeHide);
        QTest::newRow("group 2 with a blank") << "ME.HIDE " << none;
        QTest::newRow("case matters") << "me.hide" << none;
        QTest::newRow("macro is ignored") << "MACRO.COPY" << none;
        QTest::newRow("month and month number") << "DAT.MONTH" << std::optional(Keyword::DatMonth);
        QTest::newRow("month number") << "DAT.MONTH-NO" << std::optional(Keyword::DatMonthNo);
        QTest::newRow("register text") << "STR.SET.3 {ENTER" << std::optional(Keyword::StrSet);
    }
    void matchCommand() {
        QFETCH(QString, commandText);
        QFETCH(std::optional<Keyword>, expected);
        QCOMPARE(assign::matchCommand(commandText), expected);
    }

    // No keyword's own text is taken by an earlier group 1 keyword.
    void everyKeywordIsReachable() {
        for (int k = 0; k < assign::kKeywordCount; ++k) {
            const auto keyword = static_cast<Keyword>(k);
            const QString text = assign::keywordText(keyword) + (keyword == Keyword::AppOpen ? "x" : "");
            QVERIFY2(!text.isEmpty(), qPrintable(QString::number(k)));
            QCOMPARE(assign::matchCommand(text), std::optional(keyword));
        }
    }

    void argumentOf_data() {
        QTest::addColumn<QString>("commandText");
        QTest::addColumn<Keyword>("keyword");
        QTest::addColumn<QString>("argument");
        QTest::newRow("blank") << "SEND.KEY 13" << Keyword::SendKey << "13";
        QTest::newRow("any separator") << "SEND.KEY,13" << Keyword::SendKey << "13";
        QTest::newRow("no separator loses a character")
            << "MOUSE.CLICK.LEFT-20,480" << Keyword::MouseClickLeft << "20,480";
        QTest::newRow("two parts") << "APP.OPEN notepad.exe,x" << Keyword::AppOpen << "notepad.exe,x";
        QTest::newRow("nothing trimmed") << "ME.BUTTON Office, Copy " << Keyword::MeButton << "Office, Copy ";
        QTest::newRow("missing") << "ME.DELAY" << Keyword::MeDelay << "";
        QTest::newRow("register text") << "STR.SET.3 {ENTER" << Keyword::StrSet << "{ENTER";
        QTest::newRow("positional when taken over")
            << "ME.BUTTON Tools,SEND.KEY" << Keyword::SendKey << " Tools,SEND.KEY";
        QTest::newRow("group 2 has none") << "ME.HIDE" << Keyword::MeHide << "";
        QTest::newRow("no argument keyword") << "SEND.ASC.ASK 5" << Keyword::SendAscAsk << "";
    }
    void argumentOf() {
        QFETCH(QString, commandText);
        QFETCH(Keyword, keyword);
        QFETCH(QString, argument);
        QCOMPARE(assign::argumentOf(commandText, keyword), argument);
    }

    void registers() {
        QCOMPARE(assign::registerOf(u"STR.SET.3 x", Keyword::StrSet), 3);
        QCOMPARE(assign::registerOf(u"STR.SET.x abc", Keyword::StrSet), 0);
        QCOMPARE(assign::argumentOf(u"STR.SET.x abc", Keyword::StrSet), QStringLiteral("abc"));
        QCOMPARE(assign::registerOf(u"STR.CALL.7", Keyword::StrCall), 7);
        QCOMPARE(assign::registerOf(u"STR.CALL", Keyword::StrCall), 0);
    }

    void twoParts() {
        const auto parts = assign::splitAtFirstComma(QStringLiteral("Office, Copy,x"));
        QCOMPARE(parts.first, QStringLiteral("Office"));
        QCOMPARE(parts.second, QStringLiteral(" Copy,x"));
        QVERIFY(parts.hasComma);
        const auto single = assign::splitAtFirstComma(QStringLiteral("file"));
        QCOMPARE(single.first, QStringLiteral("file"));
        QVERIFY(single.second.isEmpty());
        QVERIFY(!single.hasComma);
    }

    void numbers_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<double>("number");
        QTest::addColumn<int>("whole");
        QTest::newRow("half to even down") << "2.5" << 2.5 << 2;
        QTest::newRow("half to even up") << "3.5" << 3.5 << 4;
        QTest::newRow("comma ends the number") << "0,5" << 0.0 << 0;
        QTest::newRow("leading blanks and tail") << "  12 apples" << 12.0 << 12;
        QTest::newRow("text") << "x" << 0.0 << 0;
        QTest::newRow("negative") << "-1.5" << -1.5 << -2;
    }
    void numbers() {
        QFETCH(QString, argument);
        QFETCH(double, number);
        QFETCH(int, whole);
        QCOMPARE(assign::numberOf(argument), number);
        QCOMPARE(assign::wholeNumberOf(argument), whole);
    }

    void wholeArgumentAsNumber() {
        QCOMPARE(assign::strictWholeNumberOf(QStringLiteral(" 65 ")), std::optional(65));
        QCOMPARE(assign::strictWholeNumberOf(QStringLiteral("65a")), std::optional<int>());
        QCOMPARE(assign::strictWholeNumberOf(QString()), std::optional<int>());
    }
};

QTEST_APPLESS_MAIN(tst_assign_syntax)
#include "tst_assign_syntax.moc"
