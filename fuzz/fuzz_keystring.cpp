// The key-string parser on arbitrary bytes (read as UTF-8, as the back ends get their text): it
// either gives key actions that a back end can execute or refuses the text with a KeyStringError.

#include "desktop/keys/keystring.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using desktop::keys::KeyAction;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto actions = desktop::keys::parseKeyString(text);
        for (const KeyAction& action : actions) {
            if (action.modifiers & ~7u) std::abort();
            if (action.kind == KeyAction::Kind::VirtualKey &&
                (action.virtualKey < 1 || action.virtualKey > 254))
                std::abort();
            if (action.kind == KeyAction::Kind::Character && action.character > 0x10FFFF) std::abort();
        }
    } catch (const desktop::keys::KeyStringError&) {
    }
    return 0;
}
