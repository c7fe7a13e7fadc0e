#pragma once
// Stacking of the program's own windows: where one stands and whether it stays above the others.
// Takes the window itself (a widget), so it lives beside the other parts that need Qt Widgets.

#include <QRect>

class QWidget;

namespace desktop {

class Stacking {
public:
    virtual ~Stacking() = default;

    /// Moves one of the program's own windows to `pixels` (frame position and client size, screen
    /// pixels), shows it, and puts it above all normal windows (`topmost`) or at the bottom of the
    /// stacking order.
    virtual void setTopmost(QWidget& window, const QRect& pixels, bool topmost) = 0;
};

} // namespace desktop
