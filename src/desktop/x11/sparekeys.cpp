#include "sparekeys.h"

#include "desktop/os.h"
#include "keymap.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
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

// The key's fields are set directly: XkbChangeTypesOfKey reaches for key actions, which this
// program never fetches.
void SpareKeys::setKey(XkbDescPtr xkb, KeyCode key, const SpareSymbol& symbol) {
    const int width = symbol.upper != NoSymbol ? 2 : 1;
    KeySym* syms = XkbResizeKeySyms(xkb, key, width);
    if (!syms) throw os::OsFailure("A spare key cannot be bound.");
    XkbSymMapPtr map = &xkb->map->key_sym_map[key];
    map->kt_index[0] = static_cast<unsigned char>(width == 2 ? XkbAlphabeticIndex : XkbOneLevelIndex);
    map->group_info = static_cast<unsigned char>(XkbSetNumGroups(map->group_info, 1));
    map->width = static_cast<unsigned char>(width);
    syms[0] = symbol.lower;
    if (width == 2) syms[1] = symbol.upper;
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

void SpareKeys::dropLostBindings(const Keymap& keymap) {
    std::erase_if(m_bindings, [&](const Binding& b) {
        return !keymap.holdsExactly(b.key, b.symbol.lower, b.symbol.upper);
    });
}

int SpareKeys::capacity(const Keymap& keymap, const std::set<KeyCode>& inUse) const {
    int n = 0;
    for (int key = keymap.minKeycode(); key <= keymap.maxKeycode(); ++key)
        if (keymap.isSpare(static_cast<KeyCode>(key))) ++n;
    for (const Binding& b : m_bindings)
        if (!inUse.count(b.key) && keymap.holdsExactly(b.key, b.symbol.lower, b.symbol.upper)) ++n;
    return n;
}

int SpareKeys::total(const Keymap& keymap) const {
    return capacity(keymap, {});
}

bool SpareKeys::owns(KeyCode key) const {
    return std::any_of(m_bindings.begin(), m_bindings.end(), [&](const Binding& b) { return b.key == key; });
}

void SpareKeys::markUsed(const std::set<KeyCode>& keys) {
    const auto now = Clock::now();
    for (Binding& b : m_bindings)
        if (keys.count(b.key)) b.lastUse = now;
}

void SpareKeys::bind(const std::vector<SpareSymbol>& symbols, const std::set<KeyCode>& inUse) {
    if (symbols.empty()) return;
    Display* d = m_connection.display();
    auto evictable = [&] {
        std::vector<Binding*> list;
        for (Binding& b : m_bindings)
            if (!inUse.count(b.key)) list.push_back(&b);
        std::sort(list.begin(), list.end(), [](Binding* x, Binding* y) { return x->lastUse < y->lastUse; });
        return list;
    };

    // Wait, outside the grab, until the bindings that will be taken have settled: the clients must
    // be able to run meanwhile.
    {
        Keymap keymap(d);
        dropLostBindings(keymap);
        int free = 0;
        for (int key = keymap.minKeycode(); key <= keymap.maxKeycode(); ++key)
            if (keymap.isSpare(static_cast<KeyCode>(key))) ++free;
        const int evictions = static_cast<int>(symbols.size()) - free;
        if (evictions > 0) {
            auto list = evictable();
            if (static_cast<int>(list.size()) < evictions)
                throw os::OsFailure("There are not enough spare keys to type these characters.");
            const auto ready = list[evictions - 1]->lastUse + kSettleTime;
            if (ready > Clock::now()) std::this_thread::sleep_until(ready);
        }
    }

    Connection::ServerGrab grab(m_connection);
    Keymap keymap(d);
    dropLostBindings(keymap);
    std::vector<KeyCode> freeKeys;
    for (int key = keymap.maxKeycode(); key >= keymap.minKeycode(); --key)
        if (keymap.isSpare(static_cast<KeyCode>(key))) freeKeys.push_back(static_cast<KeyCode>(key));
    std::vector<Record> records = readRecords();
    std::set<KeyCode> changed;
    std::size_t nextFree = 0;
    for (const SpareSymbol& symbol : symbols) {
        KeyCode key = 0;
        if (nextFree < freeKeys.size()) {
            key = freeKeys[nextFree++];
        } else {
            auto list = evictable();
            std::erase_if(list, [&](Binding* b) { return changed.count(b->key) > 0; });
            if (list.empty())
                throw os::OsFailure("There are not enough spare keys to type these characters.");
            key = list.front()->key;
            std::erase_if(m_bindings, [&](const Binding& b) { return b.key == key; });
            std::erase_if(records, [&](const Record& r) { return r.owner == m_owner && r.key == key; });
        }
        setKey(keymap.desc(), key, symbol);
        m_bindings.push_back({key, symbol, {}});
        records.push_back({m_owner, key, symbol});
        changed.insert(key);
    }
    sendKeys(keymap.desc(), changed);
    writeRecords(records);
}

void SpareKeys::reclaimAbandoned() {
    Connection::ServerGrab grab(m_connection);
    std::vector<Record> records = readRecords();
    if (records.empty()) return;
    Keymap keymap(m_connection.display());
    std::vector<Record> kept;
    std::set<KeyCode> changed;
    for (const Record& r : records) {
        if (r.owner != m_owner && ownerAlive(r.owner)) {
            kept.push_back(r);
        } else if (keymap.holdsExactly(r.key, r.symbol.lower, r.symbol.upper)) {
            clearKey(keymap.desc(), r.key);
            changed.insert(r.key);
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
        latest = std::max(latest, b.lastUse);
    if (latest + kSettleTime > Clock::now()) std::this_thread::sleep_until(latest + kSettleTime);

    Connection::ServerGrab grab(m_connection);
    Keymap keymap(m_connection.display());
    std::set<KeyCode> changed;
    for (const Binding& b : m_bindings)
        if (keymap.holdsExactly(b.key, b.symbol.lower, b.symbol.upper)) {
            clearKey(keymap.desc(), b.key);
            changed.insert(b.key);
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
