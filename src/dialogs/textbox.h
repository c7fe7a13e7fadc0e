#pragma once
// The one-line text boxes of the program's windows.

class QLineEdit;
class QWidget;

namespace dialogs {

/// A one-line text box that holds a text of any length. The toolkit's box cuts every text it is
/// given at 32,767 characters without a word, so a long name, tool tip or search text would be cut
/// by merely being shown, and saved cut by the next OK.
QLineEdit* newTextBox(QWidget* parent);

/// Lets an existing box (a combo box's) hold a text of any length, as newTextBox.
void holdAnyLength(QLineEdit& box);

} // namespace dialogs
