#pragma once
// Windows virtual-key codes: the key codes of the data files (/SEND.KEY 65, the recorder, Keyprobe).
// Standard C++ only; shared by the key-string parser and every operating-system back end.

#include <string_view>

namespace desktop::keys {

enum VirtualKey : int {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_CANCEL = 0x03,
    VK_MBUTTON = 0x04,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_CLEAR = 0x0C,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SELECT = 0x29,
    VK_PRINT = 0x2A,
    VK_EXECUTE = 0x2B,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_HELP = 0x2F,
    VK_0 = 0x30,
    VK_9 = 0x39,
    VK_A = 0x41,
    VK_Z = 0x5A,
    VK_LWIN = 0x5B,
    VK_RWIN = 0x5C,
    VK_APPS = 0x5D,
    VK_NUMPAD0 = 0x60,
    VK_NUMPAD9 = 0x69,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SEPARATOR = 0x6C,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,
    VK_F12 = 0x7B,
    VK_F16 = 0x7F,
    VK_F24 = 0x87,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_LSHIFT = 0xA0,
    VK_RSHIFT = 0xA1,
    VK_LCONTROL = 0xA2,
    VK_RCONTROL = 0xA3,
    VK_LMENU = 0xA4,
    VK_RMENU = 0xA5,
    VK_OEM_1 = 0xBA,
    VK_OEM_PLUS = 0xBB,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF,
    VK_OEM_3 = 0xC0,
    VK_OEM_4 = 0xDB,
    VK_OEM_5 = 0xDC,
    VK_OEM_6 = 0xDD,
    VK_OEM_7 = 0xDE,
    VK_OEM_8 = 0xDF,
    VK_OEM_102 = 0xE2,
};

/// The virtual-key code of a key name of the key-string notation ("ENTER", "bs", "F12"; any letter
/// case), 0 when the name is unknown.
int virtualKeyFromName(std::string_view name);

/// The key-string name of a virtual-key code ("ENTER", "PGDN", "F5"), empty for a key that has no name
/// in the notation.
std::string_view virtualKeyName(int virtualKey);

/// The scan code (set 1, without the E0 prefix) of the key on a standard US PC keyboard, 0 when none.
int pcScanCode(int virtualKey);

/// Whether the key lies on the extended block of a PC keyboard (its scan code carries the E0 prefix):
/// the cursor block, Insert, Delete, Home, End, Page Up and Down, Num Lock, the keypad's Divide,
/// Print Screen, Break, right Control and Alt, the Windows and menu keys.
bool isExtendedKey(int virtualKey);

/// The character the key types without modifiers on a US keyboard (letters in lower case, Enter 13,
/// Tab 9, Backspace 8, Escape 27), 0 when none.
char32_t usKeyCharacter(int virtualKey);

} // namespace desktop::keys
