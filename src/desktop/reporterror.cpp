#include "reporterror.h"

namespace desktop {

void ReportError(MessageBoxes& messageBoxes, const QString& description, WindowId owner) {
    messageBoxes.messageBox(description, QStringLiteral("Error message"), MessageIcon::Exclamation,
                            MessageButtons::Ok, owner);
}

} // namespace desktop
