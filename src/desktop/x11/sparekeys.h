#pragma once
// Spare keycodes borrowed to type symbols that are on no key of the layout (€ on a US map, 漢, 😀,
// F16 on a keyboard without it).
//
// Every keymap change makes each client re-read the map when it gets to the change notice, which may
// be after later key events were sent. So: all symbols one call needs are bound in one change; a
// binding stays until the program ends; a key typed with is rebound only after the clients had time
// to catch up. Borrowed keys are recorded in a property of the root window, with the private window
// of the program that holds them, so that the next start gives back what a killed program left
// bound, and two programs never take the same key. A key that no longer holds what was bound (a new
// layout was loaded) is left alone.

#include "connection.h"

#include <X11/XKBlib.h>

#include <chrono>
#include <set>
#include <vector>

namespace desktop::x11 {

class Keymap;

/// What a spare key is bound to: a symbol, or a lower- and upper-case pair.
struct SpareSymbol {
    KeySym lower = NoSymbol;
    KeySym upper = NoSymbol; // NoSymbol for a symbol without case
    friend bool operator==(const SpareSymbol&, const SpareSymbol&) = default;
};

/// The spare-key binding of a symbol: cased symbols as {lower, upper}, so that Caps Lock and Shift
/// act on them as on letters.
SpareSymbol spareSymbolFor(KeySym keysym);

class SpareKeys {
public:
    using Clock = std::chrono::steady_clock;

    /// How long a key typed with keeps its binding before it may be rebound.
    static constexpr std::chrono::milliseconds kSettleTime{300};

    /// `owner`: the program's private window, which names it in the shared record.
    SpareKeys(Connection& connection, Window owner);

    /// Gives back the keys of programs that ended without doing so.
    void reclaimAbandoned();

    /// How many new symbols could be bound now: free spare keys plus the program's own bindings
    /// whose keys are not in `inUse`.
    int capacity(const Keymap& keymap, const std::set<KeyCode>& inUse) const;

    /// The number of spare keys the program could ever use: free ones plus its own.
    int total(const Keymap& keymap) const;

    /// Binds all `symbols` (none of which is on the keymap) in one keymap change, evicting the
    /// program's least recently used bindings that are not in `inUse` (waiting for the settle time
    /// of the ones typed with a moment ago). Throws os::OsFailure when they do not fit.
    void bind(const std::vector<SpareSymbol>& symbols, const std::set<KeyCode>& inUse);

    /// Notes that these keys were typed with now.
    void markUsed(const std::set<KeyCode>& keys);

    /// True when the key is one of the program's bindings.
    bool owns(KeyCode key) const;

    /// Gives every binding back (waiting for the settle time first) and removes the program's
    /// entries from the shared record.
    void restoreAll();

private:
    struct Binding {
        KeyCode key = 0;
        SpareSymbol symbol;
        Clock::time_point lastUse{};
    };
    struct Record { // one entry of the root window's property
        Window owner;
        KeyCode key;
        SpareSymbol symbol;
    };

    std::vector<Record> readRecords();
    void writeRecords(const std::vector<Record>& records);
    bool ownerAlive(Window owner);
    void dropLostBindings(const Keymap& keymap);
    static void setKey(XkbDescPtr xkb, KeyCode key, const SpareSymbol& symbol);
    static void clearKey(XkbDescPtr xkb, KeyCode key);
    void sendKeys(XkbDescPtr xkb, const std::set<KeyCode>& changed);

    Connection& m_connection;
    Window m_owner;
    Atom m_recordAtom;
    Atom m_ownerAtom;
    std::vector<Binding> m_bindings;
};

} // namespace desktop::x11
