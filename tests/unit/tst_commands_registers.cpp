// The string registers and the accumulator: the register digit rule, texts kept in their normalised
// form, the accumulator's arithmetic and number text, and its failures.

#include "assign/numbertext.h"
#include "runnerrig.h"

#include <QTest>

#include <limits>

using assign::kActivateEditor;
using assign::keys;
using assign::RunnerRig;

class tst_commands_registers : public QObject {
    Q_OBJECT
private slots:
    // --------------------------------------------------------------- registers

    void registers_data() {
        QTest::addColumn<QString>("assign");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("register 1") << "{/STR.SET.1 Kind regards}" << 1 << "Kind regards";
        QTest::newRow("register 9") << "{/STR.SET.9 nine}" << 9 << "nine";
        QTest::newRow("letter is register 0") << "{/STR.SET.x abc}" << 0 << "abc";
        QTest::newRow("missing digit is register 0") << "{/STR.SET}" << 0 << "";
        QTest::newRow("text ends at the first brace")
            << "{/STR.SET.1 Hello{KEY.ENTER}}" << 1 << "Hello{ENTER";
        QTest::newRow("line break kept as CR") << "{/STR.SET.2 a\r\nb}" << 2 << "a\rb";
        QTest::newRow("text from position 11 on") << "{/STR.SET.3  two blanks}" << 3 << " two blanks";
    }
    void registers() {
        QFETCH(QString, assign);
        QFETCH(int, index);
        QFETCH(QString, text);
        RunnerRig rig;
        rig.click(assign);
        QCOMPARE(rig.runner.runState().stringRegisters[static_cast<std::size_t>(index)], text);
    }

    void callTypesTheRegisterLaterAndElsewhere() {
        RunnerRig rig;
        rig.click("{/STR.SET.1 Kind regards}{/STR.SET.2 a\r\nb}");
        rig.state.currentProfile = 4; // other profile, later click
        QCOMPARE(rig.click("{/STR.CALL.1}"), (QStringList{kActivateEditor, keys("Kind regards")}));
        QCOMPARE(rig.click("{/STR.CALL.2}").filter("keys"), QStringList{keys("a\\rb")});
        QCOMPARE(rig.click("{/STR.CALL.x}{/STR.CALL.7}").filter("keys"), QStringList{}); // empty ones
        rig.click("{/STR.CLR}");
        for (const QString& text : rig.runner.runState().stringRegisters)
            QVERIFY(text.isEmpty());
    }

    // --------------------------------------------------------------- accumulator

