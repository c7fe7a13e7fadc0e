#pragma once
// Texts are shown as they are: what a user wrote (a button's lettering and tool tip, a profile's
// name, an assign) and what another program put on the clipboard are never read as markup. The
// toolkit reads a text that looks like HTML as HTML in tool tips and labels, so that a tool tip
// "<img src="/dev/zero">" made the program read that file when the pointer rested on the button,
// and a profile named "<Code>" vanished from a question. Message boxes show plain text themselves
// (messagebox.h); the rest is done here, once for the whole program.

#include <QString>

class QApplication;

namespace desktop {

/// Shows every text of the program plainly (an application-wide event filter, installed once
/// however often it is called): the tool tip of a widget, of an item in a list and of the tray
/// icon is shown as plain text, and a label that did not choose its text format shows plain text
/// from its first showing on. (A label that shows the user's data before its window is first shown,
/// and may be measured before, says so itself: setTextFormat(Qt::PlainText).)
void showTextsPlainly(QApplication& application);

/// `tip` in the form in which the toolkit's tool tip shows it as it is: unchanged when the toolkit
/// would not read it as markup, else escaped, with its blanks and lines kept.
QString plainToolTipText(const QString& tip);

} // namespace desktop
