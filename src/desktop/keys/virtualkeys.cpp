#include "virtualkeys.h"

#include <array>
#include <cstddef>

namespace desktop::keys {

namespace {

struct NamedKey {
    std::string_view name;
    int virtualKey;
};

// The first name of a key is the one virtualKeyName gives; the others are aliases.
constexpr std::array kNamedKeys{
    NamedKey{"BACKSPACE", VK_BACK},   NamedKey{"BS", VK_BACK},
    NamedKey{"BKSP", VK_BACK},        NamedKey{"BREAK", VK_CANCEL},
    NamedKey{"CAPSLOCK", VK_CAPITAL}, NamedKey{"DELETE", VK_DELETE},
    NamedKey{"DEL", VK_DELETE},       NamedKey{"DOWN", VK_DOWN},
    NamedKey{"END", VK_END},          NamedKey{"ENTER", VK_RETURN},
    NamedKey{"RETURN", VK_RETURN},    NamedKey{"ESC", VK_ESCAPE},
    NamedKey{"ESCAPE", VK_ESCAPE},    NamedKey{"HELP", VK_HELP},
    NamedKey{"HOME", VK_HOME},        NamedKey{"INSERT", VK_INSERT},
    NamedKey{"INS", VK_INSERT},       NamedKey{"LEFT", VK_LEFT},
    NamedKey{"NUMLOCK", VK_NUMLOCK},  NamedKey{"PGDN", VK_NEXT},
    NamedKey{"PGUP", VK_PRIOR},       NamedKey{"PRTSC", VK_SNAPSHOT},
    NamedKey{"RIGHT", VK_RIGHT},      NamedKey{"SCROLLLOCK", VK_SCROLL},
    NamedKey{"TAB", VK_TAB},          NamedKey{"UP", VK_UP},
};

constexpr std::array<std::string_view, 16> kFunctionKeyNames{
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16",
};

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view upperCaseB) {
    if (a.size() != upperCaseB.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upperCaseB[i]) return false;
    return true;
}

// Scan codes of a standard US PC keyboard (set 1), indexed by virtual-key code.
constexpr std::array<unsigned char, 256> makeScanCodes() {
    std::array<unsigned char, 256> t{};
    t[VK_BACK] = 0x0E;
    t[VK_TAB] = 0x0F;
    t[VK_CLEAR] = 0x4C;
    t[VK_RETURN] = 0x1C;
    t[VK_SHIFT] = 0x2A;
    t[VK_CONTROL] = 0x1D;
    t[VK_MENU] = 0x38;
    t[VK_PAUSE] = 0x45;
    t[VK_CAPITAL] = 0x3A;
    t[VK_ESCAPE] = 0x01;
    t[VK_SPACE] = 0x39;
    t[VK_PRIOR] = 0x49;
    t[VK_NEXT] = 0x51;
    t[VK_END] = 0x4F;
    t[VK_HOME] = 0x47;
    t[VK_LEFT] = 0x4B;
    t[VK_UP] = 0x48;
    t[VK_RIGHT] = 0x4D;
    t[VK_DOWN] = 0x50;
    t[VK_SNAPSHOT] = 0x37;
    t[VK_INSERT] = 0x52;
    t[VK_DELETE] = 0x53;
    t[VK_CANCEL] = 0x46;
    // Digits 1..9 are 0x02..0x0A, 0 is 0x0B.
    t[VK_0] = 0x0B;
    for (int d = 1; d <= 9; ++d)
        t[VK_0 + d] = static_cast<unsigned char>(0x01 + d);
    constexpr unsigned char letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                           0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                           0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int i = 0; i < 26; ++i)
        t[VK_A + i] = letters[i];
    t[VK_LWIN] = 0x5B;
    t[VK_RWIN] = 0x5C;
    t[VK_APPS] = 0x5D;
    constexpr unsigned char keypad[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    for (int i = 0; i < 10; ++i)
        t[VK_NUMPAD0 + i] = keypad[i];
    t[VK_MULTIPLY] = 0x37;
    t[VK_ADD] = 0x4E;
    t[VK_SUBTRACT] = 0x4A;
    t[VK_DECIMAL] = 0x53;
    t[VK_DIVIDE] = 0x35;
    for (int i = 0; i < 10; ++i)
        t[VK_F1 + i] = static_cast<unsigned char>(0x3B + i); // F1..F10
    t[VK_F1 + 10] = 0x57;                                    // F11
    t[VK_F1 + 11] = 0x58;                                    // F12
    for (int i = 12; i < 23; ++i)
        t[VK_F1 + i] = static_cast<unsigned char>(0x64 + i - 12); // F13..F23
    t[VK_F24] = 0x76;
    t[VK_NUMLOCK] = 0x45;
    t[VK_SCROLL] = 0x46;
    t[VK_LSHIFT] = 0x2A;
    t[VK_RSHIFT] = 0x36;
    t[VK_LCONTROL] = 0x1D;
    t[VK_RCONTROL] = 0x1D;
    t[VK_LMENU] = 0x38;
    t[VK_RMENU] = 0x38;
    t[VK_OEM_1] = 0x27;
    t[VK_OEM_PLUS] = 0x0D;
    t[VK_OEM_COMMA] = 0x33;
    t[VK_OEM_MINUS] = 0x0C;
    t[VK_OEM_PERIOD] = 0x34;
    t[VK_OEM_2] = 0x35;
    t[VK_OEM_3] = 0x29;
    t[VK_OEM_4] = 0x1A;
    t[VK_OEM_5] = 0x2B;
    t[VK_OEM_6] = 0x1B;
    t[VK_OEM_7] = 0x28;
    t[VK_OEM_102] = 0x56;
    return t;
}

constexpr std::array<unsigned char, 256> kScanCodes = makeScanCodes();

} // namespace

