// Which key of the keyboard a virtual-key code names, and the other way round: the keys of the main
// block by the layout (as a Windows keyboard of the same layout names them, keys/layoutkeys.h), the
// others by their symbols; the keypad's digits whatever Num Lock is.

#include "virtualkeytable.h"
#include "x11backend.h"

#include "desktop/keys/layoutkeys.h"
#include "desktop/keys/virtualkeys.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>

namespace desktop::x11 {

namespace {

// On a keymap with PC keycodes the keys of the main block are their set-1 scan code plus 8.
constexpr int kKeycodeOffset = 8;

bool isKeypadDigit(int virtualKey) {
    return (virtualKey >= keys::VK_NUMPAD0 && virtualKey <= keys::VK_NUMPAD9) ||
           virtualKey == keys::VK_DECIMAL;
}

} // namespace

std::vector<KeyCode> X11Backend::keysForVirtualKey(const Keymap& keymap, int virtualKey) const {
    std::vector<KeyCode> keys;
    const VirtualKeyEntry* entry = findVirtualKey(virtualKey);
    if (!entry) return keys;
    if (keys::isLayoutKey(virtualKey) && keymap.evdevKeycodes()) {
        // The key of this layout that gives the code; none where the layout has no such key.
        if (const int scan = keymap.layoutCodes().placeOf(virtualKey))
            keys.push_back(static_cast<KeyCode>(scan + kKeycodeOffset));
        return keys;
    }
    for (Keysym sym : entry->keysyms) {
        if (sym == 0) continue;
        for (KeyCode key : keymap.keysWith(sym, 2))
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return keys;
}

int X11Backend::virtualKeyOfKey(unsigned nativeScanCode, unsigned nativeVirtualKey) {
    (void)nativeVirtualKey; // the key's symbol on X11; the keycode and the layout tell the code
    if (m_xkbEventBase < 0 || nativeScanCode <= kKeycodeOffset || nativeScanCode > 255) return 0;
    processEvents(); // a layout switched a moment ago
    const Keymap& keymap = currentKeymap();
    if (keymap.evdevKeycodes())
        if (const int code = keymap.layoutCodes().codeAt(static_cast<int>(nativeScanCode) - kKeycodeOffset))
            return code;
    // The lowest code that names the key (VK_SHIFT rather than VK_LSHIFT).
    const auto& codes = m_virtualKeysOfKey[nativeScanCode];
    return codes.empty() ? 0 : codes.front();
}

KeyCode X11Backend::postedKey(int virtualKey, KeyCode key, bool down, std::unique_ptr<Keymap>& keymap) {
    if (!down && virtualKey >= 0 && virtualKey < 256 && m_postedDown[virtualKey])
        return m_postedDown[virtualKey];
    if (!isKeypadDigit(virtualKey)) return key;
    // What the key types with Num Lock on: its digit, or the layout's decimal separator.
    const unsigned numLock = keymap->numLockMask();
    KeySym wanted =
        virtualKey == keys::VK_DECIMAL ? XK_KP_Decimal : XK_KP_0 + (virtualKey - keys::VK_NUMPAD0);
    if (virtualKey == keys::VK_DECIMAL && numLock) {
        const KeySym separator = keymap->keysymWith(key, keymap->lockedModifiers() | numLock);
        if (separator != NoSymbol) wanted = separator;
    }
    const auto types = [&](KeyCode k) { return keymap->keysymWith(k, keymap->lockedModifiers()) == wanted; };
    if (types(key)) return key;
    for (KeyCode other : keymap->keysWith(wanted, 1))
        if (types(other)) return other;
    // Num Lock is off: the digit goes on a spare key, which types it whatever the lock state.
    m_spares->bind({spareSymbolFor(wanted)}, {});
    keymap = std::make_unique<Keymap>(m_connection.display());
    for (KeyCode other : keymap->keysWith(wanted, 1))
        if (types(other)) return other;
    return key;
}

} // namespace desktop::x11
