#include "desktop/keys/keystring.h"
#include "desktop/keys/virtualkeys.h"

#include <QTest>

using desktop::keys::KeyAction;
using desktop::keys::KeyStringError;
using desktop::keys::parseKeyString;

namespace {

// One action as "S-C-A-" modifier prefixes and then the character itself or {NAME} of the key;
// actions are joined by "|".
QString render(const std::vector<KeyAction>& actions) {
    QStringList parts;
    for (const KeyAction& a : actions) {
        QString s;
        if (a.modifiers & desktop::keys::ShiftModifier) s += QStringLiteral("S-");
        if (a.modifiers & desktop::keys::ControlModifier) s += QStringLiteral("C-");
        if (a.modifiers & desktop::keys::AltModifier) s += QStringLiteral("A-");
        if (a.kind == KeyAction::Kind::Character) {
            const char32_t c = a.character;
            s += QString::fromUcs4(&c, 1);
        } else {
            const std::string_view name = desktop::keys::virtualKeyName(a.virtualKey);
            s += name.empty() ? QStringLiteral("{vk%1}").arg(a.virtualKey)
                              : QStringLiteral("{%1}").arg(QLatin1StringView(name.data(), name.size()));
        }
        parts << s;
    }
    return parts.join(QLatin1Char('|'));
}

QString parse(const QString& keys) {
    return render(parseKeyString(keys.toStdU32String()));
}

} // namespace

