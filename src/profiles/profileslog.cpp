#include "profileslog.h"

Q_LOGGING_CATEGORY(lcProfiles, "plinkerpad.profiles", QtWarningMsg)
