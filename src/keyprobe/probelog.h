#pragma once
// Keyprobe's logging category, plinkerpad.keyprobe: quiet but for warnings by default.
// QT_LOGGING_RULES="plinkerpad.keyprobe.debug=true" shows the four values after every key and every
// step that was passed over (a missing plinkerpad, a readme.txt that did not open).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcKeyprobe)
