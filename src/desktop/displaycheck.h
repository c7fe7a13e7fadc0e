#pragma once
// Whether the program can open its windows, asked before the QApplication exists: Qt on xcb ends the
// program with an abort when the X11 display cannot be opened, which tells the user nothing. The
// implementation is chosen in CMake beside the toolkit glue: qt/glue/x11displaycheck.cpp for X11,
// qt/glue/nulldisplaycheck.cpp where there is no display to miss (Windows).

#include <optional>
#include <string>

namespace desktop {

/// When Qt is to open its windows through X11 (QT_QPA_PLATFORM unset or "xcb..."), tries the display
/// that DISPLAY names on a short connection of its own. Returns the message for `program` to end with
/// (one line, without its line break) when there is no X server there or the server refuses the
/// connection; nothing when the display opens or Qt is to use another platform.
std::optional<std::string> unusableDisplay(const std::string& program);

} // namespace desktop
