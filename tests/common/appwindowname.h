#pragma once
// The name the tests give each of the program's windows in their journals ("openWindow Survey").

#include "assign/shell.h"

namespace testing {

inline const char* appWindowName(assign::AppWindow window) {
    using W = assign::AppWindow;
    switch (window) {
    case W::Info:
        return "Info";
    case W::Survey:
        return "Survey";
    case W::FormActivator:
        return "FormActivator";
    case W::Preferences:
        return "Preferences";
    case W::MouseHide:
        return "MouseHide";
    case W::ClipHistory:
        return "ClipHistory";
    case W::ImageMemory:
        return "ImageMemory";
    case W::ProfileEdit:
        return "ProfileEdit";
    case W::ProfileSelect:
        return "ProfileSelect";
    case W::KeysEditor:
        return "KeysEditor";
    case W::FontChooser:
        return "FontChooser";
    }
    return "?";
}

} // namespace testing