int virtualKeyFromName(std::string_view name) {
    for (const NamedKey& key : kNamedKeys)
        if (equalsIgnoringCase(name, key.name)) return key.virtualKey;
    for (std::size_t i = 0; i < kFunctionKeyNames.size(); ++i)
        if (equalsIgnoringCase(name, kFunctionKeyNames[i])) return VK_F1 + static_cast<int>(i);
    return 0;
}

std::string_view virtualKeyName(int virtualKey) {
    for (const NamedKey& key : kNamedKeys)
        if (key.virtualKey == virtualKey) return key.name;
    if (virtualKey >= VK_F1 && virtualKey <= VK_F16)
        return kFunctionKeyNames[static_cast<std::size_t>(virtualKey - VK_F1)];
    return {};
}

int pcScanCode(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    return kScanCodes[static_cast<std::size_t>(virtualKey)];
}

bool isExtendedKey(int virtualKey) {
    switch (virtualKey) {
    case VK_CANCEL:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_SNAPSHOT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_RCONTROL:
    case VK_RMENU:
        return true;
    default:
        return false;
    }
}

char32_t usKeyCharacter(int virtualKey) {
    if (virtualKey >= VK_A && virtualKey <= VK_Z) return static_cast<char32_t>('a' + virtualKey - VK_A);
    if (virtualKey >= VK_0 && virtualKey <= VK_9) return static_cast<char32_t>('0' + virtualKey - VK_0);
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return static_cast<char32_t>('0' + virtualKey - VK_NUMPAD0);
    switch (virtualKey) {
    case VK_BACK:
        return 8;
    case VK_TAB:
        return 9;
    case VK_RETURN:
        return 13;
    case VK_ESCAPE:
        return 27;
    case VK_SPACE:
        return ' ';
    case VK_MULTIPLY:
        return '*';
    case VK_ADD:
        return '+';
    case VK_SUBTRACT:
        return '-';
    case VK_DECIMAL:
        return '.';
    case VK_DIVIDE:
        return '/';
    case VK_OEM_1:
        return ';';
    case VK_OEM_PLUS:
        return '=';
    case VK_OEM_COMMA:
        return ',';
    case VK_OEM_MINUS:
        return '-';
    case VK_OEM_PERIOD:
        return '.';
    case VK_OEM_2:
        return '/';
    case VK_OEM_3:
        return '`';
    case VK_OEM_4:
        return '[';
    case VK_OEM_5:
        return '\\';
    case VK_OEM_6:
        return ']';
    case VK_OEM_7:
        return '\'';
    case VK_OEM_102:
        return '\\';
    default:
        return 0;
    }
}

} // namespace desktop::keys
