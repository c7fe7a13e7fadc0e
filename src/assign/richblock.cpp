// The rich block {/RICH.BEGIN}rich text{/RICH.END}: the rich text is put on the clipboard as
// formatted text and pasted with Control+V; the run goes on behind {/RICH.END}.

#include "assignrunner.h"
#include "commands.h"
#include "richtext.h"

namespace assign {

namespace {

constexpr QStringView kEnd = u"{/RICH.END}";

void richBegin(AssignRunner& runner, RunContext& run, const Command& command) {
    // The remainder starts with the token "{/RICH.BEGIN}" itself.
    const qsizetype begin = command.text.size() + 3;
    const QStringView rest = run.remainder.sliced(std::min(begin, run.remainder.size()));
    const qsizetype end = rest.indexOf(kEnd);
    // Without {/RICH.END} the rest of the assign is the rich text, and the assign ends with it.
    const QStringView rich = end < 0 ? rest : rest.first(end);
    run.continueAt = end < 0 ? run.remainder.size() : begin + end + kEnd.size();

    // The characters that the normalisation wrapped in braces stand as they were written.
    const QString rtf = unprotectKeyString(rich);
    const desktop::Desktop& desktop = runner.desktop();
    desktop.clipboard.clearClipboard();
    // The desktop offers its plain text (and HTML) beside it for programs that cannot read RTF.
    desktop.clipboard.setClipboardText(rtf, desktop::ClipFormat::RichText);
    // Pasted into the target, as typed text would be: at the start of an assign the panel itself may
    // still be in front, and nothing is pasted into it.
    if (desktop.windows.foregroundWindow() != run.target)
        runner.activateTarget(run.targetTitle, run.target, 0);
    if (desktop.windows.foregroundWindow() == runner.shell().panelWindow()) return;
    // Not waiting: the target reads the clipboard from this program while events run.
    desktop.input.sendKeyString(QStringLiteral("^v"), false);
    desktop.events.pumpEvents();
}

} // namespace

void addRichCommands(CommandTable& table) {
    table.add(Keyword::RichBegin, richBegin);
}

} // namespace assign
