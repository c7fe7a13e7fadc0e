#pragma once
// Rules shared by the real desktop and the fake, so that both behave alike where the behaviour is the
// program's own: which window a title activates and how the clock is split into parts. (How one of
// the program's windows is placed is widgets/stacking.h; how pictures are read and written,
// picturefile.h.)

#include "basics.h"
#include "clock.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace desktop {

/// The window that activateApp(title) chooses among windows whose titles are given in search order
/// (topmost first): the first whose title equals `title`, else the first whose title begins with it.
/// None for an empty title.
std::optional<qsizetype> matchWindowTitle(const QStringList& titlesTopFirst, const QString& title);

/// The description of the failure when no window matches.
QString noWindowDescription(const QString& title);

/// The parts of Clock::now() for a date and time.
DateTimeParts dateTimeParts(const QDateTime& moment);

} // namespace desktop
