#pragma once
// Accessible names: what a screen reader says for each control. A control with a caption is named by
// its caption without the access-key mark (the toolkit reads it from the caption as it changes); a
// control without one is named by its role, which the window that makes it gives it
// (setAccessibleName: "Assign text", "Colour sample"). What a window leaves without a name is named
// here when it is shown: by its tool tip, else by its kind ("Text box", "List"). A name a control
// has, its own or the toolkit's, is never replaced.

#include <QString>

class QCoreApplication;
class QWidget;

namespace desktop {

/// A caption as it is read: "&" marks the access key and goes, "&&" shows one "&".
QString withoutAccessKey(const QString& caption);

/// Whether `widget` is a control a user reads or works: a button, a text, a list, a box, a label that
/// shows something; not a window, a container, a line of the look, or a part of another control
/// (a spin box's text field, a list's scroll bar).
bool isControl(const QWidget& widget);

/// The name the toolkit gives `widget` to assistive technology, empty when it has none.
QString accessibleNameOf(QWidget& widget);

/// The name of a control's kind ("Text box", "List", "Button"), the last resort of nameControl.
QString kindName(const QWidget& widget);

/// Gives `widget` a name when it is a control that has none: its tool tip, else its kind.
void nameControl(QWidget& widget);
/// The same for every control in `window`.
void nameControls(QWidget& window);

/// Names every control of every window when it is shown, for the whole program (an event filter of
/// the application; installed once however often it is called).
void nameControlsWhenShown(QCoreApplication& application);

} // namespace desktop
