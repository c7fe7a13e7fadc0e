#pragma once
// The profile windows' logging category, plinkerpad.profiles: quiet but for warnings by default (see
// desktop/failures.h).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcProfiles)
