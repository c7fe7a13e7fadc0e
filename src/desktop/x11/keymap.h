#pragma once
// A snapshot of the server's keyboard map (XKB): symbols, key types, modifier map and the current
// group and locked modifiers. Typing takes a fresh one per call, so that a layout switched a moment
// ago is the one used.

#include "desktop/keys/layoutkeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace desktop::x11 {

class Keymap {
public:
    /// Fetches the map. Throws os::OsFailure when the server has no XKB.
    explicit Keymap(Display* display);
    ~Keymap();
    Keymap(const Keymap&) = delete;
    Keymap& operator=(const Keymap&) = delete;

    XkbDescPtr desc() const { return m_xkb; }
    int minKeycode() const { return m_xkb->min_key_code; }
    int maxKeycode() const { return m_xkb->max_key_code; }
    int group() const { return m_group; }

    /// A key and the real modifiers to hold with it.
    struct Stroke {
        KeyCode keycode = 0;
        unsigned modifiers = 0;
    };

    /// The key and the fewest modifiers that produce `keysym` in the current group, taking the
    /// locked modifiers (Caps Lock, Num Lock) into account; none when no key has it.
    std::optional<Stroke> strokeFor(KeySym keysym) const;

    /// The keys that carry `keysym` at one of the first `levels` levels of the current group, the
    /// ones with it at the lowest level first.
    std::vector<KeyCode> keysWith(KeySym keysym, int levels = 8) const;

    /// The symbol of a key at a level of the current group; NoSymbol when none.
    KeySym keysymAt(KeyCode key, int level) const;

    /// The symbol a key types in the current group with these real modifiers held or locked;
    /// NoSymbol when none.
    KeySym keysymWith(KeyCode key, unsigned modifiers) const;

    /// The real modifiers locked or latched now (Caps Lock, Num Lock).
    unsigned lockedModifiers() const { return m_lockedModifiers; }

    /// The real modifier that Num Lock locks; 0 when no key is Num Lock.
    unsigned numLockMask() const;

    /// The XKB name of the layout of the current group ("de", "us(intl)"), as the keymap's symbols
    /// name it; empty when they name none. Read from the server at the first call.
    const std::string& layoutName() const;

    /// The virtual-key codes the layout gives the keys of the main block (keys/layoutkeys.h), by
    /// scan code; none on a keymap without PC keycodes. Made at the first call.
    const keys::LayoutCodes& layoutCodes() const;

    /// The key to hold for one real modifier (ShiftMask, Mod5Mask ...): a plain modifier key bound
    /// to it, never a locking key or Mode_switch; 0 when there is none.
    KeyCode modifierKey(unsigned modifierMask) const;

    /// True when the key has no symbols in any group and is no modifier: a spare key.
    bool isSpare(KeyCode key) const;

    /// True when the key holds exactly these symbols in one group (NoSymbol as `upper` for a key
    /// with one level).
    bool holdsExactly(KeyCode key, KeySym lower, KeySym upper) const;

    /// True when the keycodes are those of the Linux input layer plus 8 (evdev), so that scan codes
    /// can name keys by place.
    bool evdevKeycodes() const { return m_evdev; }

private:
    /// The real modifiers the key sets; 0 also when the map has no modifier map.
    unsigned modifiersOf(KeyCode key) const;
    int keyGroup(KeyCode key) const;
    int levelFor(KeyCode key, int group, unsigned modifiers) const;

    Display* m_display = nullptr;
    XkbDescPtr m_xkb = nullptr;
    int m_group = 0;
    unsigned m_lockedModifiers = 0;
    unsigned m_pressable = 0; // real modifiers that some modifier key sets
    KeyCode m_modifierKey[8] = {};
    bool m_evdev = false;
    mutable std::unordered_map<KeySym, std::optional<Stroke>> m_strokes; // strokeFor's answers
    mutable std::optional<std::string> m_layoutName;
    mutable std::optional<keys::LayoutCodes> m_layoutCodes;
};

} // namespace desktop::x11
