// Typing: key actions become key events of the virtual keyboard, on a keymap that holds every symbol
// the text needs. The keyboard's modifier state is kept here (the compositor takes it as the client
// sends it) with xkbcommon's state on the same keymap.

#include "desktop/x11/virtualkeytable.h"
#include "waylandbackend.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>

namespace desktop::wayland {

namespace {

constexpr const char* kArea = "wayland";

std::string codePointName(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// Requests buffered before they are written out: well below what the connection's buffer holds.
constexpr int kFlushEvery = 48;

} // namespace

std::uint32_t WaylandBackend::now() const {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start).count());
}

void WaylandBackend::uploadKeymap() {
    const std::string& text = m_map.text();
    const int fd = ::memfd_create("plinkerpad-keymap", MFD_CLOEXEC);
    if (fd < 0) throw os::OsFailure("No memory file for the keymap of the virtual keyboard.");
    const std::size_t size = text.size() + 1; // with its terminating zero, as the compositor reads it
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, text.c_str() + written, size - written);
        if (n <= 0) {
            ::close(fd);
            throw os::OsFailure("The keymap of the virtual keyboard cannot be written.");
        }
        written += static_cast<std::size_t>(n);
    }
    zwp_virtual_keyboard_v1_keymap(m_keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   static_cast<std::uint32_t>(size));
    ::close(fd);
    // The keys held by postKey stay down on the new keymap (the base keys keep their codes).
    xkb_state* state = xkb_state_new(m_map.keymap());
    if (!state) throw os::OsFailure("The keyboard library cannot follow the virtual keyboard's state.");
    for (std::uint32_t key : m_postedDown)
        xkb_state_update_key(state, key + 8, XKB_KEY_DOWN);
    if (m_state) xkb_state_unref(m_state);
    m_state = state;
    // The compositor starts the new keymap from its own state: this one is sent again.
    m_modifiersSent = false;
    sendModifiers();
    // Keys sent before the compositor has read the keymap would be read with the old one.
    flush();
    roundTrip();
}

void WaylandBackend::sendKey(std::uint32_t key, bool down) {
    zwp_virtual_keyboard_v1_key(m_keyboard, now(), key,
                                down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    const auto changed = xkb_state_update_key(m_state, key + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    if (changed != 0) sendModifiers();
    if (++m_unflushed >= kFlushEvery) flush();
}

void WaylandBackend::sendModifiers() {
    const std::uint32_t now[4] = {
        xkb_state_serialize_mods(m_state, XKB_STATE_MODS_DEPRESSED),
        xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LATCHED),
        xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LOCKED),
        xkb_state_serialize_layout(m_state, XKB_STATE_LAYOUT_EFFECTIVE),
    };
    if (m_modifiersSent && std::equal(std::begin(now), std::end(now), std::begin(m_sentModifiers))) return;
    m_modifiersSent = true;
    zwp_virtual_keyboard_v1_modifiers(m_keyboard, now[0], now[1], now[2], now[3]);
    std::copy(std::begin(now), std::end(now), std::begin(m_sentModifiers));
    ++m_unflushed;
}

std::vector<WaylandBackend::Step> WaylandBackend::plan(const std::vector<keys::KeyAction>& actions) const {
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
                step.symbol = XKB_KEY_Return;
                break;
            case U'\t':
                step.symbol = XKB_KEY_Tab;
                break;
            case U'\b':
                step.symbol = XKB_KEY_BackSpace;
                break;
            case 0x1B:
                step.symbol = XKB_KEY_Escape;
                break;
            case 0x7F:
                step.symbol = XKB_KEY_Delete;
                break;
            default:
                if (c >= 1 && c <= 26) {
                    // Control characters are Ctrl with a letter, as a keyboard types them.
                    step.symbol = XKB_KEY_a + (c - 1);
                    step.held |= keys::ControlModifier;
                } else if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
                    throw os::OsFailure("The character " + codePointName(c) + " cannot be typed.");
                } else {
                    step.symbol = xkb_utf32_to_keysym(static_cast<std::uint32_t>(c));
                    if (step.symbol == XKB_KEY_NoSymbol)
                        throw os::OsFailure("The character " + codePointName(c) + " cannot be typed.");
                }
            }
        } else {
            afterReturn = false;
            const int vk = action.virtualKey;
            const x11::VirtualKeyEntry* entry = vk >= 1 && vk <= 254 ? x11::findVirtualKey(vk) : nullptr;
            if (!entry)
                throw os::OsFailure("The virtual-key code " + std::to_string(vk) +
                                    " names no key that can be typed.");
            step.symbol = entry->keysyms[0];
            step.plainOnly = true;
        }
        steps.push_back(step);
    }
    return steps;
}

std::vector<std::uint32_t> WaylandBackend::modifierKeys(const Step& step) const {
    std::vector<std::uint32_t> keys;
    if ((step.held & keys::ShiftModifier) || step.shift) keys.push_back(kKeyLeftShift);
    if (step.held & keys::ControlModifier) keys.push_back(kKeyLeftControl);
    if (step.held & keys::AltModifier) keys.push_back(kKeyLeftAlt);
    return keys;
}

