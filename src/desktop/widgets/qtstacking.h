#pragma once
// QtStacking: the real stacking of the program's windows: Qt places the window, the back end keeps
// it above the others (QtDesktop::setAbove).

#include "stacking.h"

namespace desktop {

class QtDesktop;

class QtStacking : public Stacking {
public:
    explicit QtStacking(QtDesktop& core) : m_core(core) {}

    void setTopmost(QWidget& window, const QRect& pixels, bool topmost) override;
    void setFocusOnClick(QWidget& window, bool takesFocus) override;

private:
    QtDesktop& m_core;
};

} // namespace desktop
