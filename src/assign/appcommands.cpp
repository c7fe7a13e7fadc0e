// The /APP commands that start programs and switch the activation of the target.

#include "assignrunner.h"
#include "commands.h"
#include "store/programpath.h"

namespace assign {

namespace {

// /APP.OPEN file[,par]: opens a file, folder, program or address with its associated program.
void appOpen(AssignRunner& runner, RunContext& run, const Command& command) {
    const TwoParts parts = splitAtFirstComma(command.argument());
    QString file = parts.first;
    QString parameters = parts.second;
    // A leading "\" names a place in the program's folder.
    if (file.startsWith(u'\\')) file = store::ProgramPath(file.mid(1));
    if (parameters.startsWith(u'\\')) parameters = store::ProgramPath(parameters.mid(1));
    run.strictErrors = true;
    if (file.size() >= 2 && file[1] == u':') {
        // A file on a drive: its folder becomes the current one.
        QString folder = file;
        while (folder.size() > 2 && !folder.endsWith(u'\\'))
            folder.chop(1);
        runner.desktop().setCurrentDirectory(folder);
    }
    runner.desktop().openDocument(file, parameters);
    // The new program keeps the front; the next text is delivered with the usual activation.
    run.skipReactivation = true;
}

void appOpenClip(AssignRunner& runner, RunContext& run, const Command&) {
    run.strictErrors = true;
    runner.desktop().openDocument(runner.desktop().clipboardText(desktop::ClipFormat::PlainText), QString());
    run.skipReactivation = true;
}

void activationOff(AssignRunner& runner, RunContext&, const Command&) {
    runner.state().activationSuppressed = true;
}
void activationOn(AssignRunner& runner, RunContext&, const Command&) {
    runner.state().activationSuppressed = false;
}

} // namespace

void addAppCommands(CommandTable& table) {
    table.add(Keyword::AppOpen, appOpen);
    table.add(Keyword::AppOpenClip, appOpenClip);
    table.add(Keyword::AppActivationOff, activationOff);
    table.add(Keyword::AppNoActivation, activationOff);
    table.add(Keyword::AppActivationOn, activationOn);
}

} // namespace assign
