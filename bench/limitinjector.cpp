// plinkerpad-limit-injector: the reference for the typing benchmarks. It types a text into the
// focused window with XTest as fast as the X server takes the events, and waits for nothing: not
// for the target, not for the clients to read a keymap change. Characters on no key are bound to the
// spare keys (keys without symbols) the way the X11 back end binds them, all those of a stretch of
// the text in one keymap change: a symbol without case on one of the four levels of a spare key
// (plain, Shift, AltGr, Shift+AltGr), a cased one {lower, upper} on the plain or the AltGr half of
// one; a stretch ends where the spare keys are full. So it sends the same key events as the back end, without
// its waits; what arrives may be wrong where a target read a binding that had already changed.
//
//   plinkerpad-limit-injector FILE [--hold MS]
//
// FILE holds the text (UTF-8; a line break is typed as Return, a tab as Tab). It connects, reads the
// keymap, prints "ready" and types when a line comes on its standard input (so that a benchmark times
// the typing, not the start); then it prints the time the server took for the events, in
// milliseconds, keeps the bindings for MS milliseconds (default 3000), so that the target reads the
// last ones, and gives the keys back.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

std::u32string fromUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < length && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

struct Stroke {
    KeyCode key = 0;
    unsigned modifiers = 0; // ShiftMask and the AltGr modifier
};

class Injector {
public:
    explicit Injector(Display* d) : m_display(d) {
        m_xkb = XkbGetMap(d, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd);
        for (int key = m_xkb->min_key_code; key <= m_xkb->max_key_code; ++key) {
            const KeySym first = XkbKeyNumGroups(m_xkb, key) ? XkbKeySymEntry(m_xkb, key, 0, 0) : NoSymbol;
            const unsigned mods = m_xkb->map->modmap[key];
            if (first == XK_Shift_L && !m_shiftKey) m_shiftKey = static_cast<KeyCode>(key);
            if (first == XK_ISO_Level3_Shift && mods && !m_levelThreeKey) {
                m_levelThreeKey = static_cast<KeyCode>(key);
                m_levelThree = mods;
            }
            if (key > 8 && !mods && XkbKeyNumGroups(m_xkb, key) == 0)
                m_spares.push_back(static_cast<KeyCode>(key));
        }
        for (int i = 0; i < m_xkb->map->num_types && m_levelThree; ++i) {
            const XkbKeyTypeRec& t = m_xkb->map->types[i];
            if (t.num_levels == 4 && t.mods.mask == (ShiftMask | m_levelThree) && m_fourLevel < 0)
                m_fourLevel = i;
            if (t.num_levels == 4 && t.mods.mask == (ShiftMask | LockMask | m_levelThree) &&
                m_fourLevelCased < 0)
                m_fourLevelCased = i;
        }
        m_levels = m_fourLevel >= 0 ? 4 : 2;
        m_pairs = m_fourLevelCased >= 0 ? 2 : 1;
        // What the keyboard has: the first key and level of each symbol in group 0.
        for (int key = m_xkb->min_key_code; key <= m_xkb->max_key_code; ++key) {
            if (XkbKeyNumGroups(m_xkb, key) == 0) continue;
            const XkbKeyTypePtr type = XkbKeyKeyType(m_xkb, key, 0);
            for (int level = 0; level < XkbKeyGroupWidth(m_xkb, key, 0); ++level) {
                const KeySym sym = XkbKeySymEntry(m_xkb, key, level, 0);
                if (sym == NoSymbol || m_keyboard.count(sym)) continue;
                unsigned mods = level == 0 ? 0 : ~0u;
                for (int e = 0; e < type->map_count && mods == ~0u; ++e)
                    if (type->map[e].active && type->map[e].level == level &&
                        !(type->map[e].mods.mask & ~(ShiftMask | m_levelThree)))
                        mods = type->map[e].mods.mask;
                if (mods != ~0u) m_keyboard[sym] = {static_cast<KeyCode>(key), mods};
            }
        }
    }

    ~Injector() { XkbFreeKeyboard(m_xkb, 0, True); }

    void type(const std::u32string& text) {
        std::vector<KeySym> syms;
        for (char32_t c : text)
            syms.push_back(c == U'\n' ? XK_Return : c == U'\t' ? XK_Tab : xkb_utf32_to_keysym(c));
        std::size_t pos = 0;
        while (pos < syms.size()) {
            // The stretch: as far as its symbols on no key fit on the spare keys.
            std::vector<KeySym> cased, uncased;
            std::size_t end = pos;
            for (; end < syms.size(); ++end) {
                const KeySym sym = syms[end];
                if (m_keyboard.count(sym) || sym == NoSymbol) continue;
                KeySym lower = NoSymbol, upper = NoSymbol;
                XConvertCase(sym, &lower, &upper);
                const bool isCased = lower != upper;
                auto& list = isCased ? cased : uncased;
                const KeySym id = isCased ? lower : sym;
                if (std::find(list.begin(), list.end(), id) != list.end()) continue;
                list.push_back(id);
                const std::size_t keys =
                    (cased.size() + m_pairs - 1) / m_pairs + (uncased.size() + m_levels - 1) / m_levels;
                if (keys > m_spares.size()) {
                    list.pop_back();
                    break;
                }
            }
            if (end == pos) return; // no spare keys
            bind(cased, uncased);
            for (std::size_t i = pos; i < end; ++i) {
                if (auto on = m_keyboard.find(syms[i]); on != m_keyboard.end())
                    press(on->second);
                else if (auto bound = m_bound.find(syms[i]); bound != m_bound.end())
                    press(bound->second);
            }
            pos = end;
        }
    }

