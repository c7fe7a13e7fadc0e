#include "keyboardmap.h"

#include "desktop/os.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace desktop::wayland {

namespace {

struct BaseKey {
    std::uint32_t code; // Linux input code
    xkb_keysym_t plain;
    xkb_keysym_t shifted; // XKB_KEY_NoSymbol: one level
};

// A US keyboard with its named keys, the keypad (digits first, as with Num Lock on) and F13..F24.
constexpr BaseKey kBaseKeys[] = {
    {1, XKB_KEY_Escape, 0},
    {2, XKB_KEY_1, XKB_KEY_exclam},
    {3, XKB_KEY_2, XKB_KEY_at},
    {4, XKB_KEY_3, XKB_KEY_numbersign},
    {5, XKB_KEY_4, XKB_KEY_dollar},
    {6, XKB_KEY_5, XKB_KEY_percent},
    {7, XKB_KEY_6, XKB_KEY_asciicircum},
    {8, XKB_KEY_7, XKB_KEY_ampersand},
    {9, XKB_KEY_8, XKB_KEY_asterisk},
    {10, XKB_KEY_9, XKB_KEY_parenleft},
    {11, XKB_KEY_0, XKB_KEY_parenright},
    {12, XKB_KEY_minus, XKB_KEY_underscore},
    {13, XKB_KEY_equal, XKB_KEY_plus},
    {14, XKB_KEY_BackSpace, 0},
    {15, XKB_KEY_Tab, XKB_KEY_ISO_Left_Tab},
    {16, XKB_KEY_q, XKB_KEY_Q},
    {17, XKB_KEY_w, XKB_KEY_W},
    {18, XKB_KEY_e, XKB_KEY_E},
    {19, XKB_KEY_r, XKB_KEY_R},
    {20, XKB_KEY_t, XKB_KEY_T},
    {21, XKB_KEY_y, XKB_KEY_Y},
    {22, XKB_KEY_u, XKB_KEY_U},
    {23, XKB_KEY_i, XKB_KEY_I},
    {24, XKB_KEY_o, XKB_KEY_O},
    {25, XKB_KEY_p, XKB_KEY_P},
    {26, XKB_KEY_bracketleft, XKB_KEY_braceleft},
    {27, XKB_KEY_bracketright, XKB_KEY_braceright},
    {28, XKB_KEY_Return, 0},
    {29, XKB_KEY_Control_L, 0},
    {30, XKB_KEY_a, XKB_KEY_A},
    {31, XKB_KEY_s, XKB_KEY_S},
    {32, XKB_KEY_d, XKB_KEY_D},
    {33, XKB_KEY_f, XKB_KEY_F},
    {34, XKB_KEY_g, XKB_KEY_G},
    {35, XKB_KEY_h, XKB_KEY_H},
    {36, XKB_KEY_j, XKB_KEY_J},
    {37, XKB_KEY_k, XKB_KEY_K},
    {38, XKB_KEY_l, XKB_KEY_L},
    {39, XKB_KEY_semicolon, XKB_KEY_colon},
    {40, XKB_KEY_apostrophe, XKB_KEY_quotedbl},
    {41, XKB_KEY_grave, XKB_KEY_asciitilde},
    {42, XKB_KEY_Shift_L, 0},
    {43, XKB_KEY_backslash, XKB_KEY_bar},
    {44, XKB_KEY_z, XKB_KEY_Z},
    {45, XKB_KEY_x, XKB_KEY_X},
    {46, XKB_KEY_c, XKB_KEY_C},
    {47, XKB_KEY_v, XKB_KEY_V},
    {48, XKB_KEY_b, XKB_KEY_B},
    {49, XKB_KEY_n, XKB_KEY_N},
    {50, XKB_KEY_m, XKB_KEY_M},
    {51, XKB_KEY_comma, XKB_KEY_less},
    {52, XKB_KEY_period, XKB_KEY_greater},
    {53, XKB_KEY_slash, XKB_KEY_question},
    {54, XKB_KEY_Shift_R, 0},
    {55, XKB_KEY_KP_Multiply, 0},
    {56, XKB_KEY_Alt_L, 0},
    {57, XKB_KEY_space, 0},
    {58, XKB_KEY_Caps_Lock, 0},
    {59, XKB_KEY_F1, 0},
    {60, XKB_KEY_F2, 0},
    {61, XKB_KEY_F3, 0},
    {62, XKB_KEY_F4, 0},
    {63, XKB_KEY_F5, 0},
    {64, XKB_KEY_F6, 0},
    {65, XKB_KEY_F7, 0},
    {66, XKB_KEY_F8, 0},
    {67, XKB_KEY_F9, 0},
    {68, XKB_KEY_F10, 0},
    {69, XKB_KEY_Num_Lock, 0},
    {70, XKB_KEY_Scroll_Lock, 0},
    {71, XKB_KEY_KP_7, XKB_KEY_KP_Home},
    {72, XKB_KEY_KP_8, XKB_KEY_KP_Up},
    {73, XKB_KEY_KP_9, XKB_KEY_KP_Prior},
    {74, XKB_KEY_KP_Subtract, 0},
    {75, XKB_KEY_KP_4, XKB_KEY_KP_Left},
    {76, XKB_KEY_KP_5, XKB_KEY_KP_Begin},
    {77, XKB_KEY_KP_6, XKB_KEY_KP_Right},
    {78, XKB_KEY_KP_Add, 0},
    {79, XKB_KEY_KP_1, XKB_KEY_KP_End},
    {80, XKB_KEY_KP_2, XKB_KEY_KP_Down},
    {81, XKB_KEY_KP_3, XKB_KEY_KP_Next},
    {82, XKB_KEY_KP_0, XKB_KEY_KP_Insert},
    {83, XKB_KEY_KP_Decimal, XKB_KEY_KP_Delete},
    {87, XKB_KEY_F11, 0},
    {88, XKB_KEY_F12, 0},
    {96, XKB_KEY_KP_Enter, 0},
    {97, XKB_KEY_Control_R, 0},
    {98, XKB_KEY_KP_Divide, 0},
    {99, XKB_KEY_Print, XKB_KEY_Sys_Req},
    {100, XKB_KEY_Alt_R, 0},
    {102, XKB_KEY_Home, 0},
    {103, XKB_KEY_Up, 0},
    {104, XKB_KEY_Prior, 0},
    {105, XKB_KEY_Left, 0},
    {106, XKB_KEY_Right, 0},
    {107, XKB_KEY_End, 0},
    {108, XKB_KEY_Down, 0},
    {109, XKB_KEY_Next, 0},
    {110, XKB_KEY_Insert, 0},
    {111, XKB_KEY_Delete, 0},
    {119, XKB_KEY_Pause, XKB_KEY_Break},
    {125, XKB_KEY_Super_L, 0},
    {126, XKB_KEY_Super_R, 0},
    {127, XKB_KEY_Menu, 0},
    {138, XKB_KEY_Help, 0},
    {183, XKB_KEY_F13, 0},
    {184, XKB_KEY_F14, 0},
    {185, XKB_KEY_F15, 0},
    {186, XKB_KEY_F16, 0},
    {187, XKB_KEY_F17, 0},
    {188, XKB_KEY_F18, 0},
    {189, XKB_KEY_F19, 0},
    {190, XKB_KEY_F20, 0},
    {191, XKB_KEY_F21, 0},
    {192, XKB_KEY_F22, 0},
    {193, XKB_KEY_F23, 0},
    {194, XKB_KEY_F24, 0},
};

// Key codes of the keymap are input codes plus 8; X11 programs on XWayland see at most 255.
constexpr std::uint32_t kLastCode = 255 - 8;

std::string symbolName(xkb_keysym_t symbol) {
    char name[64];
    if (xkb_keysym_get_name(symbol, name, sizeof name) <= 0)
        std::snprintf(name, sizeof name, "0x%08x", symbol);
    return name;
}

std::string keyName(std::uint32_t code) {
    return "<K" + std::to_string(code + 8) + ">";
}

const BaseKey* baseKeyAt(std::uint32_t code) {
    for (const BaseKey& key : kBaseKeys)
        if (key.code == code) return &key;
    return nullptr;
}

} // namespace

