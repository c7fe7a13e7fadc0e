#include "controls.h"

#include "profileslog.h"

#include "desktop/failures.h"
#include "desktop/widgets/accessiblenames.h"

#include <QLabel>
#include <QWidget>

namespace profiles {

void nameControl(QWidget& control, const QString& objectName, const QString& captionOrRole) {
    control.setObjectName(objectName);
    control.setAccessibleName(desktop::withoutAccessKey(captionOrRole).trimmed());
}

void whiteBox(QLabel& label) {
    // What a white box shows comes from the user's data (a profile's name, a file's, a number of
    // the file): shown as it is, never read as markup.
    label.setTextFormat(Qt::PlainText);
    label.setAutoFillBackground(true);
    QPalette colours = label.palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(colours);
    label.setFrameStyle(QFrame::Box | QFrame::Plain);
    label.setLineWidth(1);
}

void beep(desktop::Sound& sound) {
    desktop::skipFailure(lcProfiles(), "beep", [&] { sound.beep(); });
}

QString numberToText(long long value) {
    const QString digits = QString::number(value < 0 ? -value : value);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

} // namespace profiles
