#include "reporterror.h"

namespace desktop {

void ReportError(MessageBoxes& messageBoxes, const QString& description) {
    messageBoxes.messageBox(description, QStringLiteral("Error message"), MessageIcon::Exclamation,
                            MessageButtons::Ok);
}

} // namespace desktop
