#pragma once
// The logging category of the preferences, the info window and the font chooser, plinkerpad.tools:
// quiet but for warnings by default (see desktop/failures.h).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPreferences)
