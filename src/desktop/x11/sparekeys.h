#pragma once
// Spare keycodes borrowed to type symbols that are on no key of the layout (€ on a US map, 漢, 😀,
// F16 on a keyboard without it).
//
// Every keymap change makes each client re-read the map when it gets to the change notice, which may
// be after later key events were sent; Xlib and GTK even re-read it only when they next translate a
// key, which may be one typed before the change. And every change costs every client, the window
// manager most (openbox: tens of milliseconds). So: all symbols one call needs are bound in one
// change, as many of them as the spare keys hold: a symbol without case takes one level of a key (up
// to four: plain, Shift, AltGr, Shift+AltGr; two where the layout has no AltGr level), a cased one
// two levels ({lower, upper}, so that Caps Lock and Shift act on it as on a letter: two pairs a key
// where the layout has the key type for it, else one); a key that is no character, F16, is typed
// without modifiers and takes the first level of a key of its own. A binding stays until the program
// ends; one typed with is replaced only once the window it was typed into has handled those keys
// (confirmed by a round trip, see TargetPace), or, where nothing confirms it, after a while; a change
// never moves a symbol that stays bound. Borrowed keys are recorded in a property of the root window,
// with the private window of the program that holds them, so that the next start gives back what a
// killed program left bound, and two programs never take the same key. A key that no longer holds
// what was bound (a new layout was loaded) is left alone.

#include "connection.h"

#include <X11/XKBlib.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace desktop::x11 {

class Keymap;

/// What a spare key is bound to: a symbol, or a lower- and upper-case pair.
struct SpareSymbol {
    KeySym lower = NoSymbol;
    KeySym upper = NoSymbol; // NoSymbol for a symbol without case
    friend bool operator==(const SpareSymbol&, const SpareSymbol&) = default;
    friend auto operator<=>(const SpareSymbol&, const SpareSymbol&) = default;
};

/// The spare-key binding of a symbol: cased symbols as {lower, upper}, so that Caps Lock and Shift
/// act on them as on letters.
SpareSymbol spareSymbolFor(KeySym keysym);

class SpareKeys {
public:
    using Clock = std::chrono::steady_clock;

    /// How long a key typed with keeps its binding before it may be rebound when the window it went
    /// to has not confirmed that it handled it.
    static constexpr std::chrono::milliseconds kSettleTime{300};

    /// `owner`: the program's private window, which names it in the shared record.
    SpareKeys(Connection& connection, Window owner);

    /// Gives back the keys of programs that ended without doing so.
    void reclaimAbandoned();

    /// Whether `symbols` (none of which is on the keymap, none bound) can be bound in one change
    /// while the bindings in `inUse` stay.
    bool fits(const Keymap& keymap, const std::vector<SpareSymbol>& symbols,
              const std::set<SpareSymbol>& inUse);

    /// Whether any spare key could ever be used: a free one or one of the program's own.
    bool any(const Keymap& keymap);

    /// What binding `symbols` would take from bindings typed with: whether any of them has not been
    /// confirmed as handled yet, the last key typed with them into `window` (the number markUsed was
    /// given), and when the last of them has settled by time alone.
    struct Eviction {
        bool unconfirmed = false;
        std::uint64_t sequence = 0;
        bool elsewhere = false; // typed into another window than `window`
        Clock::time_point settledAt{};
    };
    Eviction eviction(const Keymap& keymap, const std::vector<SpareSymbol>& symbols,
                      const std::set<SpareSymbol>& inUse, Window window);

    /// Binds all `symbols` in one keymap change, in place of the program's least recently used
    /// bindings that are not in `inUse`, settled or not (see eviction), and returns the keymap as it
    /// is then. Throws os::OsFailure when they do not fit.
    std::unique_ptr<Keymap> bind(const std::vector<SpareSymbol>& symbols, const std::set<SpareSymbol>& inUse);

    /// True when the key holds one of the program's bindings.
    bool owns(KeyCode key) const;

    /// The program's binding that types `keysym` (as its lower or upper symbol), if there is one.
    std::optional<SpareSymbol> boundSymbol(KeySym keysym) const;

    /// Notes that these bindings were typed with now, into `window`, last by its key number (the
    /// numbers grow with every key typed). The bindings used longest ago are replaced first.
    void markUsed(const std::map<SpareSymbol, std::uint64_t>& lastKeys, Window window = 0);
    /// `window` has handled the keys typed into it up to number `handled`.
    void confirm(Window window, std::uint64_t handled);

    /// Gives every binding back (waiting for the settle time of the unconfirmed ones first) and
    /// removes the program's entries from the shared record.
    void restoreAll();

private:
    struct Binding {
        KeyCode key = 0;
        int level = 0; // the first level it takes (a cased pair: this one and the next)
        SpareSymbol symbol;
        Clock::time_point lastUse{};
        bool confirmed = true; // the last keys typed with it have been handled
        Window window = 0;     // where they went
        std::uint64_t sequence = 0;
    };
    struct Record { // one entry of the root window's property
        Window owner;
        KeyCode key;
        SpareSymbol symbol;
    };
    /// Where the symbols of one change go: a key and level each, and the binding each one replaces.
    struct Placement {
        SpareSymbol symbol;
        KeyCode key = 0;
        int level = 0;
        const Binding* replaces = nullptr; // one of several when it takes a key of uncased symbols
    };
    struct Plan {
        std::vector<Placement> placements;
        std::vector<const Binding*> evicted;
    };

    /// How many symbols without case (levels) and cased pairs a spare key holds on this keymap, and
    /// the key types of four levels that it takes for that (-1 when the layout has no AltGr level).
    struct Layout {
        int levels = 2;
        int pairs = 1;
        int fourLevel = -1;
        int fourLevelAlphabetic = -1;
    };
    static Layout layout(const Keymap& keymap);
    /// Where `symbols` would go, or none when they do not fit.
    std::optional<Plan> plan(const Keymap& keymap, const std::vector<SpareSymbol>& symbols,
                             const std::set<SpareSymbol>& inUse) const;
    std::vector<Record> readRecords();
    void writeRecords(const std::vector<Record>& records);
    bool ownerAlive(Window owner);
    /// Drops the bindings whose key no longer holds what was bound.
    void dropLostBindings(const Keymap& keymap);
    static bool holds(const Keymap& keymap, KeyCode key, int level, const SpareSymbol& symbol);
    /// The symbols of a key's only group; empty when it has no or several groups.
    static std::vector<KeySym> symbolsOf(const Keymap& keymap, KeyCode key);
    /// Writes a key's symbols into the map (NoSymbol where a level is empty), with the key type
    /// their number needs.
    static void setKey(XkbDescPtr xkb, KeyCode key, const std::vector<KeySym>& levels, bool cased,
                       const Layout& shape);
    static void clearKey(XkbDescPtr xkb, KeyCode key);
    void sendKeys(XkbDescPtr xkb, const std::set<KeyCode>& changed);

    Connection& m_connection;
    Window m_owner;
    Atom m_recordAtom;
    Atom m_ownerAtom;
    std::vector<Binding> m_bindings;
};

} // namespace desktop::x11
