#pragma once
// The keymap of the program's virtual keyboard: a US keyboard (letters, digits, punctuation, the
// named keys, the modifiers at their usual places, so that chords and programs that read key places
// behave as with a real keyboard) plus spare keys that carry whatever other symbols a text needs.
// The compositor takes the keymap as the client writes it, so any character can be typed: one not on
// the US keys is put on a spare key, the least recently used symbols making room. Standard C++ and
// xkbcommon; no connection: the back end uploads text() and types strokeFor().

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace desktop::wayland {

/// Linux input codes (the keymap's key codes less 8) of the modifier keys the back end holds.
inline constexpr std::uint32_t kKeyLeftShift = 42;
inline constexpr std::uint32_t kKeyLeftControl = 29;
inline constexpr std::uint32_t kKeyLeftAlt = 56;

class KeyboardMap {
public:
    /// Where a symbol is: the Linux input code of its key and whether Shift gives it.
    struct Stroke {
        std::uint32_t key = 0;
        bool shift = false;
        friend bool operator==(const Stroke&, const Stroke&) = default;
    };

    KeyboardMap();

    /// The key of a symbol on the map now; none when it is on no key. `plainOnly`: only a symbol
    /// typed without Shift (a virtual key names a key, not a level).
    std::optional<Stroke> strokeFor(xkb_keysym_t symbol, bool plainOnly = false) const;

    /// The key at a Linux input code, when the map has one there (a key named by its scan code).
    bool hasKey(std::uint32_t inputCode) const;

    /// How many symbols can be on spare keys at once.
    int capacity() const { return static_cast<int>(m_spares.size()); }

    /// Puts `symbols` (none of which is on a key) on spare keys, taking the keys of the least
    /// recently used spare symbols that are not in `keep`. False, and nothing changed, when they do
    /// not fit.
    bool add(const std::vector<xkb_keysym_t>& symbols, const std::set<xkb_keysym_t>& keep);

    /// Marks the spare symbols as used now (they stay longest).
    void touch(const std::set<xkb_keysym_t>& symbols);

    /// The keymap in the XKB text format, every part written out (no includes).
    const std::string& text() const { return m_text; }

    /// The compiled keymap of text(), for the keyboard state the back end keeps.
    xkb_keymap* keymap() const { return m_keymap; }

    ~KeyboardMap();
    KeyboardMap(const KeyboardMap&) = delete;
    KeyboardMap& operator=(const KeyboardMap&) = delete;

private:
    struct Spare {
        std::uint32_t key = 0; // Linux input code
        xkb_keysym_t symbol = XKB_KEY_NoSymbol;
        std::uint64_t lastUse = 0;
    };
    void rebuild();

    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    std::string m_text;
    std::vector<Spare> m_spares;
    std::uint64_t m_clock = 0;
};

} // namespace desktop::wayland