KeyboardMap::KeyboardMap() {
    // The key types come from the system's keyboard data (xkb-data, which xkbcommon comes with); the
    // map sent is written out whole.
    m_context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    if (!m_context) throw os::OsFailure("The keyboard library cannot start (xkbcommon).");
    for (std::uint32_t code = 1; code <= kLastCode; ++code)
        if (!baseKeyAt(code)) m_spares.push_back({code, XKB_KEY_NoSymbol, 0});
    rebuild();
}

KeyboardMap::~KeyboardMap() {
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

std::optional<KeyboardMap::Stroke> KeyboardMap::strokeFor(xkb_keysym_t symbol, bool plainOnly) const {
    if (symbol == XKB_KEY_NoSymbol) return std::nullopt;
    for (const BaseKey& key : kBaseKeys) {
        if (key.plain == symbol) return Stroke{key.code, false};
        if (!plainOnly && key.shifted == symbol) return Stroke{key.code, true};
    }
    for (const Spare& spare : m_spares)
        if (spare.symbol == symbol) return Stroke{spare.key, false};
    return std::nullopt;
}

bool KeyboardMap::hasKey(std::uint32_t inputCode) const {
    return baseKeyAt(inputCode) != nullptr;
}

bool KeyboardMap::add(const std::vector<xkb_keysym_t>& symbols, const std::set<xkb_keysym_t>& keep) {
    if (symbols.empty()) return true;
    // Free keys first, then the least recently used symbols that may go.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < m_spares.size(); ++i)
        if (!keep.count(m_spares[i].symbol) || m_spares[i].symbol == XKB_KEY_NoSymbol) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const bool freeA = m_spares[a].symbol == XKB_KEY_NoSymbol,
                   freeB = m_spares[b].symbol == XKB_KEY_NoSymbol;
        if (freeA != freeB) return freeA;
        return m_spares[a].lastUse < m_spares[b].lastUse;
    });
    if (order.size() < symbols.size()) return false;
    ++m_clock;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        m_spares[order[i]].symbol = symbols[i];
        m_spares[order[i]].lastUse = m_clock;
    }
    rebuild();
    return true;
}

