// /SEND.KEYDWN, /SEND.KEYUP, /SEND.KEY: keys pressed and released by virtual-key code.

#include "assignrunner.h"
#include "commands.h"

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

} // namespace

void addKeyCommands(CommandTable& table) {
    table.add(Keyword::SendKeyDwn, sendKey<Press::Down>);
    table.add(Keyword::SendKeyUp, sendKey<Press::Up>);
    table.add(Keyword::SendKey, sendKey<Press::DownAndUp>);
}

} // namespace assign
