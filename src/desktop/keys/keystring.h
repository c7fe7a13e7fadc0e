#pragma once
// The key-string notation: a pure parser (standard C++, no Qt) from a key string to the key actions an
// operating-system back end executes.
//
//   ordinary character   types itself; CR (13) and "~" type Enter
//   + ^ %                hold Shift, Control, Alt for the next character, brace group or ( ) group
//   {+} {^} {%} {~} {(} {)} {{} {}}   type that character
//   {NAME} {NAME n}      a named key (BACKSPACE, BS, BKSP, BREAK, CAPSLOCK, DELETE, DEL, DOWN, END, ENTER,
//                        RETURN, ESC, ESCAPE, F1..F16, HELP, HOME, INSERT, INS, LEFT, NUMLOCK, PGDN, PGUP,
//                        PRTSC, RIGHT, SCROLLLOCK, TAB, UP; any letter case), n times
//   {c n}                the character c, n times
//   +(abc)               the modifier held over the whole group (groups nest, modifiers add up)
//
// A line break (CR, LF or the pair CR LF) types one Enter and a tab character types Tab; every other
// character, a single character in braces included, is a Character action. A modifier with nothing
// after it (at the end of the string or of a group) holds nothing and types nothing. Repeat counts go
// up to 10000; {a 0} types nothing.
//
// An unknown key name, an unbalanced brace or parenthesis, or a repeat count above 10000 is a
// KeyStringError; nothing of such a string is typed.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace desktop::keys {

enum Modifier : unsigned {
    NoModifier = 0,
    ShiftModifier = 1,
    ControlModifier = 2,
    AltModifier = 4,
};

/// One step of typing: a character (typed with whatever the keymap needs for it) or a key given by
/// its Windows virtual-key code, with the modifiers the notation asked to hold around it.
struct KeyAction {
    enum class Kind { Character, VirtualKey };
    Kind kind = Kind::Character;
    char32_t character = 0; // Kind::Character
    int virtualKey = 0;     // Kind::VirtualKey, 1..254
    unsigned modifiers = NoModifier;

    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

class KeyStringError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error; // what() is an English description, UTF-8
};

/// Parses a key string given as UTF-32. Throws KeyStringError.
std::vector<KeyAction> parseKeyString(std::u32string_view keys);

/// Convenience overload for UTF-8 text.
std::vector<KeyAction> parseKeyString(std::string_view utf8Keys);

} // namespace desktop::keys
