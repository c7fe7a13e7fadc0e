// Typing: key actions become XTest key events with the keycode and level of the current keymap.

#include "virtualkeytable.h"
#include "x11backend.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <poll.h>

#include <algorithm>
#include <cstdio>

namespace desktop::x11 {

namespace {

std::string codePointName(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// A key pressed again right after its own release gets a later server time than the release: the
// server holds the press back this long (XTest's delay). With the same time, LibreOffice's X11
// interface takes the pair for the key's auto-repeat and drops the second letter of "book";
// one millisecond was always enough.
constexpr unsigned long kRepressDelayMs = 1;

/// Presses and releases keys, and releases whatever is still down when it goes, also when typing
/// stops with an exception.
class Presser {
public:
    explicit Presser(Display* display) : m_display(display) {}
    ~Presser() {
        for (auto it = m_down.rbegin(); it != m_down.rend(); ++it)
            XTestFakeKeyEvent(m_display, *it, False, CurrentTime);
        XFlush(m_display);
    }
    Presser(const Presser&) = delete;
    Presser& operator=(const Presser&) = delete;

    void press(KeyCode key) {
        const bool again = m_lastReleased == key;
        XTestFakeKeyEvent(m_display, key, True, again ? kRepressDelayMs : CurrentTime);
        m_lastReleased = 0;
        m_down.push_back(key);
    }
    void release(KeyCode key) {
        XTestFakeKeyEvent(m_display, key, False, CurrentTime);
        m_lastReleased = key;
        if (auto it = std::find(m_down.begin(), m_down.end(), key); it != m_down.end()) m_down.erase(it);
    }

private:
    Display* m_display;
    std::vector<KeyCode> m_down;
    KeyCode m_lastReleased = 0;
};

/// The keys for the modifiers the notation asks for (Shift, Control, Alt); 0 where the keymap has
/// none.
struct ExplicitKeys {
    KeyCode shift = 0, control = 0, alt = 0;
    explicit ExplicitKeys(const Keymap& keymap) {
        auto firstOf = [&](std::initializer_list<KeySym> syms, unsigned mask) -> KeyCode {
            for (KeySym s : syms) {
                auto keys = keymap.keysWith(s, 1);
                if (!keys.empty()) return keys.front();
            }
            return keymap.modifierKey(mask);
        };
        shift = firstOf({XK_Shift_L, XK_Shift_R}, ShiftMask);
        control = firstOf({XK_Control_L, XK_Control_R}, ControlMask);
        alt = firstOf({XK_Alt_L, XK_Meta_L, XK_Alt_R}, Mod1Mask);
    }
};

// A key that may start a command of the target rather than type a character: every key that is no
// character (Return, Tab, the arrows), and characters with Control or Alt.
bool startsCommand(unsigned held, bool character) {
    return !character || (held & (keys::ControlModifier | keys::AltModifier)) != 0;
}

} // namespace

std::vector<X11Backend::Step> X11Backend::plan(const std::vector<keys::KeyAction>& actions,
                                               const Keymap& keymap) {
    std::vector<Step> steps;
    steps.reserve(actions.size());
    bool afterReturn = false;
    for (const keys::KeyAction& action : actions) {
        Step step;
        step.held = action.modifiers;
        if (action.kind == keys::KeyAction::Kind::Character) {
            const char32_t c = action.character;
            // CR LF is one line break.
            if (c == U'\n' && afterReturn && action.modifiers == keys::NoModifier) {
                afterReturn = false;
                continue;
            }
            afterReturn = c == U'\r' && action.modifiers == keys::NoModifier;
            switch (c) {
            case U'\r':
            case U'\n':
                step.keysym = XK_Return;
                break;
            case U'\t':
                step.keysym = XK_Tab;
                break;
            case U'\b':
                step.keysym = XK_BackSpace;
                break;
            case 0x1B:
                step.keysym = XK_Escape;
                break;
            case 0x7F:
                step.keysym = XK_Delete;
                break;
            default:
                if (c >= 1 && c <= 26) {
                    // Control characters are Ctrl with a letter, as a keyboard types them.
                    step.keysym = XK_a + (c - 1);
                    step.held |= keys::ControlModifier;
                    step.character = true;
                } else if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
                    throw os::OsFailure("The character " + codePointName(c) + " cannot be typed.");
                } else {
                    step.keysym = xkb_utf32_to_keysym(static_cast<uint32_t>(c));
                    step.alternate = 0x01000000 | static_cast<KeySym>(c);
                    step.character = true;
                    step.textInput = c > 0xFFFF;
                    if (step.keysym == NoSymbol)
                        throw os::OsFailure("The character " + codePointName(c) + " cannot be typed.");
                }
            }
        } else {
            afterReturn = false;
            const int vk = action.virtualKey;
            const VirtualKeyEntry* entry = vk >= 1 && vk <= 254 ? findVirtualKey(vk) : nullptr;
            if (!entry)
                throw os::OsFailure("The virtual-key code " + std::to_string(vk) +
                                    " names no key that can be typed.");
            step.keysym = entry->keysyms[0];
            const auto keys = keysForVirtualKey(keymap, vk);
            if (!keys.empty()) step.positional = keys.front();
        }
        steps.push_back(step);
    }
    return steps;
}

bool X11Backend::resolve(Step& step, const Keymap& keymap) const {
    step.key = 0;
    step.levelModifiers = 0;
    if (step.positional) {
        step.key = step.positional;
        return true;
    }
    if (step.character) {
        auto stroke = keymap.strokeFor(step.keysym);
        if (!stroke && step.alternate != NoSymbol && step.alternate != step.keysym)
            stroke = keymap.strokeFor(step.alternate);
        if (!stroke) return false;
        step.key = stroke->keycode;
        step.levelModifiers = stroke->modifiers;
        return true;
    }
    const auto keys = keymap.keysWith(step.keysym, 2);
    if (keys.empty()) return false;
    step.key = keys.front();
    return true;
}

void X11Backend::execute(const std::vector<Step>& steps, std::size_t from, std::size_t to,
                         const Keymap& keymap) {
    const ExplicitKeys explicitKeys(keymap);
    Presser presser(m_connection.display());
    std::vector<KeyCode> held;
    for (std::size_t i = from; i < to; ++i) {
        const Step& step = steps[i];
        std::vector<KeyCode> wanted;
        auto want = [&](KeyCode key) {
            if (key && std::find(wanted.begin(), wanted.end(), key) == wanted.end()) wanted.push_back(key);
        };
        if (step.held & keys::ShiftModifier) want(explicitKeys.shift);
        if (step.held & keys::ControlModifier) want(explicitKeys.control);
        if (step.held & keys::AltModifier) want(explicitKeys.alt);
        for (unsigned bit = 1; bit < 0x100; bit <<= 1)
            if (step.levelModifiers & bit) want(keymap.modifierKey(bit));

        for (auto it = held.begin(); it != held.end();) {
            if (std::find(wanted.begin(), wanted.end(), *it) == wanted.end()) {
                presser.release(*it);
                it = held.erase(it);
            } else {
                ++it;
            }
        }
        if (m_pace->defersCommands() && (m_pace->commandWaits() || step.textInput))
            keepPace(true);
        else if (m_pace->answersPings() && step.textInput)
            keepPace(false);
        for (KeyCode key : wanted)
            if (std::find(held.begin(), held.end(), key) == held.end()) {
                presser.press(key);
                held.push_back(key);
            }
        presser.press(step.key);
        presser.release(step.key);
        m_pace->typed(startsCommand(step.held, step.character));
    }
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        presser.release(*it);
}

void X11Backend::keepPace(bool settle) {
    using Clock = TargetPace::Clock;
    m_pace->ping();
    if (!waitFor([&](Clock::time_point) { return m_pace->answered(); },
                 Clock::now() + TargetPace::kAnswerWait)) {
        m_pace->gaveUp();
        return;
    }
    if (settle)
        waitFor([&](Clock::time_point now) { return m_pace->settled(now); },
                Clock::now() + TargetPace::kSettleWait);
}

bool X11Backend::waitFor(const std::function<bool(std::chrono::steady_clock::time_point)>& done,
                         std::chrono::steady_clock::time_point deadline) {
    using Clock = std::chrono::steady_clock;
    Display* d = m_connection.display();
    for (;;) {
        processEvents();
        const auto now = Clock::now();
        if (done(now)) return true;
        if (now >= deadline) return false;
        // The answer and the drawing come as events; a few milliseconds also see the quiet end.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(std::clamp<long long>(left, 1, 5)));
    }
}

void X11Backend::type(const std::vector<keys::KeyAction>& actions, bool wait) {
    const OwnInput own(*this);
    requireXTest();
    Display* d = m_connection.display();
    if (m_xkbEventBase < 0) throw os::OsFailure("The X server has no XKB extension; keys cannot be typed.");
    m_pace->follow(static_cast<Window>(foregroundWindow()));
    auto keymap = std::make_unique<Keymap>(d);
    std::vector<Step> steps = plan(actions, *keymap);

    {
        const ExplicitKeys explicitKeys(*keymap);
        for (const Step& step : steps) {
            if (((step.held & keys::ShiftModifier) && !explicitKeys.shift) ||
                ((step.held & keys::ControlModifier) && !explicitKeys.control) ||
                ((step.held & keys::AltModifier) && !explicitKeys.alt))
                throw os::OsFailure("The keyboard has no key for a modifier the keys ask to hold.");
        }
    }

    auto usedSpares = [&](std::size_t from, std::size_t to) {
        std::set<KeyCode> used;
        for (std::size_t i = from; i < to; ++i)
            if (m_spares->owns(steps[i].key)) used.insert(steps[i].key);
        return used;
    };

    bool missing = false;
    for (Step& step : steps)
        missing = !resolve(step, *keymap) || missing;
    if (!missing) {
        execute(steps, 0, steps.size(), *keymap);
        m_spares->markUsed(usedSpares(0, steps.size()));
    } else {
        if (m_spares->total(*keymap) == 0)
            throw os::OsFailure(
                "No spare key is free to type a character that is on no key of the keyboard.");
        // Symbols on no key are bound to spare keys, all those of a stretch in one keymap change;
        // a stretch ends where the spare keys run out.
        std::size_t pos = 0;
        while (pos < steps.size()) {
            std::vector<SpareSymbol> symbols;
            std::set<KeyCode> inUse;
            std::size_t end = pos;
            for (; end < steps.size(); ++end) {
                Step& step = steps[end];
                if (resolve(step, *keymap)) {
                    if (m_spares->owns(step.key) && !inUse.count(step.key)) {
                        auto more = inUse;
                        more.insert(step.key);
                        if (static_cast<int>(symbols.size()) > m_spares->capacity(*keymap, more)) break;
                        inUse = std::move(more);
                    }
                } else {
                    const SpareSymbol symbol = spareSymbolFor(step.keysym);
                    if (std::find(symbols.begin(), symbols.end(), symbol) == symbols.end()) {
                        if (static_cast<int>(symbols.size()) + 1 > m_spares->capacity(*keymap, inUse)) break;
                        symbols.push_back(symbol);
                    }
                }
            }
            if (end == pos)
                throw os::OsFailure("No spare key is free to type a character that is on no key.");
            if (!symbols.empty()) {
                m_spares->bind(symbols, inUse);
                keymap = std::make_unique<Keymap>(d);
                for (std::size_t i = pos; i < end; ++i)
                    if (!resolve(steps[i], *keymap))
                        throw os::OsFailure("A character cannot be typed: its spare key did not take it.");
            }
            execute(steps, pos, end, *keymap);
            if (end < steps.size()) XSync(d, False);
            m_spares->markUsed(usedSpares(pos, end));
            pos = end;
        }
    }
    // A command typed last runs when the target gets to it: the round trip sent now lets the next
    // call see whether the target has settled meanwhile.
    if (m_pace->defersCommands() && m_pace->commandWaits()) m_pace->ping();
    if (wait)
        XSync(d, False);
    else
        XFlush(d);
}

void X11Backend::postKey(int virtualKey, int scanCode, bool extended, bool down) {
    const OwnInput own(*this);
    if (virtualKey < 0 || virtualKey > 255)
        throw os::OsFailure("The key code " + std::to_string(virtualKey) + " is outside 0..255.");
    if (scanCode < 0 || scanCode > 255)
        throw os::OsFailure("The scan code " + std::to_string(scanCode) + " is outside 0..255.");
    requireXTest();
    Display* d = m_connection.display();
    auto keymap = std::make_unique<Keymap>(d);
    KeyCode key = 0;
    if (auto keys = keysForVirtualKey(*keymap, virtualKey); !keys.empty()) key = keys.front();
    if (!key && scanCode && keymap->evdevKeycodes()) {
        const int code = evdevCodeForScanCode(scanCode, extended);
        if (code >= 0 && code + 8 <= keymap->maxKeycode()) key = static_cast<KeyCode>(code + 8);
    }
    const VirtualKeyEntry* entry = findVirtualKey(virtualKey);
    if (!key && entry && entry->keysyms[0] != 0) {
        // A key this keyboard lacks (F16, Help): its symbol on a spare key.
        const auto found = keymap->keysWith(entry->keysyms[0], 2);
        if (found.empty()) {
            m_spares->bind({spareSymbolFor(entry->keysyms[0])}, {});
            keymap = std::make_unique<Keymap>(d);
        }
        if (auto keys = keymap->keysWith(entry->keysyms[0], 2); !keys.empty()) key = keys.front();
    }
    if (!key)
        throw os::OsFailure("The key code " + std::to_string(virtualKey) + " names no key on this keyboard.");
    key = postedKey(virtualKey, key, down, keymap);
    XTestFakeKeyEvent(d, key, down ? True : False, CurrentTime);
    XFlush(d);
    notePosted(virtualKey, key, down);
    if (m_spares->owns(key)) m_spares->markUsed({key});
}

int X11Backend::keyToScanCode(int virtualKey) {
    const VirtualKeyEntry* entry =
        virtualKey >= 0 && virtualKey <= 255 ? findVirtualKey(virtualKey) : nullptr;
    if (!entry) return 0;
    if (m_xkbEventBase >= 0) {
        processEvents(); // a layout switched a moment ago
        // The place of the key on this layout (VK_Z is where Y is on a German keyboard).
        const Keymap& keymap = currentKeymap();
        const auto& keys = m_keysOfVirtualKey[virtualKey];
        if (!keys.empty() && keymap.evdevKeycodes()) {
            const auto [scan, extended] = scanCodeForEvdevCode(keys.front() - 8);
            if (scan) return scan;
        }
    }
    return entry->scanCode;
}

int X11Backend::keyToChar(int virtualKey) {
    const VirtualKeyEntry* entry =
        virtualKey >= 0 && virtualKey <= 255 ? findVirtualKey(virtualKey) : nullptr;
    if (!entry) return 0;
    KeySym sym = entry->keysyms[0];
    const bool keypad = sym >= XK_KP_Space && sym <= XK_KP_Equal;
    if (!keypad && m_xkbEventBase >= 0) {
        processEvents();
        const Keymap& keymap = currentKeymap();
        const auto& keys = m_keysOfVirtualKey[virtualKey];
        if (!keys.empty()) sym = keymap.keysymAt(keys.front(), 0);
    }
    switch (sym) {
    case XK_BackSpace:
        return 8;
    case XK_Tab:
        return 9;
    case XK_Return:
        return 13;
    case XK_Escape:
        return 27;
    default:
        break;
    }
    if (sym >= 0xFF00 && sym <= 0xFFFF && !(sym >= XK_KP_Space && sym <= XK_KP_Equal)) return 0;
    return static_cast<int>(xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(sym)));
}

} // namespace desktop::x11
