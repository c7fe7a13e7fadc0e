#pragma once
// Key events of the program's windows as its key handling sees them: Windows virtual-key codes, the
// codes that the data files, the hot keys and the key commands use.

#include <QKeyEvent>

namespace desktop {

class Input;

/// The virtual-key code of a key event (digits, letters, F1..F24, the editing and cursor keys, the
/// modifiers, the keypad, the punctuation keys, the Windows and menu keys); 0 for a key without one.
/// The keys of the main block are named as the layout names them (Input::virtualKeyOfKey: the desktop
/// knows the platform's scan codes), so that Shift+1 is still the key 1 and "ä" is 222 on a German
/// keyboard; where it cannot tell, the punctuation keys of a US keyboard and its shifted digits
/// ("!" .. ")") stand for their keys.
int virtualKeyOf(const QKeyEvent& event, Input& input);

} // namespace desktop
