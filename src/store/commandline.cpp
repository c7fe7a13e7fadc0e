#include "commandline.h"

#include "model.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <string_view>

namespace store {

namespace {

bool isSet(const char* variable) {
    return !qEnvironmentVariableIsEmpty(variable);
}

// What --version says after the version: the holder and the licence (the file LICENSE).
constexpr const char* kLicenceNote =
    "Copyright (c) 2026 the Plinkerpad developers\n"
    "License: MIT (free to use, copy, change and pass on; without warranty)\n";

std::string usage(const ProgramHelp& help) {
    return "Usage: " + help.command + " [--help | --version]\n";
}

} // namespace

ProgramHelp plinkerpadHelp() {
    return {"plinkerpad",
            "A floating panel of buttons that type texts, keys and commands into the window you were\n"
            "working in.\n"
            "\n"
            "  -h, --help     show this help and exit\n"
            "      --version  show the version and exit\n"
            "\n"
            "All profiles, buttons and settings live in Profiles/Profiles.dat in the data folder:\n"
            "$PLINKERPAD_HOME when set; otherwise the program's own folder when it holds a folder\n"
            "\"Profiles\"; otherwise $XDG_DATA_HOME/plinkerpad (~/.local/share/plinkerpad), which the\n"
            "first start fills with example profiles. Press F1 on the panel for the read-me.\n"
            "\n"
            "Plinkerpad needs an X11 display. On a Wayland desktop it runs through XWayland and can\n"
            "type only into programs that run through XWayland as well.\n"};
}

ProgramHelp keyprobeHelp() {
    return {"keyprobe",
            "Shows the character, character code, virtual key code and shift state of every key typed\n"
            "into its window, and starts Plinkerpad from its own folder.\n"
            "\n"
            "  -h, --help     show this help and exit\n"
            "      --version  show the version and exit\n"};
}

CommandLineResult readCommandLine(int argc, char** argv, const ProgramHelp& help) {
    CommandLineResult result;
    bool wantHelp = false;
    bool wantVersion = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            wantHelp = true;
        } else if (argument == "--version") {
            wantVersion = true;
        } else if (argument == "-session" && i + 1 < argc) {
            ++i;
        } else {
            const char* kind =
                !argument.empty() && argument.front() == '-' ? "unknown option" : "unexpected argument";
            std::fprintf(stderr, "%s: %s '%s'\n%sTry '%s --help' for more information.\n",
                         help.command.c_str(), kind, argv[i], usage(help).c_str(), help.command.c_str());
            result.exitCode = 2;
            return result;
        }
    }
    if (wantHelp) {
        std::fputs((usage(help) + "\n" + help.description).c_str(), stdout);
        result.exitCode = 0;
        return result;
    }
    if (wantVersion) {
        std::printf("%s %s\n%s", help.command.c_str(), kVersionText, kLicenceNote);
        result.exitCode = 0;
        return result;
    }

    result.waylandSession = isSet("WAYLAND_DISPLAY");
    if (result.waylandSession && !isSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool onX11 = platform.isEmpty() || platform.startsWith("xcb");
    if (onX11 && !isSet("DISPLAY")) {
        std::fprintf(stderr,
                     result.waylandSession
                         ? "%s: this Wayland desktop offers no X11 display (DISPLAY is not set); %s runs "
                           "through XWayland, so XWayland must be running.\n"
                         : "%s: no X11 display to open (DISPLAY is not set); %s needs a graphical X11 "
                           "session.\n",
                     help.command.c_str(), help.command.c_str());
        result.exitCode = 1;
    }
    return result;
}

} // namespace store
