#include "sparekeys.h"

#include "desktop/os.h"
#include "keymap.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <X11/keysym.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace desktop::x11 {

SpareSymbol spareSymbolFor(KeySym keysym) {
    KeySym lower = NoSymbol, upper = NoSymbol;
    XConvertCase(keysym, &lower, &upper);
    if (lower != upper && lower != NoSymbol && upper != NoSymbol) return {lower, upper};
    return {keysym, NoSymbol};
}

SpareKeys::SpareKeys(Connection& connection, Window owner)
    : m_connection(connection), m_owner(owner), m_recordAtom(connection.atom("_PLINKERPAD_BORROWED_KEYS")),
      m_ownerAtom(connection.atom("_PLINKERPAD_KEY_OWNER")) {
    // The mark that tells a live holder of borrowed keys from a window id the server gave out again.
    const long pid = static_cast<long>(getpid());
    XChangeProperty(m_connection.display(), m_owner, m_ownerAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

std::vector<SpareKeys::Record> SpareKeys::readRecords() {
    std::vector<Record> records;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_connection.display(), m_connection.root(), m_recordAtom, 0, 4096, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && type == XA_CARDINAL && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i + 3 < count; i += 4)
            records.push_back({static_cast<Window>(values[i]),
                               static_cast<KeyCode>(values[i + 1]),
                               {static_cast<KeySym>(values[i + 2]), static_cast<KeySym>(values[i + 3])}});
    }
    if (data) XFree(data);
    return records;
}

