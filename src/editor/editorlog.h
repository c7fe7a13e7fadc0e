#pragma once
// The Keys editor's logging category, plinkerpad.editor: quiet but for warnings by default (see
// desktop/failures.h).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEditor)
