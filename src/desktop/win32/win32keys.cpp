// Typing and key state: key actions become SendInput events on the keys of the foreground window's
// keyboard layout, or Unicode character events where the layout has no key for a character.

#include "win32backend.h"

#include "desktop/keys/virtualkeys.h"
#include "win32api.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace desktop::win32 {

namespace {

// The "don't change the keyboard state" flag of ToUnicodeEx: asking about a dead key leaves no
// pending accent behind.
constexpr UINT kKeepKeyboardState = 4;

bool isMouseButton(int virtualKey) {
    return virtualKey == keys::VK_LBUTTON || virtualKey == keys::VK_RBUTTON ||
           virtualKey == keys::VK_MBUTTON || virtualKey == 5 || virtualKey == 6; // the two extra buttons
}

HKL foregroundLayout() {
    HWND foreground = GetForegroundWindow();
    return GetKeyboardLayout(foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0);
}

WORD scanCodeOf(int virtualKey, HKL layout) {
    const UINT scan = MapVirtualKeyExW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC, layout) & 0xFF;
    return static_cast<WORD>(scan ? scan : static_cast<UINT>(keys::pcScanCode(virtualKey)));
}

/// What ToUnicodeEx says the key types with these modifiers held (and Caps Lock as given); empty
/// for a dead key or a key that types nothing.
std::wstring charactersOf(int virtualKey, unsigned modifiers, bool capsLock, HKL layout) {
    BYTE state[256] = {};
    if (modifiers & keys::ShiftModifier) state[keys::VK_SHIFT] = 0x80;
    if (modifiers & keys::ControlModifier) state[keys::VK_CONTROL] = 0x80;
    if (modifiers & keys::AltModifier) state[keys::VK_MENU] = 0x80;
    if (capsLock) state[keys::VK_CAPITAL] = 0x01;
    const UINT vk = static_cast<UINT>(virtualKey);
    const UINT scan = MapVirtualKeyExW(vk, MAPVK_VK_TO_VSC, layout);
    wchar_t out[8] = {};
    const int n = ToUnicodeEx(vk, scan, state, out, 8, kKeepKeyboardState, layout);
    if (n < 0) {
        // A dead key. Where the flag above is not known, the second call takes the pending
        // accent back out of the keyboard state.
        ToUnicodeEx(vk, scan, state, out, 8, kKeepKeyboardState, layout);
        return {};
    }
    return std::wstring(out, static_cast<std::size_t>(std::max(n, 0)));
}

/// One key or character event pair of a typing call, with the modifiers held around it.
struct Stroke {
    bool unicode = false;
    WORD virtualKey = 0; // a key
    WORD scanCode = 0;
    bool extended = false;
    wchar_t units[2] = {}; // a Unicode character: one UTF-16 unit or a surrogate pair
    int unitCount = 0;
    unsigned modifiers = keys::NoModifier;
};

/// The keys of the foreground window's layout that type characters, asked once per character and
/// call.
class LayoutKeys {
public:
    struct Key {
        int virtualKey = 0;
        unsigned modifiers = keys::NoModifier; // the level's Shift, Control and Alt
    };

    LayoutKeys() : m_layout(foregroundLayout()), m_capsLock((GetKeyState(keys::VK_CAPITAL) & 1) != 0) {}

    HKL layout() const { return m_layout; }

    /// The key and level that type `c` with Caps Lock off; none when the layout has no such key.
    std::optional<Key> keyFor(char32_t c) {
        if (auto it = m_keys.find(c); it != m_keys.end()) return it->second;
        return m_keys[c] = lookUp(c);
    }

    /// The modifiers to hold so that the key types with Caps Lock on what it types with `modifiers`
    /// when Caps Lock is off: the other Shift state for the keys that Caps Lock changes.
    unsigned againstCapsLock(int virtualKey, unsigned modifiers) {
        if (!m_capsLock) return modifiers;
        const unsigned key = (static_cast<unsigned>(virtualKey) << 8) | modifiers;
        if (auto it = m_capsLockFlips.find(key); it != m_capsLockFlips.end())
            return it->second ? modifiers ^ keys::ShiftModifier : modifiers;
        const bool flip = charactersOf(virtualKey, modifiers, true, m_layout) !=
                          charactersOf(virtualKey, modifiers, false, m_layout);
        m_capsLockFlips[key] = flip;
        return flip ? modifiers ^ keys::ShiftModifier : modifiers;
    }

private:
    std::optional<Key> lookUp(char32_t c) const {
        if (c > 0xFFFF) return std::nullopt;
        const SHORT found = VkKeyScanExW(static_cast<wchar_t>(c), m_layout);
        if (found == -1) return std::nullopt;
        const int virtualKey = found & 0xFF;
        const unsigned level = (static_cast<unsigned>(found) >> 8) & 0xFF;
        // Levels that need more than Shift, Control and Alt (the Kana and OEM shift states).
        if (level & ~7u) return std::nullopt;
        // A dead key types nothing by itself: the character goes as a Unicode event.
        if (charactersOf(virtualKey, level, false, m_layout) != std::wstring(1, static_cast<wchar_t>(c)))
            return std::nullopt;
        return Key{virtualKey, level};
    }

