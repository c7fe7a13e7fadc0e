#include "editorlog.h"

Q_LOGGING_CATEGORY(lcEditor, "plinkerpad.editor", QtWarningMsg)
