#pragma once
// Message boxes: every question and error message of the program goes through here, so that tests
// can answer them in advance. Texts only: which toolkit shows them is the implementation's business.

#include <QString>

namespace desktop {

enum class MessageIcon { None, Information, Exclamation, Question, Critical };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageResult { Ok, Cancel, Yes, No };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    /// A modal message box over the program's active window; returns the button pressed.
    virtual MessageResult messageBox(const QString& text, const QString& title, MessageIcon icon,
                                     MessageButtons buttons) = 0;
};

} // namespace desktop
