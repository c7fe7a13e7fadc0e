#pragma once
// Message boxes: every question and error message of the program goes through here, so that tests
// can answer them in advance. Texts only: which toolkit shows them is the implementation's business.
// A box stands above the window that asks, named by its handle, and its texts are shown as plain
// text (never read as markup).

#include "basics.h"

#include <QString>

namespace desktop {

enum class MessageIcon { None, Information, Exclamation, Question, Critical };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageResult { Ok, Cancel, Yes, No };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    /// A modal message box above `owner`, the program's window that asks (0, or a window that is
    /// not shown: the program's window the user works in); returns the button pressed.
    virtual MessageResult messageBox(const QString& text, const QString& title, MessageIcon icon,
                                     MessageButtons buttons, WindowId owner) = 0;

    /// The same for a caller that is no window (the runner, the store's save): above the
    /// program's window the user works in.
    MessageResult messageBox(const QString& text, const QString& title, MessageIcon icon,
                             MessageButtons buttons) {
        return messageBox(text, title, icon, buttons, WindowId{0});
    }
};

} // namespace desktop
