#pragma once
// How the runner hands a command token to its family. Each family (/ME, /APP, /SEND, ...) lives in a
// file of its own and fills its keywords into the CommandTable with one add...Commands function;
// commandtable.cpp calls them all. The runner's loop knows none of them.

#include "store/appstate.h"
#include "syntax.h"

#include <QString>
#include <QStringView>

#include <array>

namespace assign {

class AssignRunner;

/// The state of one run. A nested run (a /ME.BUTTON, or a click handled while this run lets events
/// run) has its own.
struct RunContext {
    store::WindowHandle target = 0; // chosen at the start; 0 = none
    QString targetTitle;            // at most 127 characters, used to activate the target
    store::ActivatorMode deliveryMode =
        store::ActivatorMode::Off; // activatorMode; Off after a Control-held click
    bool skipReactivation = false; // set by a command: no re-activation of the target after it
    bool strictErrors = false;     // once set, any failure ends the run through the error handler
    QString firstPassedOver;       // what the first step a lenient run passed over failed with
    int passedOver = 0;            // how many steps it passed over

    // --- the command being run
    QString chunk;            // text the command produces; delivered after it
    QStringView remainder;    // the unplayed normalised text from the command's "{/" on
    qsizetype continueAt = 0; // where in `remainder` the run goes on; preset behind the "}"
};

/// A recognised command token.
struct Command {
    Keyword keyword;
    QStringView text; // the command text between "{/" and "}"

    QString argument() const { return argumentOf(text, keyword); }
};

/// Runs one command. A failure throws desktop::Failure; the runner skips it in a lenient run and
/// ends the run with the error message in a strict one.
using CommandHandler = void (*)(AssignRunner& runner, RunContext& run, const Command& command);

class CommandTable {
public:
    void add(Keyword keyword, CommandHandler handler) { m_handlers[index(keyword)] = handler; }
    /// The handler of a keyword; null when no family provides it (the token is then ignored).
    CommandHandler find(Keyword keyword) const { return m_handlers[index(keyword)]; }

private:
    static std::size_t index(Keyword keyword) { return static_cast<std::size_t>(keyword); }
    std::array<CommandHandler, kKeywordCount> m_handlers{};
};

/// Every command family of the program.
const CommandTable& commandTable();

// The families, one file each.
void addPanelCommands(CommandTable& table); // /ME.*            panelcommands.cpp
void addAppCommands(CommandTable& table);   // /APP.*           appcommands.cpp
void addKeyCommands(CommandTable& table);   // /SEND.KEY*       keycommands.cpp

// keycommands.cpp also holds /SEND.ASC, /SEND.ASC.ASK and /SEND.TEXT.ASK.
void addClipCommands(CommandTable& table);     // /CLIP.*, /INC.CLIP   clipcommands.cpp
void addRichCommands(CommandTable& table);     // /RICH.BEGIN          richblock.cpp
void addDateCommands(CommandTable& table);     // /DAT.*               datecommands.cpp
void addRegisterCommands(CommandTable& table); // /STR.*, /VAR.*       registercommands.cpp
void addMouseCommands(CommandTable& table);    // /MOUSE.*             mousecommands.cpp

} // namespace assign