void KeyboardMap::touch(const std::set<xkb_keysym_t>& symbols) {
    ++m_clock;
    for (Spare& spare : m_spares)
        if (symbols.count(spare.symbol)) spare.lastUse = m_clock;
}

void KeyboardMap::rebuild() {
    // The compiled map is sent written out whole, so that the compositor and XWayland read the same
    // map whatever keyboard data they have. The modifiers are the real ones (Shift, Control, Mod1 for Alt,
    // Mod4 for Super); the keys that set them carry their actions themselves.
    std::string t;
    t += "xkb_keymap {\n";
    t += "xkb_keycodes \"plinkerpad\" {\n    minimum = 8;\n    maximum = 255;\n";
    for (std::uint32_t code = 1; code <= kLastCode; ++code)
        t += "    " + keyName(code) + " = " + std::to_string(code + 8) + ";\n";
    t += "};\n";
    // The standard key types: X servers (XWayland) check them against their own idea of the four
    // canonical ones and refuse a map whose types differ.
    t += "xkb_types \"plinkerpad\" { include \"complete\" };\n";
    // X servers (XWayland) take no keymap without a compatibility map.
    t += "xkb_compatibility \"plinkerpad\" {\n"
         "    interpret Any + Any { action = NoAction(); };\n"
         "    indicator \"Caps Lock\" { modifiers = Lock; };\n"
         "    indicator \"Num Lock\" { modifiers = Mod2; };\n"
         "};\n";
    t += "xkb_symbols \"plinkerpad\" {\n";
    auto modifierAction = [](xkb_keysym_t symbol) -> const char* {
        switch (symbol) {
        case XKB_KEY_Shift_L:
        case XKB_KEY_Shift_R:
            return "SetMods(modifiers=Shift)";
        case XKB_KEY_Control_L:
        case XKB_KEY_Control_R:
            return "SetMods(modifiers=Control)";
        case XKB_KEY_Alt_L:
        case XKB_KEY_Alt_R:
            return "SetMods(modifiers=Mod1)";
        case XKB_KEY_Super_L:
        case XKB_KEY_Super_R:
            return "SetMods(modifiers=Mod4)";
        case XKB_KEY_Caps_Lock:
            return "LockMods(modifiers=Lock)";
        case XKB_KEY_Num_Lock:
            return "LockMods(modifiers=Mod2)";
        default:
            return nullptr;
        }
    };
    for (const BaseKey& key : kBaseKeys) {
        t += "    key " + keyName(key.code) + " { ";
        if (key.shifted == XKB_KEY_NoSymbol) {
            t += "type = \"ONE_LEVEL\", symbols[Group1] = [ " + symbolName(key.plain) + " ]";
        } else {
            const bool letter = xkb_keysym_to_upper(key.plain) == key.shifted && key.plain != key.shifted;
            t += std::string("type = \"") + (letter ? "ALPHABETIC" : "TWO_LEVEL") +
                 "\", symbols[Group1] = [ " + symbolName(key.plain) + ", " + symbolName(key.shifted) + " ]";
        }
        if (const char* action = modifierAction(key.plain))
            t += std::string(", actions[Group1] = [ ") + action + " ]";
        t += " };\n";
    }
    for (const Spare& spare : m_spares)
        if (spare.symbol != XKB_KEY_NoSymbol)
            t += "    key " + keyName(spare.key) + " { type = \"ONE_LEVEL\", symbols[Group1] = [ " +
                 symbolName(spare.symbol) + " ] };\n";
    t += "    modifier_map Shift { " + keyName(42) + ", " + keyName(54) + " };\n";
    t += "    modifier_map Lock { " + keyName(58) + " };\n";
    t += "    modifier_map Control { " + keyName(29) + ", " + keyName(97) + " };\n";
    t += "    modifier_map Mod1 { " + keyName(56) + ", " + keyName(100) + " };\n";
    t += "    modifier_map Mod2 { " + keyName(69) + " };\n";
    t += "    modifier_map Mod4 { " + keyName(125) + ", " + keyName(126) + " };\n";
    t += "};\n};\n";

    xkb_keymap* compiled = xkb_keymap_new_from_string(m_context, t.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                      XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!compiled) throw os::OsFailure("The keymap of the virtual keyboard does not compile.");
    xkb_keymap_unref(m_keymap);
    m_keymap = compiled;
    char* full = xkb_keymap_get_as_string(m_keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    m_text = full ? full : t;
    std::free(full);
}

} // namespace desktop::wayland