class tst_keystring : public QObject {
    Q_OBJECT
private slots:
    void parses_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain text") << "abc"
                                    << "a|b|c";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("normalised assign") << "Dear Sir{ENTER}+{TAB}1{+}1"
                                           << "D|e|a|r| |S|i|r|{ENTER}|S-{TAB}|1|+|1";
        QTest::newRow("CR is Enter") << "a\rb"
                                     << "a|{ENTER}|b";
        QTest::newRow("CR LF is one Enter") << "a\r\nb"
                                            << "a|{ENTER}|b";
        QTest::newRow("LF alone is Enter") << "a\nb"
                                           << "a|{ENTER}|b";
        QTest::newRow("tab character") << "a\tb"
                                       << "a|{TAB}|b";
        QTest::newRow("tilde is Enter") << "a~"
                                        << "a|{ENTER}";
        QTest::newRow("control tilde") << "^~"
                                       << "C-{ENTER}";
        QTest::newRow("eight escapes") << "{+}{^}{%}{~}{(}{)}{{}{}}"
                                       << "+|^|%|~|(|)|{|}";
        QTest::newRow("shift one character only") << "+abc"
                                                  << "S-a|b|c";
        QTest::newRow("control v") << "^v"
                                   << "C-v";
        QTest::newRow("alt F4") << "%{F4}"
                                << "A-{F4}";
        QTest::newRow("modifiers combine") << "^+{END}"
                                           << "S-C-{END}";
        QTest::newRow("repeated modifier") << "++a"
                                           << "S-a";
        QTest::newRow("shift group") << "+(abc)d"
                                     << "S-a|S-b|S-c|d";
        QTest::newRow("nested groups") << "^(a+(b))c"
                                       << "C-a|S-C-b|c";
        QTest::newRow("group without modifier") << "(ab)"
                                                << "a|b";
        QTest::newRow("empty group") << "+()x"
                                     << "x";
        QTest::newRow("group with key") << "+({TAB}x)"
                                        << "S-{TAB}|S-x";
        QTest::newRow("repeat key") << "{LEFT 5}"
                                    << "{LEFT}|{LEFT}|{LEFT}|{LEFT}|{LEFT}";
        QTest::newRow("repeat character") << "{a 3}"
                                          << "a|a|a";
        QTest::newRow("repeat under shift") << "+{a 2}b"
                                            << "S-a|S-a|b";
        QTest::newRow("repeat zero") << "x{a 0}y"
                                     << "x|y";
        QTest::newRow("repeat blank") << "{  2}"
                                      << " | ";
        QTest::newRow("repeat closing brace") << "{} 2}"
                                              << "}|}";
        QTest::newRow("repeat opening brace") << "{{ 2}"
                                              << "{|{";
        QTest::newRow("repeat tilde is the character") << "{~ 2}"
                                                       << "~|~";
        QTest::newRow("all names and aliases")
            << "{BACKSPACE}{BS}{BKSP}{BREAK}{CAPSLOCK}{DELETE}{DEL}{DOWN}{END}{ENTER}{RETURN}{ESC}{ESCAPE}"
               "{HELP}{HOME}{INSERT}{INS}{LEFT}{NUMLOCK}{PGDN}{PGUP}{PRTSC}{RIGHT}{SCROLLLOCK}{TAB}{UP}"
            << "{BACKSPACE}|{BACKSPACE}|{BACKSPACE}|{BREAK}|{CAPSLOCK}|{DELETE}|{DELETE}|{DOWN}|{END}|"
               "{ENTER}|{ENTER}|{ESC}|{ESC}|{HELP}|{HOME}|{INSERT}|{INSERT}|{LEFT}|{NUMLOCK}|{PGDN}|"
               "{PGUP}|{PRTSC}|{RIGHT}|{SCROLLLOCK}|{TAB}|{UP}";
        QTest::newRow("names in any case") << "{enter}{Tab}{f12}{pgDn}{Bs}"
                                           << "{ENTER}|{TAB}|{F12}|{PGDN}|{BACKSPACE}";
        QTest::newRow("function keys") << "{F1}{F9}{F10}{F16}"
                                       << "{F1}|{F9}|{F10}|{F16}";
        QTest::newRow("non-Latin text") << "ä€漢😀"
                                        << "ä|€|漢|😀";
        QTest::newRow("modifier at the end holds nothing") << "a+"
                                                           << "a";
        QTest::newRow("modifiers alone") << "^+"
                                         << "";
        QTest::newRow("modifier at the end of a group") << "+(a^)b"
                                                        << "S-a|b";
        QTest::newRow("blank in a name is a character run") << "x y"
                                                            << "x| |y";
        // Found by fuzzing: groups nested this deep overflowed the stack.
        QTest::newRow("groups nested 1000000 deep")
            << QStringLiteral("+(").repeated(1000000) + QStringLiteral("a") +
                   QStringLiteral(")").repeated(1000000) + "b"
            << "S-a|b";
    }
    void parses() {
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QCOMPARE(parse(keys), expected);
    }

    void fails_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown name") << "ab{FOO}c"
                                      << "unknown key: {FOO}";
        QTest::newRow("assign token not rewritten") << "{key.enter}"
                                                    << "unknown key: {key.enter}";
        QTest::newRow("F17 is not a key of the notation") << "{F17}"
                                                          << "unknown key: {F17}";
        QTest::newRow("F0") << "{F0}"
                            << "unknown key: {F0}";
        QTest::newRow("count that is no number") << "{ENTER 2x}"
                                                 << "unknown key: {ENTER 2x}";
        QTest::newRow("count without key") << "{ 3}"
                                           << "unknown key: { 3}";
        QTest::newRow("empty braces") << "{}"
                                      << "without a closing \"}\"";
        QTest::newRow("open brace") << "ab{ENTER"
                                    << "without a closing \"}\"";
        QTest::newRow("lone open brace") << "{"
                                         << "without a closing \"}\"";
        QTest::newRow("lone close brace") << "a}"
                                          << "without an opening \"{\"";
        QTest::newRow("doubled close brace") << "{{}}"
                                             << "without an opening \"{\"";
        QTest::newRow("open parenthesis") << "+(ab"
                                          << "without a closing \")\"";
        QTest::newRow("close parenthesis") << "ab)"
                                           << "without an opening \"(\"";
        QTest::newRow("groups nested 1000000 deep, one left open")
            << QStringLiteral("^(").repeated(1000000) + QStringLiteral(")").repeated(999999)
            << "without a closing \")\"";
        QTest::newRow("huge repeat") << "{a 10001}"
                                     << "larger than 10000";
        QTest::newRow("overflowing repeat") << "{a 99999999999999999999}"
                                            << "larger than 10000";
    }
    void fails() {
        QFETCH(QString, keys);
        QFETCH(QString, message);
        try {
            parse(keys);
            QFAIL("no failure");
        } catch (const KeyStringError& e) {
            const QString what = QString::fromUtf8(e.what());
            QVERIFY2(what.contains(message), qPrintable(what));
        }
    }

    void namesGiveWindowsCodes() {
        using namespace desktop::keys;
        QCOMPARE(virtualKeyFromName("ENTER"), 0x0D);
        QCOMPARE(virtualKeyFromName("return"), 0x0D);
        QCOMPARE(virtualKeyFromName("BREAK"), 0x03);
        QCOMPARE(virtualKeyFromName("PGUP"), 0x21);
        QCOMPARE(virtualKeyFromName("PGDN"), 0x22);
        QCOMPARE(virtualKeyFromName("PRTSC"), 0x2C);
        QCOMPARE(virtualKeyFromName("SCROLLLOCK"), 0x91);
        QCOMPARE(virtualKeyFromName("F16"), 0x7F);
        QCOMPARE(virtualKeyFromName("NOSUCH"), 0);
        QCOMPARE(virtualKeyFromName(""), 0);
    }

    void scanCodesOfAPcKeyboard() {
        using namespace desktop::keys;
        QCOMPARE(pcScanCode(VK_A), 0x1E);
        QCOMPARE(pcScanCode(VK_RETURN), 0x1C);
        QCOMPARE(pcScanCode(VK_0), 0x0B);
        QCOMPARE(pcScanCode(VK_0 + 1), 0x02);
        QCOMPARE(pcScanCode(VK_F1), 0x3B);
        QCOMPARE(pcScanCode(VK_F12), 0x58);
        QCOMPARE(pcScanCode(VK_LEFT), 0x4B);
        QCOMPARE(pcScanCode(300), 0);
        QVERIFY(isExtendedKey(VK_LEFT));
        QVERIFY(isExtendedKey(VK_DELETE));
        QVERIFY(!isExtendedKey(VK_A));
        QVERIFY(!isExtendedKey(VK_NUMPAD0));
        QCOMPARE(usKeyCharacter(VK_A), U'a');
        QCOMPARE(usKeyCharacter(VK_OEM_MINUS), U'-');
        QCOMPARE(usKeyCharacter(VK_LEFT), U'\0');
    }

    void utf8Overload() {
        const auto actions = parseKeyString(std::string_view("\xC3\xA4{ENTER}"));
        QCOMPARE(render(actions), QStringLiteral("ä|{ENTER}"));
        QVERIFY_THROWS_EXCEPTION(KeyStringError, parseKeyString(std::string_view("a\xFF")));
        QVERIFY_THROWS_EXCEPTION(KeyStringError, parseKeyString(std::string_view("\xC3")));
    }
};

QTEST_APPLESS_MAIN(tst_keystring)
#include "tst_keystring.moc"
