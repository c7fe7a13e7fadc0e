#pragma once
// The program icon: a small panel of buttons, one of them pressed. Compiled into the program.

#include <QIcon>

namespace panel {

/// The icon in all its sizes (16 to 256 pixels), so that a dense screen shows a picture drawn for it.
QIcon programIcon();

} // namespace panel
