#include "failures.h"

Q_LOGGING_CATEGORY(lcDesktop, "plinkerpad.desktop", QtWarningMsg)
