#pragma once
// What the profile windows share in building their controls and in small desktop steps.

#include "desktop/sound.h"

#include <QString>

class QLabel;
class QWidget;

namespace profiles {

/// Gives a control its object name and its accessible name: the caption without its access-key
/// marks, or `role` for a control without caption.
void nameControl(QWidget& control, const QString& objectName, const QString& captionOrRole);

/// Makes a label a white, bordered box (the look of the windows' value labels) that shows its text,
/// which comes from the user's data, as plain text.
void whiteBox(QLabel& label);

/// The system sound; a desktop that cannot sound is passed over.
void beep(desktop::Sound& sound);

/// An integer in the number-to-text form: a blank (a minus sign for a negative value), then the
/// digits (" 2520", "-15").
QString numberToText(long long value);

} // namespace profiles
