#include "commands.h"

namespace assign {

const CommandTable& commandTable() {
    static const CommandTable table = [] {
        CommandTable t;
        addPanelCommands(t);
        addAppCommands(t);
        addKeyCommands(t);
        return t;
    }();
    return table;
}

} // namespace assign
