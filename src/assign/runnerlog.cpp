#include "runnerlog.h"

Q_LOGGING_CATEGORY(lcRunner, "plinkerpad.runner", QtWarningMsg)
