#pragma once
// What a program of the project does with its command line and its environment before its
// QApplication exists, so that it needs no display for it: it answers --help and --version (its only
// options), refuses anything else, and chooses the Qt platform on a Wayland desktop.

#include <optional>
#include <string>

namespace store {

/// What a program says about itself in --help and --version.
struct ProgramHelp {
    std::string command;     // "plinkerpad"
    std::string description; // the text after the usage line; lines end with "\n"
};

ProgramHelp plinkerpadHelp();
ProgramHelp keyprobeHelp();

struct CommandLineResult {
    /// Set when the program ends at once with this exit code: 0 after --help or --version (printed on
    /// standard output), 2 after an unknown option or argument, 1 when no X11 display can be reached
    /// (both explained on standard error).
    std::optional<int> exitCode;
    /// The desktop is a Wayland one (WAYLAND_DISPLAY is set): the program runs through XWayland and
    /// can type only into programs that run through XWayland as well.
    bool waylandSession = false;
};

/// Call first in main(), before the QApplication. --help (-h) wins over --version; any other argument
/// is an error, except "-session <id>", with which a session manager restarts a Qt program (it is left
/// for Qt). On a Wayland desktop where the user has not chosen a Qt platform (QT_QPA_PLATFORM unset),
/// sets QT_QPA_PLATFORM=xcb: X11 input injection and window queries work on XWayland only.
CommandLineResult readCommandLine(int argc, char** argv, const ProgramHelp& help);

} // namespace store
