#include "programicon.h"

#include <QString>

namespace panel {

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/plinkerpad-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace panel
