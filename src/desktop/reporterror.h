#pragma once

#include "messageboxes.h"

namespace desktop {

/// The program's common error message: a message box with the error's description, the title
/// "Error message", an exclamation icon and an OK button, above `owner` (0: the program's window the
/// user works in). Returns when the user has closed it.
void ReportError(MessageBoxes& messageBoxes, const QString& description, WindowId owner = 0);

} // namespace desktop
