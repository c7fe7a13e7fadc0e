#include "chords.h"

#include "virtualkeys.h"

namespace desktop::keys {

namespace {

constexpr int kVkC = 'C';
constexpr int kVkV = 'V';
constexpr int kVkX = 'X';

// The virtual key an action presses: a letter typed as a character counts as its key.
int keyOf(const KeyAction& action) {
    if (action.kind == KeyAction::Kind::VirtualKey) return action.virtualKey;
    const char32_t c = action.character;
    if (c >= U'a' && c <= U'z') return static_cast<int>(c - U'a') + 'A';
    if (c >= U'A' && c <= U'Z') return static_cast<int>(c);
    return 0;
}

} // namespace

bool isCopyKey(int virtualKey, bool shiftHeld, bool controlHeld) {
    if (controlHeld) return virtualKey == kVkC || virtualKey == kVkX || virtualKey == VK_INSERT;
    return shiftHeld && virtualKey == VK_DELETE;
}

bool isPasteKey(int virtualKey, bool shiftHeld, bool controlHeld) {
    if (controlHeld) return virtualKey == kVkV;
    return shiftHeld && virtualKey == VK_INSERT;
}

// The control characters of Control+C, Control+V and Control+X, which are typed as those chords.
bool isControlCharacter(const KeyAction& action, char32_t letter) {
    return action.kind == KeyAction::Kind::Character && action.character == letter - U'A' + 1;
}

bool isCopyChord(const KeyAction& action) {
    if (action.modifiers & AltModifier) return false;
    if (isControlCharacter(action, U'C') || isControlCharacter(action, U'X')) return true;
    return isCopyKey(keyOf(action), action.modifiers & ShiftModifier, action.modifiers & ControlModifier);
}

bool isPasteChord(const KeyAction& action) {
    if (action.modifiers & AltModifier) return false;
    if (isControlCharacter(action, U'V')) return true;
    return isPasteKey(keyOf(action), action.modifiers & ShiftModifier, action.modifiers & ControlModifier);
}

bool hasCopyChord(const std::vector<KeyAction>& actions) {
    for (const KeyAction& action : actions)
        if (isCopyChord(action)) return true;
    return false;
}

std::optional<std::size_t> nextPasteChord(const std::vector<KeyAction>& actions, std::size_t from) {
    for (std::size_t i = from; i < actions.size(); ++i)
        if (isPasteChord(actions[i])) return i;
    return std::nullopt;
}

} // namespace desktop::keys