    void numberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2.5") << 2.5 << "2.5"
                             << "2.5";
        QTest::newRow("0.5") << 0.5 << ".5"
                             << "0.5";
        QTest::newRow("-0.5") << -0.5 << "-.5"
                              << "-.5";
        QTest::newRow("-0.25") << -0.25 << "-.25"
                               << "-.25";
        QTest::newRow("whole") << 3.0 << "3"
                               << "3";
        QTest::newRow("zero") << 0.0 << "0"
                              << "0";
        QTest::newRow("negative zero") << -0.0 << "0"
                                       << "0";
        QTest::newRow("15 digits") << 0.1 + 0.2 << ".3"
                                   << "0.3";
        QTest::newRow("a third") << 1.0 / 3 << ".333333333333333"
                                 << "0.333333333333333";
        QTest::newRow("largest plain") << 123456789012345.0 << "123456789012345"
                                       << "123456789012345";
        QTest::newRow("1E+15") << 1e15 << "1E+15"
                               << "1E+15";
        QTest::newRow("1E+20") << 1e20 << "1E+20"
                               << "1E+20";
        QTest::newRow("-1.5E+300") << -1.5e300 << "-1.5E+300"
                                   << "-1.5E+300";
        QTest::newRow("smallest plain") << 0.0001 << ".0001"
                                        << "0.0001";
        QTest::newRow("1E-05") << 0.00001 << "1E-05"
                               << "1E-05";
    }
    void numberText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(assign::numberText(value), text);
        QCOMPARE(assign::shownNumberText(value), shown);
    }

    void accumulator_data() {
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QString>("typed");
        QTest::newRow("add") << "{/VAR.SET 1.5}{/VAR.ADD 1}{/VAR.SEND}"
                             << "2.5";
        QTest::newRow("half") << "{/VAR.SET 0.5}{/VAR.SEND}"
                              << "0.5";
        QTest::newRow("negative half") << "{/VAR.SET -0.5}{/VAR.SEND}"
                                       << "-.5";
        QTest::newRow("divide") << "{/VAR.SET 7}{/VAR.DIV 2}{/VAR.SEND}"
                                << "3.5";
        QTest::newRow("comma ends the number") << "{/VAR.SET 3,75}{/VAR.SEND}"
                                               << "3";
        QTest::newRow("subtract") << "{/VAR.SET 10}{/VAR.SUB 12.25}{/VAR.SEND}"
                                  << "-2.25";
        QTest::newRow("multiply") << "{/VAR.SET 1.5}{/VAR.MUL -4}{/VAR.SEND}"
                                  << "-6";
        QTest::newRow("text is 0") << "{/VAR.SET 5}{/VAR.ADD abc}{/VAR.SEND}"
                                   << "5";
        QTest::newRow("empty counts as 0") << "{/VAR.ADD 2}{/VAR.SEND}"
                                           << "2";
        QTest::newRow("empty sends 0") << "{/VAR.SEND}"
                                       << "0";
        QTest::newRow("clear") << "{/VAR.SET 5}{/VAR.CLR}{/VAR.SEND}"
                               << "0";
        QTest::newRow("division by zero keeps the value") << "{/VAR.SET 4}{/VAR.DIV 0}{/VAR.SEND}"
                                                          << "4";
        QTest::newRow("large") << "{/VAR.SET 100000000}{/VAR.MUL 100000000000}{/VAR.SEND}"
                               << "1E+19";
        QTest::newRow("not exact") << "{/VAR.SET 2}{/VAR.SEND }"
                                   << "";
    }
    void accumulator() {
        QFETCH(QString, assign);
        QFETCH(QString, typed);
        RunnerRig rig;
        QCOMPARE(rig.click(assign).filter("keys"),
                 typed.isEmpty() ? QStringList{} : QStringList{keys(typed)});
        QVERIFY(rig.desktop.messages().empty());
    }

    void keepsItsValueFromClickToClick() {
        RunnerRig rig;
        rig.click("{/VAR.SET 10}");
        rig.click("{/VAR.ADD 1}");
        QCOMPARE(rig.click("{/VAR.SEND}").filter("keys"), QStringList{keys("11")});
    }

    void overflowAndDivisionByZeroAreFailures() {
        RunnerRig rig;
        rig.click("{/VAR.SET 1E300}"); // 1, the leading number stops at the E
        QCOMPARE(rig.runner.runState().varAccumulator, std::optional<double>(1));
        rig.runner.runState().varAccumulator = std::numeric_limits<double>::max();
        rig.click("{/VAR.MUL 2}");
        QCOMPARE(rig.runner.runState().varAccumulator,
                 std::optional<double>(std::numeric_limits<double>::max()));
        rig.runner.runState().varAccumulator = 8;
        rig.click("{/APP.OPEN x}{/VAR.DIV 0}{/VAR.SEND}");
        QCOMPARE(rig.runner.runState().varAccumulator, std::optional<double>(8));
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        QVERIFY(rig.desktop.messages()[0].text.contains("zero"));
        QVERIFY(rig.desktop.journal().filter("keys").isEmpty());
    }

    void toAndFromTheClipboard() {
        RunnerRig rig;
        rig.click("{/VAR.SET .25}{/VAR.TO.CLIP}");
        QCOMPARE(rig.desktop.clipboardText(), QStringLiteral("0.25"));
        rig.click("{/VAR.SET -.25}{/VAR.TO.CLIP}");
        QCOMPARE(rig.desktop.clipboardText(), QStringLiteral("-.25"));
        rig.desktop.clipboard().plainText = "  12.5 apples";
        rig.click("{/VAR.FROM.CLIP}");
        QCOMPARE(rig.runner.runState().varAccumulator, std::optional<double>(12.5));
        rig.desktop.clipboard().plainText = "apples";
        rig.click("{/VAR.FROM.CLIP}");
        QCOMPARE(rig.runner.runState().varAccumulator, std::optional<double>(0));
    }
};

QTEST_GUILESS_MAIN(tst_commands_registers)
#include "tst_commands_registers.moc"
