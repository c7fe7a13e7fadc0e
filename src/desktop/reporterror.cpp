#include "reporterror.h"

namespace desktop {

void ReportError(Desktop& desktop, const QString& description) {
    desktop.messageBox(description, QStringLiteral("Error message"), MessageIcon::Exclamation,
                       MessageButtons::Ok);
}

} // namespace desktop
