#include "qtsound.h"

#include <QApplication>

namespace desktop {

void QtSound::beep() {
    QApplication::beep();
}

} // namespace desktop
