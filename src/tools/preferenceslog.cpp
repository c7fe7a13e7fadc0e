#include "preferenceslog.h"

Q_LOGGING_CATEGORY(lcPreferences, "plinkerpad.tools", QtWarningMsg)
