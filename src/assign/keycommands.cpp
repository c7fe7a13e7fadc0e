// /SEND.KEYDWN, /SEND.KEYUP, /SEND.KEY: keys pressed and released by virtual-key code.
// /SEND.ASC, /SEND.ASC.ASK: a character by its code; /SEND.TEXT.ASK: a text asked from the user.
// The outputs are delivered without protection, so key-string syntax in them acts as such.

#include "assignrunner.h"
#include "charcodes.h"
#include "commands.h"
#include "store/numbers.h"

namespace assign {

namespace {

enum class Press { Down, Up, DownAndUp };

template <Press press> void sendKey(AssignRunner& runner, RunContext& run, const Command& command) {
    // Brought to the front whether or not it is already: the key goes straight to the focus.
    runner.activateTarget(run.targetTitle, run.target, runner.state().store.activatorDelays[1]);
    runner.sendKeyCode(wholeNumberOf(command.argument()), press == Press::Down, press == Press::Up, false);
    run.skipReactivation = true;
    runner.Pause(0.05, true);
}

desktop::Failure codeOutOfRange(const QString& code) {
    return desktop::Failure(QStringLiteral("The character code %1 lies outside 0 to 255.").arg(code));
}

// /SEND.ASC no: the whole argument is the code.
void sendAsc(AssignRunner&, RunContext& run, const Command& command) {
    const QString argument = command.argument();
    const std::optional<int> code = strictWholeNumberOf(argument);
    if (!code)
        throw desktop::Failure(
            QStringLiteral("\"%1\" is no character code: /SEND.ASC needs a number from 0 to 255.")
                .arg(argument));
    if (*code < 0 || *code > 255) throw codeOutOfRange(QString::number(*code));
    run.chunk = QString(charOfCode(*code));
}

void sendAscAsk(AssignRunner& runner, RunContext& run, const Command&) {
    const QString answer = runner.shell().askCode().value_or(QString());
    if (answer.isEmpty()) return;
    const double code = store::roundHalfEven(store::leadingNumber(answer));
    if (!(code >= 0 && code <= 255)) throw codeOutOfRange(answer);
    run.chunk = QString(charOfCode(static_cast<int>(code)));
}

void sendTextAsk(AssignRunner& runner, RunContext& run, const Command&) {
    run.chunk = runner.shell().askText().value_or(QString());
}

} // namespace

void addKeyCommands(CommandTable& table) {
    table.add(Keyword::SendKeyDwn, sendKey<Press::Down>);
    table.add(Keyword::SendKeyUp, sendKey<Press::Up>);
    table.add(Keyword::SendKey, sendKey<Press::DownAndUp>);
    table.add(Keyword::SendAsc, sendAsc);
    table.add(Keyword::SendAscAsk, sendAscAsk);
    table.add(Keyword::SendTextAsk, sendTextAsk);
}

} // namespace assign
