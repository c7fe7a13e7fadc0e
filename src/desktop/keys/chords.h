#pragma once
// The clipboard chords among key actions: the keys with which programs copy, cut and paste. Typed
// keys reach a target at once but are handled later; the desktop looks for these chords to know when
// a target may be about to change the clipboard or to ask this program for the content it owns.

#include "keystring.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace desktop::keys {

/// Control+C, Control+X, Control+Insert (with or without Shift: terminals copy with Control+Shift+C)
/// and Shift+Delete.
bool isCopyChord(const KeyAction& action);

/// Control+V (also with Shift) and Shift+Insert.
bool isPasteChord(const KeyAction& action);

/// Whether a copy or cut chord is among the actions.
bool hasCopyChord(const std::vector<KeyAction>& actions);

/// The index of the first paste chord at or after `from`; none when there is none.
std::optional<std::size_t> nextPasteChord(const std::vector<KeyAction>& actions, std::size_t from = 0);

/// A virtual-key press (postKey) seen with the modifiers held by earlier presses: whether it is a copy or
/// a paste chord. `virtualKey` is the key pressed; `shiftHeld` and `controlHeld` what was held.
bool isCopyKey(int virtualKey, bool shiftHeld, bool controlHeld);
bool isPasteKey(int virtualKey, bool shiftHeld, bool controlHeld);

} // namespace desktop::keys