    HKL m_layout;
    bool m_capsLock;
    std::unordered_map<char32_t, std::optional<Key>> m_keys;
    std::unordered_map<unsigned, bool> m_capsLockFlips;
};

std::vector<Stroke> plan(const std::vector<keys::KeyAction>& actions, LayoutKeys& layoutKeys) {
    std::vector<Stroke> strokes;
    strokes.reserve(actions.size());
    bool afterReturn = false;
    auto key = [&](int virtualKey, unsigned modifiers) {
        Stroke stroke;
        stroke.virtualKey = static_cast<WORD>(virtualKey);
        stroke.scanCode = scanCodeOf(virtualKey, layoutKeys.layout());
        stroke.extended = keys::isExtendedKey(virtualKey);
        stroke.modifiers = modifiers;
        return stroke;
    };
    for (const keys::KeyAction& action : actions) {
        if (action.kind == keys::KeyAction::Kind::VirtualKey) {
            afterReturn = false;
            const int vk = action.virtualKey;
            if (vk < 1 || vk > 254 || isMouseButton(vk))
                throw os::OsFailure("The virtual-key code " + std::to_string(vk) +
                                    " names no key that can be typed.");
            strokes.push_back(key(vk, action.modifiers));
            continue;
        }
        const char32_t c = action.character;
        // CR LF is one line break; either alone is one too.
        if (c == U'\n' && afterReturn && action.modifiers == keys::NoModifier) {
            afterReturn = false;
            continue;
        }
        afterReturn = c == U'\r' && action.modifiers == keys::NoModifier;
        if (c == U'\r' || c == U'\n') {
            strokes.push_back(key(keys::VK_RETURN, action.modifiers));
            continue;
        }
        if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            throw os::OsFailure("The character " + os::codePointName(c) + " cannot be typed.");
        if (auto found = layoutKeys.keyFor(c)) {
            // Caps Lock changes no typed character: the notation's Shift and the level's are
            // those of a keyboard with Caps Lock off.
            const unsigned modifiers =
                layoutKeys.againstCapsLock(found->virtualKey, found->modifiers | action.modifiers);
            strokes.push_back(key(found->virtualKey, modifiers));
            continue;
        }
        // A control character on no key would arrive as that code, not as what a keyboard types.
        if (c < 0x20 || c == 0x7F)
            throw os::OsFailure("The character " + os::codePointName(c) + " cannot be typed.");
        Stroke stroke;
        stroke.unicode = true;
        stroke.modifiers = action.modifiers;
        if (c > 0xFFFF) {
            const char32_t v = c - 0x10000;
            stroke.units[0] = static_cast<wchar_t>(0xD800 + (v >> 10));
            stroke.units[1] = static_cast<wchar_t>(0xDC00 + (v & 0x3FF));
            stroke.unitCount = 2;
        } else {
            stroke.units[0] = static_cast<wchar_t>(c);
            stroke.unitCount = 1;
        }
        strokes.push_back(stroke);
    }
    return strokes;
}

INPUT keyInput(WORD virtualKey, WORD scanCode, bool extended, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scanCode;
    input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0u) | (up ? KEYEVENTF_KEYUP : 0u) |
                       (virtualKey == 0 ? KEYEVENTF_SCANCODE : 0u);
    return input;
}

INPUT unicodeInput(wchar_t unit, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = static_cast<WORD>(unit);
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0u);
    return input;
}

/// The held-modifier keys of the notation, in the order they are pressed.
struct ModifierKey {
    unsigned modifier;
    int virtualKey;
};
constexpr ModifierKey kModifierKeys[] = {
    {keys::ShiftModifier, keys::VK_SHIFT},
    {keys::ControlModifier, keys::VK_CONTROL},
    {keys::AltModifier, keys::VK_MENU},
};

std::vector<INPUT> events(const std::vector<Stroke>& strokes, HKL layout) {
    std::vector<INPUT> inputs;
    inputs.reserve(strokes.size() * 2 + 6);
    unsigned held = keys::NoModifier;
    auto hold = [&](unsigned wanted) {
        for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it)
            if ((held & it->modifier) && !(wanted & it->modifier))
                inputs.push_back(keyInput(static_cast<WORD>(it->virtualKey),
                                          scanCodeOf(it->virtualKey, layout), false, true));
        for (const ModifierKey& m : kModifierKeys)
            if (!(held & m.modifier) && (wanted & m.modifier))
                inputs.push_back(keyInput(static_cast<WORD>(m.virtualKey), scanCodeOf(m.virtualKey, layout),
                                          false, false));
        held = wanted;
    };
    for (const Stroke& stroke : strokes) {
        hold(stroke.modifiers);
        if (stroke.unicode) {
            for (int i = 0; i < stroke.unitCount; ++i) {
                inputs.push_back(unicodeInput(stroke.units[i], false));
                inputs.push_back(unicodeInput(stroke.units[i], true));
            }
        } else {
            inputs.push_back(keyInput(stroke.virtualKey, stroke.scanCode, stroke.extended, false));
            inputs.push_back(keyInput(stroke.virtualKey, stroke.scanCode, stroke.extended, true));
        }
    }
    hold(keys::NoModifier);
    return inputs;
}

