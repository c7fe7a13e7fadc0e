#include "probelog.h"

Q_LOGGING_CATEGORY(lcKeyprobe, "plinkerpad.keyprobe", QtWarningMsg)
