// The /APP commands: start programs and open documents, switch the activation of the target, and
// show a picture or a text file in the viewer.

#include "assignrunner.h"
#include "commands.h"
#include "runnerlog.h"
#include "store/programpath.h"
#include "textfile.h"

namespace assign {

namespace {

// A name that begins with "\" names a place in the program's folder ("\tools\x.exe").
QString programRelative(const QString& name) {
    if (!name.startsWith(u'\\')) return name;
    return store::joinProgramPath(store::programFolder(), name.mid(1));
}

// /APP.OPEN file[,par]: opens a file, folder, program or address with its associated program.
void appOpen(AssignRunner& runner, RunContext& run, const Command& command) {
    const TwoParts parts = splitAtFirstComma(command.argument());
    const QString file = programRelative(parts.first);
    const QString parameters = programRelative(parts.second);
    run.strictErrors = true;
    if (file.size() >= 2 && file[1] == u':') {
        // A file on a drive: its folder becomes the current one. Where there are no drive letters
        // the folder does not exist, and the run ends with the desktop's message about it.
        QString folder = file;
        while (folder.size() > 2 && !folder.endsWith(u'\\'))
            folder.chop(1);
        runner.desktop().programs.setCurrentDirectory(folder);
    }
    runner.desktop().programs.openDocument(file, parameters);
    // The new program keeps the front; the next text is delivered with the usual activation.
    run.skipReactivation = true;
}

void appOpenClip(AssignRunner& runner, RunContext& run, const Command&) {
    run.strictErrors = true;
    runner.desktop().programs.openDocument(
        runner.desktop().clipboard.clipboardText(desktop::ClipFormat::PlainText), QString());
    run.skipReactivation = true;
}

// /APP.PIC.TO.CLIP file: follows the run's mode. In a lenient run a picture that cannot be loaded
// leaves the clipboard with the picture loaded before, if any.
void appPicToClip(AssignRunner& runner, RunContext& run, const Command& command) {
    QImage picture;
    try {
        picture = runner.desktop().pictures.loadPicture(command.argument());
        runner.lastLoadedPicture() = picture;
    } catch (const desktop::Failure& failure) {
        if (run.strictErrors) throw;
        qCDebug(lcRunner, "load the picture: skipped, the last one goes on the clipboard: %s",
                qUtf8Printable(failure.description()));
        picture = runner.lastLoadedPicture();
    }
    runner.desktop().clipboard.clearClipboard();
    if (!picture.isNull()) runner.desktop().clipboard.setClipboardImage(picture);
}

void appViewPic(AssignRunner& runner, RunContext& run, const Command& command) {
    run.strictErrors = true;
    const QImage picture = runner.desktop().pictures.loadPicture(command.argument());
    runner.state().viewText.clear(); // an empty viewText makes the picture view
    runner.shell().showViewer(picture);
}

void appViewTxt(AssignRunner& runner, RunContext& run, const Command& command) {
    run.strictErrors = true;
    QString text = readTextLines(command.argument());
    // An empty file still shows the (empty) text view, not an empty picture view.
    if (text.isEmpty()) text = QStringLiteral("\r\n");
    runner.state().viewText += text;
    runner.shell().showViewer();
}

void activationOff(AssignRunner& runner, RunContext&, const Command&) {
    runner.runState().activationSuppressed = true;
}
void activationOn(AssignRunner& runner, RunContext&, const Command&) {
    runner.runState().activationSuppressed = false;
}

} // namespace

void addAppCommands(CommandTable& table) {
    table.add(Keyword::AppOpen, appOpen);
    table.add(Keyword::AppOpenClip, appOpenClip);
    table.add(Keyword::AppPicToClip, appPicToClip);
    table.add(Keyword::AppViewPic, appViewPic);
    table.add(Keyword::AppViewTxt, appViewTxt);
    table.add(Keyword::AppActivationOff, activationOff);
    table.add(Keyword::AppNoActivation, activationOff);
    table.add(Keyword::AppActivationOn, activationOn);
}

} // namespace assign