/// The key-up events for what is still down after the first `sent` of the events.
std::vector<INPUT> releasesAfter(const std::vector<INPUT>& inputs, std::size_t sent) {
    std::vector<INPUT> down;
    for (std::size_t i = 0; i < sent && i < inputs.size(); ++i) {
        const KEYBDINPUT& key = inputs[i].ki;
        const auto same = [&](const INPUT& other) {
            return other.ki.wVk == key.wVk && other.ki.wScan == key.wScan &&
                   (other.ki.dwFlags & KEYEVENTF_UNICODE) == (key.dwFlags & KEYEVENTF_UNICODE);
        };
        std::erase_if(down, same);
        if (!(key.dwFlags & KEYEVENTF_KEYUP)) down.push_back(inputs[i]);
    }
    std::vector<INPUT> releases(down.rbegin(), down.rend());
    for (INPUT& input : releases)
        input.ki.dwFlags |= KEYEVENTF_KEYUP;
    return releases;
}

std::string refusal() {
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED)
        return "Windows refused the keys: the window in front belongs to a program with higher rights.";
    return "Windows did not take the keys (error " + std::to_string(error) + ").";
}

} // namespace

void Win32Backend::type(const std::vector<keys::KeyAction>& actions, bool wait) {
    LayoutKeys layoutKeys;
    std::vector<INPUT> inputs = events(plan(actions, layoutKeys), layoutKeys.layout());
    if (inputs.empty()) return;
    // One call: the events reach the queue together, without the user's own input between them.
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size()) {
        const std::string why = refusal();
        std::vector<INPUT> releases = releasesAfter(inputs, sent);
        if (!releases.empty()) SendInput(static_cast<UINT>(releases.size()), releases.data(), sizeof(INPUT));
        throw os::OsFailure(why);
    }
    if (wait) {
        HWND foreground = GetForegroundWindow();
        if (foreground && GetWindowThreadProcessId(foreground, nullptr) != GetCurrentThreadId()) {
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(foreground, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer);
        }
    }
}

void Win32Backend::postKey(int virtualKey, int scanCode, bool extended, bool down) {
    if (virtualKey < 0 || virtualKey > 255)
        throw os::OsFailure("The key code " + std::to_string(virtualKey) + " is outside 0..255.");
    if (scanCode < 0 || scanCode > 255)
        throw os::OsFailure("The scan code " + std::to_string(scanCode) + " is outside 0..255.");
    if (virtualKey == 0 && scanCode == 0) throw os::OsFailure("A key needs a key code or a scan code.");
    INPUT input = keyInput(static_cast<WORD>(virtualKey), static_cast<WORD>(scanCode), extended, !down);
    if (SendInput(1, &input, sizeof(INPUT)) != 1) throw os::OsFailure(refusal());
}

int Win32Backend::keyToScanCode(int virtualKey) {
    if (virtualKey < 1 || virtualKey > 255 || isMouseButton(virtualKey)) return 0;
    return scanCodeOf(virtualKey, foregroundLayout());
}

int Win32Backend::keyToChar(int virtualKey) {
    if (virtualKey < 1 || virtualKey > 255 || isMouseButton(virtualKey)) return 0;
    const HKL layout = foregroundLayout();
    const std::wstring typed = charactersOf(virtualKey, keys::NoModifier, false, layout);
    if (typed.empty()) {
        // A dead key: its accent; MapVirtualKeyEx marks it with the top bit.
        const UINT dead = MapVirtualKeyExW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_CHAR, layout);
        return (dead & 0x80000000u) ? static_cast<int>(dead & 0xFFFF) : 0;
    }
    const auto first = static_cast<char32_t>(typed[0]);
    if (first >= 0xD800 && first <= 0xDBFF && typed.size() > 1)
        return static_cast<int>(0x10000 + ((first - 0xD800) << 10) +
                                (static_cast<char32_t>(typed[1]) - 0xDC00));
    // Of the control characters only the ones of Backspace, Tab, Enter and Escape count.
    if (first < 0x20 && first != 8 && first != 9 && first != 13 && first != 27) return 0;
    return static_cast<int>(first);
}

bool Win32Backend::isKeyDown(int virtualKey) {
    if (virtualKey < 1 || virtualKey > 255) return false;
    // GetAsyncKeyState names the physical mouse buttons.
    if (GetSystemMetrics(SM_SWAPBUTTON)) {
        if (virtualKey == keys::VK_LBUTTON)
            virtualKey = keys::VK_RBUTTON;
        else if (virtualKey == keys::VK_RBUTTON)
            virtualKey = keys::VK_LBUTTON;
    }
    const auto state = static_cast<unsigned short>(GetAsyncKeyState(virtualKey));
    return (state & 0x8000) != 0 || (state & 1) != 0;
}

} // namespace desktop::win32
