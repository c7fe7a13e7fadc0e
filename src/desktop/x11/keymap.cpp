#include "keymap.h"

#include "desktop/os.h"

#include <X11/keysym.h>

#include <bit>

namespace desktop::x11 {

namespace {

// Keys that hold a modifier while pressed, in the order they are preferred for it. Locking keys
// and Mode_switch (which switches the group, not a modifier) are never used.
constexpr KeySym kPlainModifierKeys[] = {
    XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Control_R, XK_ISO_Level3_Shift, XK_ISO_Level5_Shift, XK_Alt_L,
    XK_Alt_R,   XK_Meta_L,  XK_Meta_R,    XK_Super_L,   XK_Super_R,          XK_Hyper_L,          XK_Hyper_R,
};

} // namespace

Keymap::Keymap(Display* display) : m_display(display) {
    m_xkb = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd);
    if (!m_xkb || !m_xkb->map) {
        if (m_xkb) XkbFreeKeyboard(m_xkb, 0, True);
        throw os::OsFailure("The X server's keyboard map cannot be read (no XKB).");
    }
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) == Success) {
        m_group = state.group;
        m_lockedModifiers = state.locked_mods | state.latched_mods;
    } else {
        os::logDebug("x11", "the keyboard's state could not be read: the first group, no locked modifiers");
    }

    for (int bit = 0; bit < 8; ++bit) {
        const unsigned mask = 1u << bit;
        if (mask == LockMask) continue;
        for (KeySym wanted : kPlainModifierKeys) {
            for (int key = minKeycode(); key <= maxKeycode() && !m_modifierKey[bit]; ++key) {
                if (!(modifiersOf(static_cast<KeyCode>(key)) & mask)) continue;
                if (XkbKeyNumGroups(m_xkb, key) > 0 && XkbKeySymEntry(m_xkb, key, 0, 0) == wanted)
                    m_modifierKey[bit] = static_cast<KeyCode>(key);
            }
            if (m_modifierKey[bit]) break;
        }
        if (m_modifierKey[bit]) m_pressable |= mask;
    }

    // On an evdev keymap Escape is 9 and Return 36 (input codes 1 and 28).
    auto first = [&](KeySym sym) {
        auto keys = keysWith(sym, 1);
        return keys.empty() ? 0 : int(keys.front());
    };
    m_evdev = first(XK_Escape) == 9 && first(XK_BackSpace) == 22 && first(XK_Tab) == 23;
}

Keymap::~Keymap() {
    XkbFreeKeyboard(m_xkb, 0, True);
}

unsigned Keymap::modifiersOf(KeyCode key) const {
    // The server sends no modifier map at all when no key has a modifier (the small keymap a
    // Wayland virtual keyboard uploads, as XWayland passes it on).
    const unsigned char* modmap = m_xkb->map->modmap;
    return modmap ? modmap[key] : 0u;
}

int Keymap::keyGroup(KeyCode key) const {
    const int groups = XkbKeyNumGroups(m_xkb, key);
    if (groups <= 0) return -1;
    if (m_group < groups) return m_group;
    const unsigned info = XkbKeyGroupInfo(m_xkb, key);
    switch (XkbOutOfRangeGroupAction(info)) {
    case XkbRedirectIntoRange: {
        const int g = XkbOutOfRangeGroupNumber(info);
        return g < groups ? g : 0;
    }
    case XkbClampIntoRange:
        return groups - 1;
    default:
        return m_group % groups;
    }
}

int Keymap::levelFor(KeyCode key, int group, unsigned modifiers) const {
    const XkbKeyTypePtr type = XkbKeyKeyType(m_xkb, key, group);
    const unsigned relevant = modifiers & type->mods.mask;
    for (int i = 0; i < type->map_count; ++i) {
        const XkbKTMapEntryRec& entry = type->map[i];
        if (entry.active && entry.mods.mask == relevant) return entry.level;
    }
    return 0;
}

KeySym Keymap::keysymAt(KeyCode key, int level) const {
    if (key < minKeycode() || key > maxKeycode()) return NoSymbol;
    const int group = keyGroup(key);
    if (group < 0 || level < 0 || level >= XkbKeyGroupWidth(m_xkb, key, group)) return NoSymbol;
    return XkbKeySymEntry(m_xkb, key, level, group);
}

KeySym Keymap::keysymWith(KeyCode key, unsigned modifiers) const {
    if (key < minKeycode() || key > maxKeycode()) return NoSymbol;
    const int group = keyGroup(key);
    if (group < 0) return NoSymbol;
    return keysymAt(key, levelFor(key, group, modifiers));
}

unsigned Keymap::numLockMask() const {
    for (KeyCode key : keysWith(XK_Num_Lock, 1))
        if (const unsigned mask = m_xkb->map->modmap[key]) return mask;
    return 0;
}

