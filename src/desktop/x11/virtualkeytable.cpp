#include "virtualkeytable.h"

#include "desktop/keys/virtualkeys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <algorithm>
#include <vector>

namespace desktop::x11 {

namespace {

using namespace desktop::keys;

struct Fixed {
    int vk;
    Keysym a, b, c;
    int scan;
    bool extended;
};

// Keys other than letters and digits. Scan codes are those of MapVirtualKey on a US keyboard. The
// keys of the main block (digits, letters, VK_OEM_*) are found by the layout (keys/layoutkeys.h); their
// symbols here are the US ones, for a keymap without PC keycodes.
constexpr Fixed kFixed[] = {
    {VK_CANCEL, XK_Break, 0, 0, 0x46, true},
    {VK_BACK, XK_BackSpace, 0, 0, 0x0E, false},
    {VK_TAB, XK_Tab, XK_ISO_Left_Tab, 0, 0x0F, false},
    {VK_CLEAR, XK_Clear, XK_KP_Begin, 0, 0x4C, false},
    {VK_RETURN, XK_Return, XK_KP_Enter, 0, 0x1C, false},
    {VK_SHIFT, XK_Shift_L, XK_Shift_R, 0, 0x2A, false},
    {VK_CONTROL, XK_Control_L, XK_Control_R, 0, 0x1D, false},
    {VK_MENU, XK_Alt_L, XK_Alt_R, XK_Meta_L, 0x38, false},
    {VK_PAUSE, XK_Pause, 0, 0, 0x45, false},
    {VK_CAPITAL, XK_Caps_Lock, 0, 0, 0x3A, false},
    {VK_ESCAPE, XK_Escape, 0, 0, 0x01, false},
    {VK_SPACE, XK_space, 0, 0, 0x39, false},
    {VK_PRIOR, XK_Prior, 0, 0, 0x49, true},
    {VK_NEXT, XK_Next, 0, 0, 0x51, true},
    {VK_END, XK_End, 0, 0, 0x4F, true},
    {VK_HOME, XK_Home, 0, 0, 0x47, true},
    {VK_LEFT, XK_Left, 0, 0, 0x4B, true},
    {VK_UP, XK_Up, 0, 0, 0x48, true},
    {VK_RIGHT, XK_Right, 0, 0, 0x4D, true},
    {VK_DOWN, XK_Down, 0, 0, 0x50, true},
    {VK_SELECT, XK_Select, 0, 0, 0, false},
    {VK_EXECUTE, XK_Execute, 0, 0, 0, false},
    {VK_SNAPSHOT, XK_Print, XK_Sys_Req, 0, 0x54, false},
    {VK_INSERT, XK_Insert, 0, 0, 0x52, true},
    {VK_DELETE, XK_Delete, 0, 0, 0x53, true},
    {VK_HELP, XK_Help, 0, 0, 0, false},
    {VK_LWIN, XK_Super_L, 0, 0, 0x5B, true},
    {VK_RWIN, XK_Super_R, 0, 0, 0x5C, true},
    {VK_APPS, XK_Menu, 0, 0, 0x5D, true},
    {VK_MULTIPLY, XK_KP_Multiply, 0, 0, 0x37, false},
    {VK_ADD, XK_KP_Add, 0, 0, 0x4E, false},
    {VK_SEPARATOR, XK_KP_Separator, 0, 0, 0, false},
    {VK_SUBTRACT, XK_KP_Subtract, 0, 0, 0x4A, false},
    {VK_DECIMAL, XK_KP_Decimal, XK_KP_Delete, 0, 0x53, false},
    {VK_DIVIDE, XK_KP_Divide, 0, 0, 0x35, true},
    {VK_NUMLOCK, XK_Num_Lock, 0, 0, 0x45, true},
    {VK_SCROLL, XK_Scroll_Lock, 0, 0, 0x46, false},
    {VK_LSHIFT, XK_Shift_L, 0, 0, 0x2A, false},
    {VK_RSHIFT, XK_Shift_R, 0, 0, 0x36, false},
    {VK_LCONTROL, XK_Control_L, 0, 0, 0x1D, false},
    {VK_RCONTROL, XK_Control_R, 0, 0, 0x1D, true},
    {VK_LMENU, XK_Alt_L, XK_Meta_L, 0, 0x38, false},
    {VK_RMENU, XK_Alt_R, XK_ISO_Level3_Shift, 0, 0x38, true},
    {0xA6, XF86XK_Back, 0, 0, 0x6A, true},
    {0xA7, XF86XK_Forward, 0, 0, 0x69, true},
    {0xA8, XF86XK_Refresh, 0, 0, 0x67, true},
    {0xA9, XF86XK_Stop, 0, 0, 0x68, true},
    {0xAA, XF86XK_Search, 0, 0, 0x65, true},
    {0xAB, XF86XK_Favorites, 0, 0, 0x66, true},
    {0xAC, XF86XK_HomePage, 0, 0, 0x32, true},
    {0xAD, XF86XK_AudioMute, 0, 0, 0x20, true},
    {0xAE, XF86XK_AudioLowerVolume, 0, 0, 0x2E, true},
    {0xAF, XF86XK_AudioRaiseVolume, 0, 0, 0x30, true},
    {0xB0, XF86XK_AudioNext, 0, 0, 0x19, true},
    {0xB1, XF86XK_AudioPrev, 0, 0, 0x10, true},
    {0xB2, XF86XK_AudioStop, 0, 0, 0x24, true},
    {0xB3, XF86XK_AudioPlay, XF86XK_AudioPause, 0, 0x22, true},
    {0xB4, XF86XK_Mail, 0, 0, 0x6C, true},
    {VK_OEM_1, XK_semicolon, 0, 0, 0x27, false},
    {VK_OEM_PLUS, XK_equal, 0, 0, 0x0D, false},
    {VK_OEM_COMMA, XK_comma, 0, 0, 0x33, false},
    {VK_OEM_MINUS, XK_minus, 0, 0, 0x0C, false},
    {VK_OEM_PERIOD, XK_period, 0, 0, 0x34, false},
    {VK_OEM_2, XK_slash, 0, 0, 0x35, false},
    {VK_OEM_3, XK_grave, 0, 0, 0x29, false},
    {VK_OEM_4, XK_bracketleft, 0, 0, 0x1A, false},
    {VK_OEM_5, XK_backslash, 0, 0, 0x2B, false},
    {VK_OEM_6, XK_bracketright, 0, 0, 0x1B, false},
    {VK_OEM_7, XK_apostrophe, 0, 0, 0x28, false},
    {VK_OEM_8, 0, 0, 0, 0, false}, // no key of a US keyboard
    {VK_OEM_102, XK_less, 0, 0, 0x56, false},
};

// Set-1 scan codes of the letters A..Z and the digits 0..9 on a standard keyboard.
constexpr int kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr int kDigitScan[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
// Keypad 0..9 and F1..F24.
constexpr int kKeypadScan[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
constexpr int kFunctionScan[24] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58,
                                   0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x76};

// Extended scan codes and the Linux input codes of their keys.
constexpr std::pair<int, int> kExtendedEvdev[] = {
    {0x1C, 96},  {0x1D, 97},  {0x35, 98},  {0x37, 99},  {0x38, 100}, {0x47, 102}, {0x48, 103},
    {0x49, 104}, {0x4B, 105}, {0x4D, 106}, {0x4F, 107}, {0x50, 108}, {0x51, 109}, {0x52, 110},
    {0x53, 111}, {0x5B, 125}, {0x5C, 126}, {0x5D, 127}, {0x46, 119},
};
// F13..F24 (scan codes above the range that the input codes copy one to one).
constexpr int kEvdevF13 = 183;

std::vector<VirtualKeyEntry> buildTable() {
    std::vector<VirtualKeyEntry> table;
    for (const Fixed& f : kFixed)
        table.push_back({f.vk, {f.a, f.b, f.c}, f.scan, f.extended});
    for (int i = 0; i < 10; ++i)
        table.push_back({VK_0 + i, {Keysym(XK_0 + i), 0, 0}, kDigitScan[i], false});
    for (int i = 0; i < 26; ++i)
        table.push_back({VK_A + i, {Keysym(XK_a + i), Keysym(XK_A + i), 0}, kLetterScan[i], false});
    for (int i = 0; i < 10; ++i)
        table.push_back({VK_NUMPAD0 + i, {Keysym(XK_KP_0 + i), 0, 0}, kKeypadScan[i], false});
    for (int i = 0; i < 24; ++i)
        table.push_back({VK_F1 + i, {Keysym(XK_F1 + i), 0, 0}, kFunctionScan[i], false});
    std::sort(table.begin(), table.end(),
              [](const VirtualKeyEntry& x, const VirtualKeyEntry& y) { return x.virtualKey < y.virtualKey; });
    return table;
}

const std::vector<VirtualKeyEntry>& table() {
    static const std::vector<VirtualKeyEntry> t = buildTable();
    return t;
}

} // namespace

const VirtualKeyEntry* findVirtualKey(int virtualKey) {
    const auto& t = table();
    auto it = std::lower_bound(t.begin(), t.end(), virtualKey,
                               [](const VirtualKeyEntry& e, int vk) { return e.virtualKey < vk; });
    return it != t.end() && it->virtualKey == virtualKey ? &*it : nullptr;
}

std::span<const VirtualKeyEntry> virtualKeyTable() {
    return table();
}

int evdevCodeForScanCode(int scanCode, bool extended) {
    if (extended) {
        for (auto [scan, code] : kExtendedEvdev)
            if (scan == scanCode) return code;
        return -1;
    }
    if (scanCode >= 0x01 && scanCode <= 0x58) return scanCode;
    for (int i = 12; i < 24; ++i)
        if (kFunctionScan[i] == scanCode) return kEvdevF13 + (i - 12);
    return -1;
}

std::pair<int, bool> scanCodeForEvdevCode(int evdevCode) {
    if (evdevCode >= 0x01 && evdevCode <= 0x58) return {evdevCode, false};
    for (auto [scan, code] : kExtendedEvdev)
        if (code == evdevCode) return {scan, true};
    if (evdevCode >= kEvdevF13 && evdevCode < kEvdevF13 + 12)
        return {kFunctionScan[12 + evdevCode - kEvdevF13], false};
    return {0, false};
}

ControlKey controlKeyFor(char32_t c) {
    switch (c) {
    case U'\r':
    case U'\n':
        return {XK_Return, false};
    case U'\t':
        return {XK_Tab, false};
    case U'\b':
        return {XK_BackSpace, false};
    case 0x1B:
        return {XK_Escape, false};
    case 0x7F:
        return {XK_Delete, false};
    default:
        if (c >= 1 && c <= 26) return {static_cast<Keysym>(XK_a + (c - 1)), true};
        return {};
    }
}

bool untypable(char32_t c) {
    return (c < 0x20 && controlKeyFor(c).keysym == 0) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
}

} // namespace desktop::x11
