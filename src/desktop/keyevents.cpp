#include "keyevents.h"

#include "input.h"
#include "keys/layoutkeys.h"
#include "keys/virtualkeys.h"

namespace desktop {

using namespace keys;

namespace {

/// The keypad's operator keys (the digits and the editing keys of the keypad are told apart from the
/// main keyboard's by Qt's keypad modifier too).
int keypadKey(int key) {
    switch (key) {
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Plus:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return VK_DECIMAL;
    case Qt::Key_Slash:
        return VK_DIVIDE;
    default:
        return 0;
    }
}

/// The keys of the main keyboard that type punctuation, named as Windows names them on a US keyboard:
/// either character of a key gives its code ("+" and "=" are both VK_OEM_PLUS). The shifted digits
/// ("!" .. ")") stand for the digit keys where the desktop cannot tell the digit row by its place.
int punctuationKey(int key) {
    switch (key) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VK_OEM_7;
    case Qt::Key_Exclam:
        return VK_0 + 1;
    case Qt::Key_At:
        return VK_0 + 2;
    case Qt::Key_NumberSign:
        return VK_0 + 3;
    case Qt::Key_Dollar:
        return VK_0 + 4;
    case Qt::Key_Percent:
        return VK_0 + 5;
    case Qt::Key_AsciiCircum:
        return VK_0 + 6;
    case Qt::Key_Ampersand:
        return VK_0 + 7;
    case Qt::Key_Asterisk:
        return VK_0 + 8;
    case Qt::Key_ParenLeft:
        return VK_0 + 9;
    case Qt::Key_ParenRight:
        return VK_0;
    default:
        return 0;
    }
}

} // namespace

int virtualKeyOf(const QKeyEvent& event, Input& input) {
    const int key = event.key();
    // The keys of the main block by the layout, as Windows names them: Shift+1 is "!" on a US layout
    // and the unshifted keys of a French one are "&", "é" ..., yet they are the keys 1 .. 0; "ä" of a
    // German keyboard is 222, its "^" (a dead key) 220.
    if (!(event.modifiers() & Qt::KeypadModifier)) {
        const int code = input.virtualKeyOfKey(event.nativeScanCode(), event.nativeVirtualKey());
        if (isLayoutKey(code)) return code;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return ((event.modifiers() & Qt::KeypadModifier) ? VK_NUMPAD0 : VK_0) + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return VK_A + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const int code = keypadKey(key)) return code;
    }
    if (const int code = punctuationKey(key)) return code;
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;
    case Qt::Key_Clear: // the keypad's 5 without Num Lock
        return VK_CLEAR;
    case Qt::Key_Help:
        return VK_HELP;
    case Qt::Key_Super_L:
    case Qt::Key_Meta:
        return VK_LWIN;
    case Qt::Key_Super_R:
        return VK_RWIN;
    case Qt::Key_Menu:
        return VK_APPS;
    default:
        return 0;
    }
}

} // namespace desktop