void SpareKeys::writeRecords(const std::vector<Record>& records) {
    Display* d = m_connection.display();
    if (records.empty()) {
        XDeleteProperty(d, m_connection.root(), m_recordAtom);
        return;
    }
    std::vector<long> values;
    for (const Record& r : records) {
        values.push_back(static_cast<long>(r.owner));
        values.push_back(r.key);
        values.push_back(static_cast<long>(r.symbol.lower));
        values.push_back(static_cast<long>(r.symbol.upper));
    }
    XChangeProperty(d, m_connection.root(), m_recordAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

bool SpareKeys::ownerAlive(Window owner) {
    Connection::ErrorTrap trap(m_connection);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(m_connection.display(), owner, m_ownerAtom, 0, 1, False,
                                          XA_CARDINAL, &type, &format, &count, &after, &data);
    if (data) XFree(data);
    return status == Success && !trap.failed() && type == XA_CARDINAL;
}

// The keys' fields are set directly: XkbChangeTypesOfKey reaches for key actions, which this
// program never fetches.
void SpareKeys::setKey(XkbDescPtr xkb, KeyCode key, const std::vector<KeySym>& levels, bool cased,
                       const Layout& shape) {
    const int used = static_cast<int>(levels.size());
    const int width = used <= 1 ? 1 : used == 2 ? 2 : 4;
    int type = XkbOneLevelIndex;
    if (cased)
        type = width == 4 ? shape.fourLevelAlphabetic : XkbAlphabeticIndex;
    else if (width == 2)
        type = XkbTwoLevelIndex;
    else if (width == 4)
        type = shape.fourLevel;
    if (type < 0) throw os::OsFailure("A spare key cannot be bound.");
    KeySym* syms = XkbResizeKeySyms(xkb, key, width);
    if (!syms) throw os::OsFailure("A spare key cannot be bound.");
    XkbSymMapPtr map = &xkb->map->key_sym_map[key];
    map->kt_index[0] = static_cast<unsigned char>(type);
    map->group_info = static_cast<unsigned char>(XkbSetNumGroups(map->group_info, 1));
    map->width = static_cast<unsigned char>(width);
    for (int level = 0; level < width; ++level)
        syms[level] = level < used ? levels[static_cast<std::size_t>(level)] : NoSymbol;
}

void SpareKeys::clearKey(XkbDescPtr xkb, KeyCode key) {
    XkbSymMapPtr map = &xkb->map->key_sym_map[key];
    map->kt_index[0] = XkbOneLevelIndex;
    map->group_info = static_cast<unsigned char>(XkbSetNumGroups(map->group_info, 0));
}

void SpareKeys::sendKeys(XkbDescPtr xkb, const std::set<KeyCode>& changed) {
    if (changed.empty()) return;
    // One request for the whole range, so that clients see one change; the keys between the spare
    // ones go back unchanged.
    XkbMapChangesRec changes{};
    changes.changed = XkbKeySymsMask;
    changes.first_key_sym = *changed.begin();
    changes.num_key_syms = static_cast<unsigned char>(*changed.rbegin() - *changed.begin() + 1);
    Connection::ErrorTrap trap(m_connection);
    XkbChangeMap(m_connection.display(), xkb, &changes);
    if (trap.failed()) throw os::OsFailure("The keyboard map cannot be changed to type a character.");
}

std::vector<KeySym> SpareKeys::symbolsOf(const Keymap& keymap, KeyCode key) {
    std::vector<KeySym> syms;
    const XkbDescPtr xkb = keymap.desc();
    if (key < keymap.minKeycode() || key > keymap.maxKeycode() || XkbKeyNumGroups(xkb, key) != 1) return syms;
    for (int level = 0; level < XkbKeyGroupWidth(xkb, key, 0); ++level)
        syms.push_back(XkbKeySymEntry(xkb, key, level, 0));
    return syms;
}

bool SpareKeys::holds(const Keymap& keymap, KeyCode key, int level, const SpareSymbol& symbol) {
    const std::vector<KeySym> syms = symbolsOf(keymap, key);
    const auto at = [&](int l) {
        return l < static_cast<int>(syms.size()) ? syms[std::size_t(l)] : NoSymbol;
    };
    if (at(level) != symbol.lower) return false;
    return symbol.upper == NoSymbol || at(level + 1) == symbol.upper;
}

void SpareKeys::dropLostBindings(const Keymap& keymap) {
    std::erase_if(m_bindings, [&](const Binding& b) { return !holds(keymap, b.key, b.level, b.symbol); });
}

SpareKeys::Layout SpareKeys::layout(const Keymap& keymap) {
    Layout layout;
    // The AltGr levels need a key that holds the modifier of the third level, and the layout's key
    // types of four levels: plain, Shift, that modifier, both; and the same with Caps Lock acting as
    // Shift on both halves (two cased pairs on one key).
    const XkbDescPtr xkb = keymap.desc();
    unsigned levelThree = 0;
    for (KeyCode key : keymap.keysWith(XK_ISO_Level3_Shift, 1)) {
        const unsigned mask = xkb->map->modmap[key];
        if (std::has_single_bit(mask) && mask != ShiftMask && mask != LockMask && keymap.modifierKey(mask)) {
            levelThree = mask;
            break;
        }
    }
    if (!levelThree) return layout;
    // Whether the type's map is exactly `wanted` (modifiers, level), the other combinations going
    // to the first level.
    auto exactly = [&](const XkbKeyTypeRec& type, std::initializer_list<std::pair<unsigned, int>> wanted) {
        std::size_t matched = 0;
        for (int e = 0; e < type.map_count; ++e) {
            const XkbKTMapEntryRec& entry = type.map[e];
            if (!entry.active) continue;
            const auto it = std::find_if(wanted.begin(), wanted.end(),
                                         [&](const auto& w) { return w.first == entry.mods.mask; });
            if (it == wanted.end()) {
                if (entry.level != 0) return false;
                continue;
            }
            if (it->second != entry.level) return false;
            ++matched;
        }
        return matched == wanted.size();
    };
    const unsigned shift = ShiftMask, lock = LockMask, three = levelThree;
    for (int i = 0; i < xkb->map->num_types; ++i) {
        const XkbKeyTypeRec& type = xkb->map->types[i];
        if (type.num_levels != 4) continue;
        if (layout.fourLevel < 0 && type.mods.mask == (shift | three) &&
            exactly(type, {{shift, 1}, {three, 2}, {shift | three, 3}}))
            layout.fourLevel = i;
        if (layout.fourLevelAlphabetic < 0 && type.mods.mask == (shift | lock | three) &&
            exactly(type, {{shift, 1},
                           {lock, 1},
                           {three, 2},
                           {shift | three, 3},
                           {lock | three, 3},
                           {shift | lock | three, 2}}))
            layout.fourLevelAlphabetic = i;
    }
    if (layout.fourLevel >= 0) layout.levels = 4;
    if (layout.fourLevelAlphabetic >= 0) layout.pairs = 2;
    return layout;
}

std::optional<SpareKeys::Plan> SpareKeys::plan(const Keymap& keymap, const std::vector<SpareSymbol>& symbols,
                                               const std::set<SpareSymbol>& inUse) const {
    const Layout shape = layout(keymap);
    // The program's keys as they stand: which binding holds each level, and whether the key holds
    // cased pairs (each taking two levels).
    struct Key {
        KeyCode code = 0;
        bool cased = false;
        std::vector<const Binding*> level; // null: empty
        bool fresh = false;                // taken whole by this plan
        int used = 0;                      // levels held by bindings in use
    };
    auto width = [&](bool cased) { return static_cast<std::size_t>(cased ? 2 * shape.pairs : shape.levels); };
    std::vector<Key> keys;
    keys.reserve(256); // pointers into it stay valid
    auto keyOf = [&](KeyCode code) -> Key& {
        for (Key& k : keys)
            if (k.code == code) return k;
        keys.push_back({code, false, {}, false, 0});
        return keys.back();
    };
    for (const Binding& b : m_bindings) {
        Key& k = keyOf(b.key);
        k.cased = b.symbol.upper != NoSymbol;
        if (k.level.size() < width(k.cased)) k.level.resize(width(k.cased), nullptr);
        if (b.level < static_cast<int>(k.level.size())) k.level[std::size_t(b.level)] = &b;
        if (inUse.count(b.symbol)) ++k.used;
    }
    std::vector<KeyCode> freeKeys;
    for (int key = keymap.maxKeycode(); key >= keymap.minKeycode(); --key)
        if (keymap.isSpare(static_cast<KeyCode>(key))) freeKeys.push_back(static_cast<KeyCode>(key));

    Plan plan;
    // The levels that this plan's own symbols take hold this mark; it is never evicted.
    const Binding placedMark{};
    const Binding* const placed = &placedMark;
    std::set<const Binding*> taken; // replaced in this plan
    auto evictable = [&](const Binding* b) {
        return b && b != placed && !inUse.count(b->symbol) && !taken.count(b);
    };
    auto evict = [&](const Binding* b) {
        taken.insert(b);
        plan.evicted.push_back(b);
    };
    std::size_t nextFree = 0;
    auto takeFree = [&](bool cased) -> Key* {
        if (nextFree >= freeKeys.size()) return nullptr;
        Key& k = keyOf(freeKeys[nextFree++]);
        k.cased = cased;
        k.fresh = true;
        k.level.assign(width(cased), nullptr);
        return &k;
    };
    // A whole key of the program's whose bindings may all go, the one used longest ago.
    auto takeWhole = [&](bool cased) -> Key* {
        Key* best = nullptr;
        std::uint64_t bestUse = 0;
        for (Key& k : keys) {
            if (k.fresh || k.used) continue;
            bool all = true, any = false;
            std::uint64_t newest = 0;
            for (const Binding* b : k.level) {
                if (!b) continue;
                any = true;
                all = all && evictable(b);
                newest = std::max(newest, b->sequence);
            }
            if (!all || !any) continue;
            if (!best || newest < bestUse) {
                best = &k;
                bestUse = newest;
            }
        }
        if (!best) return nullptr;
        for (const Binding* b : best->level)
            if (b) evict(b);
        best->fresh = true;
        best->cased = cased;
        best->level.assign(width(cased), nullptr);
        return best;
    };
    // A slot (a level, or the first level of a pair) on a key of the kind: an empty one, else the
    // one of the binding used longest ago. Keys whose bindings may all go are left whole for the
    // others (`partialOnly`), as fits() counts them.
    auto takeSlot = [&](bool cased, bool evicting, bool partialOnly) -> std::optional<std::pair<Key*, int>> {
        const std::size_t step = cased ? 2 : 1;
        const Binding* oldest = nullptr;
        std::pair<Key*, int> at{nullptr, 0};
        for (Key& k : keys) {
            if (k.cased != cased || k.level.empty()) continue;
            if (partialOnly && !k.fresh && k.used == 0) continue;
            for (std::size_t l = 0; l + step - 1 < k.level.size(); l += step) {
                const Binding* b = k.level[l];
                if (!b && (!cased || !k.level[l + 1])) return std::pair{&k, static_cast<int>(l)};
                if (evicting && evictable(b) && (!oldest || b->sequence < oldest->sequence)) {
                    oldest = b;
                    at = {&k, static_cast<int>(l)};
                }
            }
        }
        if (!oldest) return std::nullopt;
        evict(oldest);
        return at;
    };
    auto place = [&](const SpareSymbol& symbol, Key& k, int level) {
        plan.placements.push_back({symbol, k.code, level, nullptr});
        k.level[std::size_t(level)] = placed;
        if (symbol.upper != NoSymbol) k.level[std::size_t(level) + 1] = placed;
    };

    // A key that is no character (typed without a level's modifiers) takes a key of its own.
    auto ownKey = [](const SpareSymbol& symbol) { return symbol.lower >= 0xFE00 && symbol.lower <= 0xFFFF; };
    for (const SpareSymbol& symbol : symbols) {
        if (!ownKey(symbol)) continue;
        Key* k = takeFree(false);
        if (!k) k = takeWhole(false);
        if (!k) return std::nullopt;
        place(symbol, *k, 0);
        k->level.assign(width(false), placed); // nothing else goes on it
    }
    // Cased pairs: the keys of cased pairs already in use first, so that they take as few whole
    // keys as fits() counts; then free keys, then keys whose bindings may all go.
    for (const SpareSymbol& symbol : symbols) {
        if (ownKey(symbol) || symbol.upper == NoSymbol) continue;
        if (auto slot = takeSlot(true, true, true)) {
            place(symbol, *slot->first, slot->second);
            continue;
        }
        Key* k = takeFree(true);
        if (!k) k = takeWhole(true);
        if (!k) return std::nullopt;
        place(symbol, *k, 0);
    }
    // Symbols without case: a free key's first level (typed without modifiers), else an empty
    // level, else the level of the binding used longest ago, else a key of their own.
    for (const SpareSymbol& symbol : symbols) {
        if (ownKey(symbol) || symbol.upper != NoSymbol) continue;
        if (Key* k = takeFree(false)) {
            place(symbol, *k, 0);
            continue;
        }
        if (auto slot = takeSlot(false, true, false)) {
            place(symbol, *slot->first, slot->second);
            continue;
        }
        Key* k = takeWhole(false);
        if (!k) return std::nullopt;
        place(symbol, *k, 0);
    }
    return plan;
}

bool SpareKeys::owns(KeyCode key) const {
    return std::any_of(m_bindings.begin(), m_bindings.end(), [&](const Binding& b) { return b.key == key; });
}

bool SpareKeys::fits(const Keymap& keymap, const std::vector<SpareSymbol>& symbols,
                     const std::set<SpareSymbol>& inUse) {
    dropLostBindings(keymap);
    // What plan() finds, counted: cased pairs go first on the free and evictable slots of keys of
    // pairs in use, the rest of them and the others on whole keys (free ones, and the program's own
    // whose bindings may all go), which hold `pairs` pairs or `levels` symbols without case; a key
    // that is no character takes a whole key.
    const Layout shape = layout(keymap);
    int wholeKeys = 0;
    for (int key = keymap.minKeycode(); key <= keymap.maxKeycode(); ++key)
        if (keymap.isSpare(static_cast<KeyCode>(key))) ++wholeKeys;
    std::map<KeyCode, std::pair<bool, int>> own; // cased, levels held by bindings in use
    for (const Binding& b : m_bindings) {
        auto& [cased, used] = own[b.key];
        cased = cased || b.symbol.upper != NoSymbol;
        if (inUse.count(b.symbol)) used += b.symbol.upper != NoSymbol ? 2 : 1;
    }
    int pairSlots = 0, levelSlots = 0;
    for (const auto& [key, state] : own) {
        const auto [cased, used] = state;
        if (used == 0)
            ++wholeKeys;
        else if (cased)
            pairSlots += shape.pairs - used / 2;
        else
            levelSlots += shape.levels - used;
    }
    int ownKeys = 0, pairs = 0, uncased = 0;
    for (const SpareSymbol& symbol : symbols) {
        if (symbol.lower >= 0xFE00 && symbol.lower <= 0xFFFF)
            ++ownKeys;
        else if (symbol.upper != NoSymbol)
            ++pairs;
        else
            ++uncased;
    }
    auto keysFor = [](int count, int perKey) { return count <= 0 ? 0 : (count + perKey - 1) / perKey; };
    return ownKeys + keysFor(pairs - pairSlots, shape.pairs) + keysFor(uncased - levelSlots, shape.levels) <=
           wholeKeys;
}

bool SpareKeys::any(const Keymap& keymap) {
    dropLostBindings(keymap);
    if (!m_bindings.empty()) return true;
    for (int key = keymap.minKeycode(); key <= keymap.maxKeycode(); ++key)
        if (keymap.isSpare(static_cast<KeyCode>(key))) return true;
    return false;
}

std::optional<SpareSymbol> SpareKeys::boundSymbol(KeySym keysym) const {
    if (keysym == NoSymbol) return std::nullopt;
    for (const Binding& b : m_bindings)
        if (b.symbol.lower == keysym || b.symbol.upper == keysym) return b.symbol;
    return std::nullopt;
}

void SpareKeys::markUsed(const std::map<SpareSymbol, std::uint64_t>& lastKeys, Window window) {
    const auto now = Clock::now();
    for (Binding& b : m_bindings)
        if (const auto it = lastKeys.find(b.symbol); it != lastKeys.end()) {
            b.lastUse = now;
            b.confirmed = false;
            b.window = window;
            b.sequence = it->second;
        }
}

void SpareKeys::confirm(Window window, std::uint64_t handled) {
    for (Binding& b : m_bindings)
        if (!b.confirmed && window != 0 && b.window == window && b.sequence <= handled) b.confirmed = true;
}

SpareKeys::Eviction SpareKeys::eviction(const Keymap& keymap, const std::vector<SpareSymbol>& symbols,
                                        const std::set<SpareSymbol>& inUse, Window window) {
    dropLostBindings(keymap);
    Eviction eviction;
    const std::optional<Plan> p = plan(keymap, symbols, inUse);
    if (!p) return eviction;
    for (const Binding* b : p->evicted) {
        if (b->confirmed) continue;
        eviction.unconfirmed = true;
        if (b->window == window && window != 0)
            eviction.sequence = std::max(eviction.sequence, b->sequence);
        else
            eviction.elsewhere = true;
        eviction.settledAt = std::max(eviction.settledAt, b->lastUse + kSettleTime);
    }
    return eviction;
}

std::unique_ptr<Keymap> SpareKeys::bind(const std::vector<SpareSymbol>& symbols,
                                        const std::set<SpareSymbol>& inUse) {
    Connection::ServerGrab grab(m_connection);
    auto fresh = std::make_unique<Keymap>(m_connection.display());
    if (symbols.empty()) return fresh;
    Keymap& keymap = *fresh;
    dropLostBindings(keymap);
    const Layout shape = layout(keymap);
    const std::optional<Plan> p = plan(keymap, symbols, inUse);
    if (!p) throw os::OsFailure("There are not enough spare keys to type these characters.");

    std::vector<Record> records = readRecords();
    std::set<KeyCode> changed;
    for (const Binding* b : p->evicted) {
        const KeyCode key = b->key;
        const SpareSymbol symbol = b->symbol;
        std::erase_if(records, [&](const Record& r) {
            return r.owner == m_owner && r.key == key && r.symbol == symbol;
        });
        changed.insert(key);
    }
    std::set<const Binding*> evicted(p->evicted.begin(), p->evicted.end());
    std::erase_if(m_bindings, [&](const Binding& b) { return evicted.count(&b) > 0; });
    for (const Placement& placement : p->placements) {
        m_bindings.push_back({placement.key, placement.level, placement.symbol, {}, true, 0, 0});
        records.push_back({m_owner, placement.key, placement.symbol});
        changed.insert(placement.key);
    }
    // Each changed key is written whole: the symbols that stay keep their levels.
    for (KeyCode key : changed) {
        std::vector<KeySym> levels;
        bool cased = false;
        for (const Binding& b : m_bindings) {
            if (b.key != key) continue;
            cased = b.symbol.upper != NoSymbol;
            const std::size_t size = static_cast<std::size_t>(b.level) + (cased ? 2 : 1);
            if (levels.size() < size) levels.resize(size, NoSymbol);
            levels[std::size_t(b.level)] = b.symbol.lower;
            if (cased) levels[std::size_t(b.level) + 1] = b.symbol.upper;
        }
        if (levels.empty())
            clearKey(keymap.desc(), key);
        else
            setKey(keymap.desc(), key, levels, cased, shape);
    }
    sendKeys(keymap.desc(), changed);
    os::logDebug("x11", "spare keys: " + std::to_string(p->placements.size()) +
                            " symbols bound in place of " + std::to_string(p->evicted.size()));
    writeRecords(records);
    // The map as it is now: what was fetched, with the change made to it.
    return fresh;
}

void SpareKeys::reclaimAbandoned() {
    Connection::ServerGrab grab(m_connection);
    std::vector<Record> records = readRecords();
    if (records.empty()) return;
    Keymap keymap(m_connection.display());
    std::vector<Record> kept;
    std::set<KeyCode> abandoned;
    for (const Record& r : records) {
        if (r.owner != m_owner && ownerAlive(r.owner))
            kept.push_back(r);
        else
            abandoned.insert(r.key);
    }
    // A key is given back when it holds nothing but what ended programs bound to it.
    std::set<KeyCode> changed;
    for (KeyCode key : abandoned) {
        const std::vector<KeySym> syms = symbolsOf(keymap, key);
        bool ours = !syms.empty();
        for (KeySym sym : syms) {
            if (sym == NoSymbol) continue;
            ours = ours && std::any_of(records.begin(), records.end(), [&](const Record& r) {
                       return r.key == key && (r.symbol.lower == sym || r.symbol.upper == sym) &&
                              !(r.owner != m_owner && ownerAlive(r.owner));
                   });
        }
        if (ours) {
            clearKey(keymap.desc(), key);
            changed.insert(key);
        }
    }
    try {
        sendKeys(keymap.desc(), changed);
    } catch (const os::OsFailure& e) {
        // Keys that cannot be given back now are tried again at the next start.
        os::logDebug("x11", std::string("giving back spare keys of an ended run: skipped: ") + e.what());
        return;
    }
    writeRecords(kept);
}

void SpareKeys::restoreAll() {
    Clock::time_point latest{};
    for (const Binding& b : m_bindings)
        if (!b.confirmed) latest = std::max(latest, b.lastUse);
    if (latest + kSettleTime > Clock::now()) std::this_thread::sleep_until(latest + kSettleTime);

    Connection::ServerGrab grab(m_connection);
    Keymap keymap(m_connection.display());
    dropLostBindings(keymap);
    std::set<KeyCode> changed;
    for (const Binding& b : m_bindings) {
        if (changed.count(b.key)) continue;
        // Given back when everything on the key is the program's.
        bool ours = true;
        for (KeySym sym : symbolsOf(keymap, b.key))
            ours = ours && (sym == NoSymbol ||
                            std::any_of(m_bindings.begin(), m_bindings.end(), [&](const Binding& o) {
                                return o.key == b.key && (o.symbol.lower == sym || o.symbol.upper == sym);
                            }));
        if (ours) {
            clearKey(keymap.desc(), b.key);
            changed.insert(b.key);
        }
    }
    m_bindings.clear();
    std::vector<Record> records = readRecords();
    std::erase_if(records, [&](const Record& r) { return r.owner == m_owner; });
    try {
        sendKeys(keymap.desc(), changed);
    } catch (const os::OsFailure& e) {
        os::logDebug("x11", std::string("giving back the spare keys: skipped: ") + e.what());
        return;
    }
    writeRecords(records);
}

} // namespace desktop::x11
