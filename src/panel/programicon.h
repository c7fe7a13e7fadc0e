#pragma once
// The program icon: a small panel of buttons, one of them pressed. Compiled into the program.

#include <QIcon>

namespace panel {

/// The icon in all its sizes (16 to 128 pixels).
QIcon programIcon();

} // namespace panel
