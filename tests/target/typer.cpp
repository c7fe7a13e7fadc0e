// plinkerpad-typer: types a text into the focused window with the X11 back end.
//   plinkerpad-typer [--hold] TEXT
// Prints "typed" when the server has the events. With --hold it then waits until it is killed, so a
// test can end it the hard way while it holds spare keys; otherwise it ends normally and gives them
// back.

#include "desktop/os.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

std::u32string fromUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < length && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += length;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    bool hold = false;
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hold") == 0)
            hold = true;
        else
            text = argv[i];
    }
    try {
        auto backend = desktop::os::createBackend();
        std::vector<desktop::keys::KeyAction> actions;
        for (char32_t c : fromUtf8(text))
            actions.push_back({desktop::keys::KeyAction::Kind::Character, c, 0, 0});
        backend->type(actions, true);
        std::puts("typed");
        std::fflush(stdout);
        if (hold)
            for (;;)
                pause();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plinkerpad-typer: %s\n", e.what());
        return 1;
    }
    return 0;
}
