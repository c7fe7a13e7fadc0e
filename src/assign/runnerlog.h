#pragma once
// The assign runner's logging category, plinkerpad.runner: quiet but for warnings by default (see
// desktop/failures.h).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRunner)