    void restore() {
        if (m_bound.empty()) return;
        for (KeyCode key : m_spares) {
            XkbSymMapPtr map = &m_xkb->map->key_sym_map[key];
            map->kt_index[0] = XkbOneLevelIndex;
            map->group_info = static_cast<unsigned char>(XkbSetNumGroups(map->group_info, 0));
        }
        change();
    }

private:
    void bind(const std::vector<KeySym>& cased, const std::vector<KeySym>& uncased) {
        if (cased.empty() && uncased.empty()) return;
        m_bound.clear();
        std::size_t next = 0;
        auto setKey = [&](const std::vector<KeySym>& levels, int type) {
            const KeyCode key = m_spares[next++];
            const int width = type == XkbOneLevelIndex                            ? 1
                              : (type == m_fourLevel || type == m_fourLevelCased) ? 4
                                                                                  : 2;
            KeySym* s = XkbResizeKeySyms(m_xkb, key, width);
            XkbSymMapPtr map = &m_xkb->map->key_sym_map[key];
            map->kt_index[0] = static_cast<unsigned char>(type);
            map->group_info = static_cast<unsigned char>(XkbSetNumGroups(map->group_info, 1));
            map->width = static_cast<unsigned char>(width);
            for (int l = 0; l < width; ++l)
                s[l] = l < static_cast<int>(levels.size()) ? levels[std::size_t(l)] : NoSymbol;
            return key;
        };
        for (std::size_t i = 0; i < cased.size(); i += static_cast<std::size_t>(m_pairs)) {
            // {lower, upper}, and a second pair on the AltGr levels where the layout allows.
            std::vector<KeySym> levels;
            for (std::size_t p = i; p < std::min(cased.size(), i + std::size_t(m_pairs)); ++p) {
                KeySym lo = NoSymbol, up = NoSymbol;
                XConvertCase(cased[p], &lo, &up);
                levels.push_back(lo);
                levels.push_back(up);
            }
            const KeyCode key = setKey(levels, levels.size() == 4 ? m_fourLevelCased : XkbAlphabeticIndex);
            const unsigned pairMods[2] = {0, m_levelThree};
            for (std::size_t l = 0; l < levels.size(); l += 2) {
                m_bound[levels[l]] = {key, pairMods[l / 2]};
                m_bound[levels[l + 1]] = {key, pairMods[l / 2] | ShiftMask};
            }
        }
        const unsigned levelMods[4] = {0, ShiftMask, m_levelThree, ShiftMask | m_levelThree};
        for (std::size_t i = 0; i < uncased.size(); i += static_cast<std::size_t>(m_levels)) {
            std::vector<KeySym> levels(uncased.begin() + static_cast<std::ptrdiff_t>(i),
                                       uncased.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                             uncased.size(), i + std::size_t(m_levels))));
            const int type = levels.size() == 1   ? XkbOneLevelIndex
                             : levels.size() == 2 ? XkbTwoLevelIndex
                                                  : m_fourLevel;
            const KeyCode key = setKey(levels, type);
            for (std::size_t l = 0; l < levels.size(); ++l)
                m_bound[levels[l]] = {key, levelMods[l]};
        }
        // The rest of the spare keys go empty.
        for (; next < m_spares.size(); ++next) {
            XkbSymMapPtr map = &m_xkb->map->key_sym_map[m_spares[next]];
            map->kt_index[0] = XkbOneLevelIndex;
            map->group_info = static_cast<unsigned char>(XkbSetNumGroups(map->group_info, 0));
        }
        change();
    }

    void change() {
        XkbMapChangesRec changes{};
        changes.changed = XkbKeySymsMask;
        const auto [low, high] = std::minmax_element(m_spares.begin(), m_spares.end());
        changes.first_key_sym = *low;
        changes.num_key_syms = static_cast<unsigned char>(*high - *low + 1);
        XkbChangeMap(m_display, m_xkb, &changes);
    }

    void press(const Stroke& s) {
        if (s.modifiers & ShiftMask) XTestFakeKeyEvent(m_display, m_shiftKey, True, CurrentTime);
        if (s.modifiers & m_levelThree) XTestFakeKeyEvent(m_display, m_levelThreeKey, True, CurrentTime);
        XTestFakeKeyEvent(m_display, s.key, True, CurrentTime);
        XTestFakeKeyEvent(m_display, s.key, False, CurrentTime);
        if (s.modifiers & m_levelThree) XTestFakeKeyEvent(m_display, m_levelThreeKey, False, CurrentTime);
        if (s.modifiers & ShiftMask) XTestFakeKeyEvent(m_display, m_shiftKey, False, CurrentTime);
    }

    Display* m_display;
    XkbDescPtr m_xkb;
    KeyCode m_shiftKey = 0, m_levelThreeKey = 0;
    unsigned m_levelThree = 0;
    int m_fourLevel = -1;
    int m_fourLevelCased = -1; // four levels, Caps Lock acting as Shift on both pairs
    int m_levels = 2;
    int m_pairs = 1;
    std::vector<KeyCode> m_spares;
    std::map<KeySym, Stroke> m_keyboard;
    std::map<KeySym, Stroke> m_bound;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: plinkerpad-limit-injector FILE [--hold MS]\n");
        return 2;
    }
    int holdMs = 3000;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--hold") == 0) holdMs = std::atoi(argv[i + 1]);
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "plinkerpad-limit-injector: no display\n");
        return 1;
    }
    {
        Injector injector(d);
        std::puts("ready");
        std::fflush(stdout);
        char line[16];
        if (!std::fgets(line, sizeof line, stdin)) return 1;
        const auto start = std::chrono::steady_clock::now();
        injector.type(fromUtf8(bytes));
        XSync(d, False);
        const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
        std::printf("%.1f\n", took.count());
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        injector.restore();
    }
    XCloseDisplay(d);
    return 0;
}
