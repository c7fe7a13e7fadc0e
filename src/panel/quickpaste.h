#pragma once
// Quick paste: the entries of the QuickFunc menu that turn the clipboard into a button. The rules here
// are plain functions on a ButtonRecord; the panel shows the menu, shows the result and saves the store.

#include "store/model.h"

#include <QString>

namespace panel {

/// Which entries of the QuickFunc menu are enabled for a button and the clipboard's content.
struct QuickFuncEnabling {
    bool pasteText = false;
    bool pasteUrl = false;
    bool pasteRich = false;
    bool clear = false;

    friend bool operator==(const QuickFuncEnabling&, const QuickFuncEnabling&) = default;
};

/// The enabling rules: the paste entries need a clipboard text that is not empty and differs from the
/// button's left assign; "Paste url" also needs a text beginning (in lower case) with "http://",
/// "ftp://" or "www"; "Paste doc/rich" also needs rich text on the clipboard. "Clear" needs a left
/// assign or a caption.
QuickFuncEnabling quickFuncEnabling(const QString& clipboardText, bool clipboardHasRichText,
                                    const store::ButtonRecord& button);

/// The clipboard's plain text as an assign text: line breaks become CR LF (assigns keep their line
/// breaks as CR LF; a clipboard on this desktop usually holds bare LFs, which the runner would drop).
QString assignTextOf(const QString& clipboardText);

/// "Paste text": caption, tool tip and left assign from the clipboard's plain text.
void pasteText(store::ButtonRecord& button, const QString& clipboardText);
/// "Paste url": the left assign opens the address with Control+O and Enter.
void pasteUrl(store::ButtonRecord& button, const QString& clipboardText);
/// "Paste doc/rich": the left assign pastes the clipboard's rich text as a rich block.
void pasteRich(store::ButtonRecord& button, const QString& richText);
/// "Clear": caption, tool tip and left assign emptied; colours and right assign kept.
void clearButton(store::ButtonRecord& button);

} // namespace panel
