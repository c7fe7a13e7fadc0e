#include "commands.h"

namespace assign {

const CommandTable& commandTable() {
    static const CommandTable table = [] {
        CommandTable t;
        addPanelCommands(t);
        addAppCommands(t);
        addKeyCommands(t);
        addClipCommands(t);
        addRichCommands(t);
        addDateCommands(t);
        addRegisterCommands(t);
        addMouseCommands(t);
        return t;
    }();
    return table;
}

} // namespace assign
