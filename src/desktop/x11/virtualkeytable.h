#pragma once
// The one table between Windows virtual-key codes and X keysyms, with the scan codes a standard PC
// keyboard sends for each key (set 1, as recorded files store them). Standard C++ only: keysyms are
// plain numbers here.

#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace desktop::x11 {

using Keysym = std::uint32_t;

struct VirtualKeyEntry {
    int virtualKey = 0;
    /// The first is the symbol typed for the key; every one of them counts as this key when its
    /// state is read (VK_SHIFT is Shift_L and Shift_R). Unused places are 0.
    std::array<Keysym, 3> keysyms{};
    int scanCode = 0;      // set 1; 0 when a standard keyboard has no such key
    bool extended = false; // sent with the E0 prefix
};

/// The entry of a virtual-key code; nullptr when the code names no key (mouse buttons, unassigned).
const VirtualKeyEntry* findVirtualKey(int virtualKey);

/// Every entry, in rising order of virtual-key code.
std::span<const VirtualKeyEntry> virtualKeyTable();

/// The key a control character is typed with, as a keyboard types it: CR and LF are Return, then
/// Tab, Backspace, Escape and Delete, and 1 to 26 are Control with a letter. A keysym of 0 for every
/// other character.
struct ControlKey {
    Keysym keysym = 0;
    bool withControl = false;
};
ControlKey controlKeyFor(char32_t c);

/// Whether no key can type the character: a control character without a key, a surrogate, or a
/// number beyond Unicode.
bool untypable(char32_t c);

/// The Linux input code (X keycode minus 8 on an evdev keymap) of a set-1 scan code; -1 for none.
int evdevCodeForScanCode(int scanCode, bool extended);

/// The set-1 scan code of a Linux input code, with its extended flag; {0, false} for none.
std::pair<int, bool> scanCodeForEvdevCode(int evdevCode);

} // namespace desktop::x11
