#include "probecommandline.h"

#include <cstring>

namespace keyprobe {

namespace {

constexpr const char* kHelp =
    "Usage: keyprobe [--help | --version]\n"
    "\n"
    "Keyprobe for Plinkerpad shows, for every key typed into its window, the character, its\n"
    "character code, the virtual-key code and the shift state (1 Shift, 2 Ctrl, 4 Alt): the codes\n"
    "that the assign commands /SEND.ASC and /SEND.KEY take. When it starts, it starts plinkerpad\n"
    "from its own folder, if plinkerpad is there.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

} // namespace

int answerCommandLine(int argc, char** argv, std::FILE* out) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, out);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fprintf(out, "keyprobe %s\n", KEYPROBE_VERSION);
            return 0;
        }
    }
    return -1;
}

} // namespace keyprobe
