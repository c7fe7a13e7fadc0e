// Typing: key actions become XTest key events with the keycode and level of the current keymap.

#include "virtualkeytable.h"
#include "x11backend.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <thread>

namespace desktop::x11 {

namespace {

std::string codePointName(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// For a target that drops a key pressed again right after its own release (TargetPace), the press
// gets a later server time than the release: the server holds it back this long (XTest's delay).
// With the same time, LibreOffice's X11 interface takes the pair for the key's auto-repeat and drops
// the second letter of "book"; one millisecond was always enough.
constexpr unsigned long kRepressDelayMs = 1;

// How many keys go out under one hold of the server before the focus is looked at again: long enough
// that the round trips (which wait for the server to handle every key before them) cost little,
// short enough that the other programs wait only a few milliseconds.
constexpr std::size_t kKeysPerCheck = 512;

// While characters go out on spare keys, the target is asked for a round trip every so many keys: by
// the time the next keymap change needs the keys typed with the bindings it replaces, the target has
// mostly told that it has handled them, and it still has keys to handle meanwhile instead of waiting.
constexpr std::size_t kKeysPerPing = 24;

/// Presses and releases keys, and releases whatever is still down when it goes, also when typing
/// stops with an exception.
class Presser {
public:
    Presser(Display* display, bool holdRepeats) : m_display(display), m_holdRepeats(holdRepeats) {}
    ~Presser() {
        for (auto it = m_down.rbegin(); it != m_down.rend(); ++it)
            XTestFakeKeyEvent(m_display, *it, False, CurrentTime);
        XFlush(m_display);
    }
    Presser(const Presser&) = delete;
    Presser& operator=(const Presser&) = delete;

    void press(KeyCode key) {
        const bool again = m_holdRepeats && m_lastReleased == key;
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
    bool m_holdRepeats;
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
    for (std::size_t index = 0; index < actions.size(); ++index) {
        const keys::KeyAction& action = actions[index];
        Step step;
        step.action = index;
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
                         const Keymap& keymap, FocusGuard& guard, bool pinging) {
    const ExplicitKeys explicitKeys(keymap);
    Presser presser(m_connection.display(), m_pace->dropsQuickRepeats());
    std::vector<KeyCode> held;
    std::size_t sinceCheck = kKeysPerCheck;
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
        const bool settle = m_pace->defersCommands() && (m_pace->commandWaits() || step.textInput);
        if (settle || (step.textInput && m_pace->holdsTextBack())) {
            // The server goes free while the target catches up; where the focus went meanwhile is
            // looked at before the next key.
            guard.release();
            keepPace(settle);
            sinceCheck = kKeysPerCheck;
        }
        if (sinceCheck >= kKeysPerCheck) {
            guard.check(step.action);
            sinceCheck = 0;
        }
        for (KeyCode key : wanted)
            if (std::find(held.begin(), held.end(), key) == held.end()) {
                presser.press(key);
                held.push_back(key);
            }
        presser.press(step.key);
        presser.release(step.key);
        ++sinceCheck;
        m_pace->typed(startsCommand(step.held, step.character));
        if (pinging && (i - from) % kKeysPerPing == kKeysPerPing - 1) m_pace->ping();
    }
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        presser.release(*it);
}

bool X11Backend::keepPace(bool settle) {
    using Clock = TargetPace::Clock;
    if (!m_pace->answersRoundTrips()) return false;
    m_pace->ping();
    if (!waitFor([&](Clock::time_point) { return m_pace->answered(); },
                 Clock::now() + TargetPace::kAnswerWait)) {
        os::logDebug("x11", "the window typed into did not answer a round trip: it is not waited for");
        m_pace->gaveUp();
        return false;
    }
    m_spares->confirm(m_pace->client(), m_pace->keysHandled());
    if (settle)
        waitFor([&](Clock::time_point now) { return m_pace->settled(now); },
                Clock::now() + TargetPace::kSettleWait);
    return true;
}

std::map<SpareSymbol, std::uint64_t> X11Backend::boundSymbols(const std::vector<Step>& steps,
                                                              std::size_t from, std::size_t to,
                                                              std::uint64_t firstKey) const {
    std::map<SpareSymbol, std::uint64_t> used;
    for (std::size_t i = from; i < to; ++i) {
        if (!m_spares->owns(steps[i].key)) continue;
        auto bound = m_spares->boundSymbol(steps[i].keysym);
        if (!bound) bound = m_spares->boundSymbol(steps[i].alternate);
        if (bound) used[*bound] = firstKey + (i - from);
    }
    return used;
}

void X11Backend::awaitEvictable(const Keymap& keymap, const std::vector<SpareSymbol>& symbols,
                                const std::set<SpareSymbol>& inUse) {
    using Clock = TargetPace::Clock;
    const Window target = m_pace->client();
    SpareKeys::Eviction eviction = m_spares->eviction(keymap, symbols, inUse, target);
    if (!eviction.unconfirmed) return;
    // The target handles its events in order: once it has answered a round trip sent after the
    // keys, it has translated them with the bindings they were typed with. Only the keys typed with
    // the bindings that go are waited for.
    if (eviction.sequence && m_pace->answersRoundTrips()) {
        const std::uint64_t needed = eviction.sequence;
        if (!m_pace->willTell(needed)) m_pace->ping();
        const bool told = waitFor(
            [&](Clock::time_point) {
                // An exposure may have been on its way for earlier keys only: the next one after it.
                if (!m_pace->willTell(needed)) m_pace->ping();
                return m_pace->handled(needed);
            },
            Clock::now() + TargetPace::kAnswerWait);
        if (!told) {
            os::logDebug("x11", "the window typed into did not answer a round trip: it is not waited for");
            m_pace->gaveUp();
        } else {
            m_spares->confirm(target, m_pace->keysHandled());
            if (m_pace->defersCommands())
                waitFor([&](Clock::time_point now) { return m_pace->settled(now); },
                        Clock::now() + TargetPace::kSettleWait);
        }
        eviction = m_spares->eviction(keymap, symbols, inUse, target);
        if (!eviction.unconfirmed) return;
    }
    // Typed into another window before, or into one that does not answer: a while after their use.
    if (eviction.settledAt > SpareKeys::Clock::now()) {
        os::logDebug("x11", "spare keys are rebound after a pause: their keys are not confirmed as handled");
        std::this_thread::sleep_until(eviction.settledAt);
    }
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

Window X11Backend::topLevelOf(Window window) {
    Display* d = m_connection.display();
    if (window == None || window == PointerRoot) return window;
    Connection::ErrorTrap trap(m_connection);
    for (int depth = 0; depth < 64; ++depth) {
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, window, &rootReturn, &parent, &children, &n)) return None;
        if (children) XFree(children);
        if (window == rootReturn) return window;
        if (parent == rootReturn || parent == 0) break;
        window = parent;
    }
    return window;
}

bool X11Backend::isOwnWindow(Window window) {
    if (window == None || window == PointerRoot || window == m_connection.root()) return false;
    const auto pid = readCardinals(window, m_connection.atom("_NET_WM_PID"), XA_CARDINAL);
    if (pid.empty() || pid.front() != static_cast<unsigned long>(getpid())) return false;
    // The same process number on another machine is another program.
    XTextProperty machine{};
    bool here = true;
    {
        Connection::ErrorTrap trap(m_connection);
        if (XGetWMClientMachine(m_connection.display(), window, &machine) && machine.value) {
            char host[256] = {};
            gethostname(host, sizeof host - 1);
            here = std::string_view(reinterpret_cast<const char*>(machine.value), machine.nitems) == host;
            XFree(machine.value);
        }
    }
    return here;
}

Window X11Backend::typingTarget(std::size_t total, Window& client) {
    Display* d = m_connection.display();
    const auto foreground = static_cast<Window>(foregroundWindow());
    Window focus = None;
    int revert = 0;
    {
        Connection::ErrorTrap trap(m_connection);
        XGetInputFocus(d, &focus, &revert);
    }
    client = foreground;
    if (focus == None || focus == PointerRoot) return focus;
    const Window topLevel = topLevelOf(focus);
    const bool inForeground =
        foreground != 0 && (focusWithin(foreground) || topLevelOf(foreground) == topLevel);
    if (foreground != 0 && !inForeground) {
        // The focus moved after the caller looked at the window in front: the keys would go elsewhere.
        os::logDebug("x11", "typing: the focus is not in the window in front");
        throw os::TypingInterrupted(os::TypingInterrupted::Reason::FocusMoved, 0, total);
    }
    if (!foreground) client = clientOf(topLevel);
    if (isOwnWindow(client ? client : topLevel)) {
        os::logDebug("x11", "typing: the window with the focus is one of the program's own");
        throw os::TypingInterrupted(os::TypingInterrupted::Reason::OwnWindow, 0, total);
    }
    return topLevel;
}

X11Backend::FocusGuard::FocusGuard(X11Backend& backend, Window topLevel, std::size_t total)
    : m_backend(backend), m_topLevel(topLevel), m_lastFocus(topLevel), m_total(total) {}

X11Backend::FocusGuard::~FocusGuard() {
    release();
}

void X11Backend::FocusGuard::release() {
    if (!m_held) return;
    XUngrabServer(m_backend.m_connection.display());
    XFlush(m_backend.m_connection.display());
    m_held = false;
}

void X11Backend::FocusGuard::check(std::size_t typed) {
    Display* d = m_backend.m_connection.display();
    if (m_held) {
        // A round trip with the server free: requests that other programs made meanwhile (the window
        // manager moving the focus) are handled before the server is taken again.
        XUngrabServer(d);
        XSync(d, False);
        m_held = false;
    }
    XGrabServer(d);
    m_held = true;
    Window focus = None;
    int revert = 0;
    {
        Connection::ErrorTrap trap(m_backend.m_connection);
        XGetInputFocus(d, &focus, &revert);
    }
    if (focus == m_lastFocus) return;
    if (focus != None && focus != PointerRoot && m_backend.topLevelOf(focus) == m_topLevel) {
        m_lastFocus = focus;
        return;
    }
    release();
    os::logDebug("x11", "typing stopped: the focus left the window typed into");
    throw os::TypingInterrupted(os::TypingInterrupted::Reason::FocusMoved, typed, m_total);
}

void X11Backend::type(const std::vector<keys::KeyAction>& actions, bool wait) {
    const OwnInput own(*this);
    requireXTest();
    Display* d = m_connection.display();
    if (m_xkbEventBase < 0) throw os::OsFailure("The X server has no XKB extension; keys cannot be typed.");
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

    Window client = 0;
    const Window topLevel = typingTarget(actions.size(), client);
    m_pace->follow(client);
    FocusGuard guard(*this, topLevel, actions.size());

    // Each key typed has its number (TargetPace::keysSent after it): the bindings remember the last
    // one typed with them, which a round trip must cover before they are replaced.
    bool onSpares = false;
    auto typeStretch = [&](std::size_t from, std::size_t to) {
        const std::uint64_t firstKey = m_pace->keysSent() + 1;
        try {
            execute(steps, from, to, *keymap, guard, onSpares && m_pace->answersRoundTrips());
        } catch (const os::TypingInterrupted&) {
            // What went out before the stop counts as typed with.
            const std::size_t sent = static_cast<std::size_t>(m_pace->keysSent() + 1 - firstKey);
            m_spares->markUsed(boundSymbols(steps, from, from + sent, firstKey), m_pace->client());
            throw;
        }
        m_spares->markUsed(boundSymbols(steps, from, to, firstKey), m_pace->client());
    };

    bool missing = false;
    for (Step& step : steps)
        missing = !resolve(step, *keymap) || missing;
    if (!missing) {
        typeStretch(0, steps.size());
    } else {
        if (!m_spares->any(*keymap))
            throw os::OsFailure(
                "No spare key is free to type a character that is on no key of the keyboard.");
        // Symbols on no key are bound to spare keys, all those of a stretch in one keymap change;
        // a stretch ends where the spare keys run out.
        onSpares = true;
        std::size_t pos = 0;
        // The stretch from `from` on, as far as its symbols fit beside the bindings it uses: its end,
        // the symbols to bind and the bindings it uses.
        auto stretch = [&](std::size_t from, std::vector<SpareSymbol>& symbols) {
            std::set<SpareSymbol> inUse;
            std::size_t end = from;
            for (; end < steps.size(); ++end) {
                Step& step = steps[end];
                if (resolve(step, *keymap)) {
                    if (!m_spares->owns(step.key)) continue;
                    auto bound = m_spares->boundSymbol(step.keysym);
                    if (!bound) bound = m_spares->boundSymbol(step.alternate);
                    if (!bound || inUse.count(*bound)) continue;
                    auto more = inUse;
                    more.insert(*bound);
                    if (!symbols.empty() && !m_spares->fits(*keymap, symbols, more)) break;
                    inUse = std::move(more);
                } else {
                    const SpareSymbol symbol = spareSymbolFor(step.keysym);
                    if (std::find(symbols.begin(), symbols.end(), symbol) != symbols.end()) continue;
                    auto more = symbols;
                    more.push_back(symbol);
                    if (!m_spares->fits(*keymap, more, inUse)) break;
                    symbols = std::move(more);
                }
            }
            return std::pair{end, inUse};
        };
        while (pos < steps.size()) {
            std::vector<SpareSymbol> symbols;
            const auto [end, inUse] = stretch(pos, symbols);
            if (end == pos)
                throw os::OsFailure("No spare key is free to type a character that is on no key.");
            if (!symbols.empty()) {
                guard.release();
                awaitEvictable(*keymap, symbols, inUse);
                keymap = m_spares->bind(symbols, inUse);
                for (std::size_t i = pos; i < end; ++i)
                    if (!resolve(steps[i], *keymap))
                        throw os::OsFailure("A character cannot be typed: its spare key did not take it.");
            }
            typeStretch(pos, end);
            pos = end;
        }
    }
    guard.release();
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
            const std::vector<SpareSymbol> symbols{spareSymbolFor(entry->keysyms[0])};
            awaitEvictable(*keymap, symbols, {});
            keymap = m_spares->bind(symbols, {});
        }
        if (auto keys = keymap->keysWith(entry->keysyms[0], 2); !keys.empty()) key = keys.front();
    }
    if (!key)
        throw os::OsFailure("The key code " + std::to_string(virtualKey) + " names no key on this keyboard.");
    key = postedKey(virtualKey, key, down, keymap);
    // Held by the program itself: not the user's, whether raw input is listened to now or not.
    m_ownKeys.set(key, down);
    XTestFakeKeyEvent(d, key, down ? True : False, CurrentTime);
    XFlush(d);
    notePosted(virtualKey, key, down);
    // Into whatever window is in front, unconfirmed: the binding stays until it has settled by time.
    if (const auto bound = m_spares->boundSymbol(keymap->keysymAt(key, 0)))
        m_spares->markUsed({{*bound, 0}}, 0);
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
