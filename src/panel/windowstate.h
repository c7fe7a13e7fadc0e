#pragma once
// Window states of the panel windows as the modes use them.

class QWidget;

namespace panel {

/// Restores a minimised window to the normal state. A hidden window stays hidden (it only loses its
/// minimised state); a window that is not minimised is left alone.
void restoreNormal(QWidget& window);

/// Gives a window the minimised state or takes it away, keeping whether it is shown.
void setMinimised(QWidget& window, bool minimised);

} // namespace panel