void WaylandBackend::execute(const std::vector<Step>& steps, std::size_t from, std::size_t to) {
    // Whatever is down when typing stops (also by an exception) goes up.
    struct Held {
        WaylandBackend& backend;
        std::vector<std::uint32_t> keys;
        ~Held() {
            try {
                for (auto it = keys.rbegin(); it != keys.rend(); ++it)
                    backend.sendKey(*it, false);
            } catch (const os::OsFailure&) {
                // The connection is gone: so are the keys.
            }
        }
    } held{*this, {}};
    for (std::size_t i = from; i < to; ++i) {
        const Step& step = steps[i];
        const std::vector<std::uint32_t> wanted = modifierKeys(step);
        for (auto it = held.keys.begin(); it != held.keys.end();) {
            if (std::find(wanted.begin(), wanted.end(), *it) == wanted.end()) {
                sendKey(*it, false);
                it = held.keys.erase(it);
            } else {
                ++it;
            }
        }
        for (std::uint32_t key : wanted)
            if (std::find(held.keys.begin(), held.keys.end(), key) == held.keys.end()) {
                sendKey(key, true);
                held.keys.push_back(key);
            }
        sendKey(step.key, true);
        sendKey(step.key, false);
    }
    for (auto it = held.keys.rbegin(); it != held.keys.rend(); ++it)
        sendKey(*it, false);
    held.keys.clear();
}

void WaylandBackend::typeSteps(std::vector<Step>& steps) {
    auto resolve = [&](Step& step) {
        const auto stroke = m_map.strokeFor(step.symbol, step.plainOnly);
        if (!stroke) return false;
        step.key = stroke->key;
        step.shift = stroke->shift;
        return true;
    };
    auto spares = [&](std::size_t from, std::size_t to) {
        std::set<xkb_keysym_t> used;
        for (std::size_t i = from; i < to; ++i)
            if (!m_map.hasKey(steps[i].key)) used.insert(steps[i].symbol);
        return used;
    };
    std::size_t pos = 0;
    while (pos < steps.size()) {
        // A stretch: as many steps as their symbols fit on the keymap at once.
        std::vector<xkb_keysym_t> missing;
        std::set<xkb_keysym_t> inStretch;
        std::size_t end = pos;
        for (; end < steps.size(); ++end) {
            Step& step = steps[end];
            if (resolve(step)) {
                if (!m_map.hasKey(step.key)) inStretch.insert(step.symbol);
            } else if (std::find(missing.begin(), missing.end(), step.symbol) == missing.end()) {
                if (static_cast<int>(inStretch.size() + missing.size()) + 1 > m_map.capacity()) break;
                missing.push_back(step.symbol);
            }
            if (static_cast<int>(inStretch.size() + missing.size()) > m_map.capacity()) break;
        }
        if (end == pos) throw os::OsFailure("A character cannot be typed: the keymap has no room for it.");
        if (!missing.empty()) {
            if (!m_map.add(missing, inStretch))
                throw os::OsFailure("A character cannot be typed: the keymap has no room for it.");
            os::logDebug(kArea, "keymap: " + std::to_string(missing.size()) + " symbols put on spare keys");
            uploadKeymap();
            for (std::size_t i = pos; i < end; ++i)
                if (!resolve(steps[i]))
                    throw os::OsFailure("A character cannot be typed: its key is missing.");
        }
        execute(steps, pos, end);
        m_map.touch(spares(pos, end));
        pos = end;
    }
}

void WaylandBackend::type(const std::vector<keys::KeyAction>& actions, bool wait) {
    std::vector<Step> steps = plan(actions);
    processEvents();
    typeSteps(steps);
    flush();
    if (wait) roundTrip();
}

void WaylandBackend::postKey(int virtualKey, int scanCode, bool extended, bool down) {
    if (virtualKey < 0 || virtualKey > 255)
        throw os::OsFailure("The key code " + std::to_string(virtualKey) + " is outside 0..255.");
    if (scanCode < 0 || scanCode > 255)
        throw os::OsFailure("The scan code " + std::to_string(scanCode) + " is outside 0..255.");
    std::uint32_t key = 0;
    bool found = false;
    if (const x11::VirtualKeyEntry* entry = virtualKey ? x11::findVirtualKey(virtualKey) : nullptr) {
        auto stroke = m_map.strokeFor(entry->keysyms[0], true);
        if (!stroke) {
            // A key the US keys lack: its symbol on a spare key.
            if (!m_map.add({entry->keysyms[0]}, {}))
                throw os::OsFailure("The keymap has no room for the key.");
            uploadKeymap();
            stroke = m_map.strokeFor(entry->keysyms[0], true);
        }
        if (stroke) {
            key = stroke->key;
            found = true;
        }
    }
    if (!found && scanCode) {
        const int code = x11::evdevCodeForScanCode(scanCode, extended);
        if (code > 0 && m_map.hasKey(static_cast<std::uint32_t>(code))) {
            key = static_cast<std::uint32_t>(code);
            found = true;
        }
    }
    if (!found)
        throw os::OsFailure("The key code " + std::to_string(virtualKey) + " names no key on this keyboard.");
    processEvents();
    sendKey(key, down);
    if (down && std::find(m_postedDown.begin(), m_postedDown.end(), key) == m_postedDown.end())
        m_postedDown.push_back(key);
    if (!down) std::erase(m_postedDown, key);
    flush();
}

} // namespace desktop::wayland
