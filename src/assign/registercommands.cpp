// The ten string registers (/STR) and the accumulator (/VAR). Both live in the run state: they keep
// their values from one click to the next and are empty after a program start.

#include "assignrunner.h"
#include "commands.h"
#include "numbertext.h"

#include <cmath>

namespace assign {

namespace {

// ------------------------------------------------------------------------------------------ registers

// /STR.SET.n str keeps the text in its normalised form, so that calling the register plays back
// exactly what the text would have typed in place.
void strSet(AssignRunner& runner, RunContext&, const Command& command) {
    runner.runState().stringRegisters[static_cast<std::size_t>(registerOf(command.text, command.keyword))] =
        command.argument();
}

void strCall(AssignRunner& runner, RunContext& run, const Command& command) {
    run.chunk = runner.runState()
                    .stringRegisters[static_cast<std::size_t>(registerOf(command.text, command.keyword))];
}

void strClr(AssignRunner& runner, RunContext&, const Command&) {
    for (QString& text : runner.runState().stringRegisters)
        text.clear();
}

// ------------------------------------------------------------------------------------------ accumulator

double accumulator(const RunState& run) {
    return run.varAccumulator.value_or(0.0);
}

enum class Operation { Set, Add, Sub, Mul, Div };

// A division by zero, or a result too large for a double, is a failure; the accumulator keeps its
// value.
template <Operation operation> void varOperation(AssignRunner& runner, RunContext&, const Command& command) {
    const double value = numberOf(command.argument());
    const double old = accumulator(runner.runState());
    double result = value;
    switch (operation) {
    case Operation::Set:
        break;
    case Operation::Add:
        result = old + value;
        break;
    case Operation::Sub:
        result = old - value;
        break;
    case Operation::Mul:
        result = old * value;
        break;
    case Operation::Div:
        if (value == 0)
            throw desktop::Failure(
                QStringLiteral("Division by zero: the accumulator cannot be divided by 0."));
        result = old / value;
        break;
    }
    if (!std::isfinite(result))
        throw desktop::Failure(
            QStringLiteral("The result is too large for the accumulator; it keeps its value %1.")
                .arg(shownNumberText(old)));
    runner.runState().varAccumulator = result;
}

void varClr(AssignRunner& runner, RunContext&, const Command&) {
    runner.runState().varAccumulator = 0.0;
}

void varToClip(AssignRunner& runner, RunContext&, const Command&) {
    runner.desktop().clipboard.setClipboardText(shownNumberText(accumulator(runner.runState())),
                                                desktop::ClipFormat::PlainText);
}

// The clipboard text with the blanks around it removed; its leading number.
void varFromClip(AssignRunner& runner, RunContext&, const Command&) {
    QString text = runner.desktop().clipboard.clipboardText(desktop::ClipFormat::PlainText);
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    runner.runState().varAccumulator = numberOf(text.mid(start));
}

void varSend(AssignRunner& runner, RunContext& run, const Command&) {
    run.chunk = shownNumberText(accumulator(runner.runState()));
}

} // namespace

void addRegisterCommands(CommandTable& table) {
    table.add(Keyword::StrSet, strSet);
    table.add(Keyword::StrCall, strCall);
    table.add(Keyword::StrClr, strClr);
    table.add(Keyword::VarSet, varOperation<Operation::Set>);
    table.add(Keyword::VarAdd, varOperation<Operation::Add>);
    table.add(Keyword::VarSub, varOperation<Operation::Sub>);
    table.add(Keyword::VarMul, varOperation<Operation::Mul>);
    table.add(Keyword::VarDiv, varOperation<Operation::Div>);
    table.add(Keyword::VarClr, varClr);
    table.add(Keyword::VarToClip, varToClip);
    table.add(Keyword::VarFromClip, varFromClip);
    table.add(Keyword::VarSend, varSend);
}

} // namespace assign