const std::string& Keymap::layoutName() const {
    if (!m_layoutName) {
        m_layoutName.emplace();
        if (XkbGetNames(m_display, XkbSymbolsNameMask, m_xkb) == Success && m_xkb->names &&
            m_xkb->names->symbols != None) {
            if (char* symbols = XGetAtomName(m_display, m_xkb->names->symbols)) {
                *m_layoutName = keys::layoutOfSymbols(symbols, m_group);
                XFree(symbols);
            }
        }
    }
    return *m_layoutName;
}

const keys::LayoutCodes& Keymap::layoutCodes() const {
    if (!m_layoutCodes) {
        if (!m_evdev) {
            m_layoutCodes.emplace();
        } else {
            // The keys of the main block are their scan code plus 8.
            m_layoutCodes.emplace(layoutName(), [this](int scan) {
                const int key = scan + 8;
                if (key < minKeycode() || key > maxKeycode()) return std::uint32_t{0};
                return static_cast<std::uint32_t>(keysymAt(static_cast<KeyCode>(key), 0));
            });
        }
    }
    return *m_layoutCodes;
}

std::optional<Keymap::Stroke> Keymap::strokeFor(KeySym keysym) const {
    if (keysym == NoSymbol) return std::nullopt;
    if (auto known = m_strokes.find(keysym); known != m_strokes.end()) return known->second;
    std::optional<Stroke> best;
    int bestCost = 99;
    for (int key = minKeycode(); key <= maxKeycode(); ++key) {
        const int group = keyGroup(static_cast<KeyCode>(key));
        if (group < 0) continue;
        const int width = XkbKeyGroupWidth(m_xkb, key, group);
        bool present = false;
        for (int level = 0; level < width && !present; ++level)
            present = XkbKeySymEntry(m_xkb, key, level, group) == keysym;
        if (!present) continue;

        const XkbKeyTypePtr type = XkbKeyKeyType(m_xkb, key, group);
        // The modifiers to try: none, and every combination the key type knows.
        std::vector<unsigned> candidates{0};
        for (int i = 0; i < type->map_count; ++i)
            if (type->map[i].active) candidates.push_back(type->map[i].mods.mask);
        for (unsigned wanted : candidates) {
            const unsigned press = wanted & ~m_lockedModifiers & ~unsigned(LockMask);
            if (press & ~m_pressable) continue;
            const int level = levelFor(static_cast<KeyCode>(key), group, press | m_lockedModifiers);
            if (level >= width || XkbKeySymEntry(m_xkb, key, level, group) != keysym) continue;
            const int cost = std::popcount(press);
            if (cost < bestCost) {
                bestCost = cost;
                best = Stroke{static_cast<KeyCode>(key), press};
            }
        }
    }
    m_strokes.emplace(keysym, best);
    return best;
}

std::vector<KeyCode> Keymap::keysWith(KeySym keysym, int levels) const {
    std::vector<KeyCode> found;
    if (keysym == NoSymbol) return found;
    for (int level = 0; level < levels; ++level)
        for (int key = minKeycode(); key <= maxKeycode(); ++key)
            if (keysymAt(static_cast<KeyCode>(key), level) == keysym) {
                bool seen = false;
                for (KeyCode k : found)
                    seen = seen || k == key;
                if (!seen) found.push_back(static_cast<KeyCode>(key));
            }
    return found;
}

KeyCode Keymap::modifierKey(unsigned modifierMask) const {
    if (modifierMask == 0 || !std::has_single_bit(modifierMask)) return 0;
    const int bit = std::countr_zero(modifierMask);
    return bit < 8 ? m_modifierKey[bit] : 0;
}

bool Keymap::isSpare(KeyCode key) const {
    if (key < minKeycode() || key > maxKeycode() || key <= 8) return false;
    if (modifiersOf(key)) return false;
    const int groups = XkbKeyNumGroups(m_xkb, key);
    for (int g = 0; g < groups; ++g)
        for (int level = 0; level < XkbKeyGroupWidth(m_xkb, key, g); ++level)
            if (XkbKeySymEntry(m_xkb, key, level, g) != NoSymbol) return false;
    return true;
}

bool Keymap::holdsExactly(KeyCode key, KeySym lower, KeySym upper) const {
    if (key < minKeycode() || key > maxKeycode()) return false;
    if (XkbKeyNumGroups(m_xkb, key) != 1) return false;
    const int width = XkbKeyGroupWidth(m_xkb, key, 0);
    const int wanted = upper == NoSymbol ? 1 : 2;
    if (width != wanted) return false;
    if (XkbKeySymEntry(m_xkb, key, 0, 0) != lower) return false;
    return wanted == 1 || XkbKeySymEntry(m_xkb, key, 1, 0) == upper;
}

} // namespace desktop::x11
