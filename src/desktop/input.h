#pragma once
// Keys and mouse: what the program types and clicks into other programs, and the state of the keys
// and the pointer it reads. Keys are Windows virtual-key codes, the pointer counts screen pixels.

#include "basics.h"

#include <QString>

#include <cstdint>

namespace desktop {

enum class KeyDirection { Down, Up };
enum class MouseButton { Left, Right };

/// Virtual-key codes of the mouse buttons for isKeyDown.
inline constexpr int kVkLeftButton = 1;
inline constexpr int kVkRightButton = 2;
inline constexpr int kVkMiddleButton = 4;

/// The longest wait for a target to fetch the content of a paste chord typed while this program owns
/// the clipboard (sendKeyString).
inline constexpr double kPasteWait = 1.5;

class Input {
public:
    virtual ~Input() = default;

    /// Injects one key event as if typed: `virtualKey` 0..255, `scanCode` 0..255, `extended` for the
    /// keys of the extended block (cursor keys, Insert, Delete, ...). Throws for a code outside 0..255.
    virtual void postKey(int virtualKey, int scanCode, bool extended, KeyDirection direction) = 0;

    /// The scan code of a standard PC keyboard for a virtual-key code; 0 when there is none.
    virtual int keyToScanCode(int virtualKey) = 0;

    /// The character the key produces without modifiers (as a code point), 0 when none.
    virtual int keyToChar(int virtualKey) = 0;

    /// Non-zero when the key or mouse button (1 left, 2 right, 4 middle) is down now, or has been
    /// pressed since this code was last queried; 0 otherwise and for codes outside 1..255.
    virtual int isKeyDown(int virtualKey) = 0;

    /// Pointer position in screen pixels.
    virtual Point getCursorPos() = 0;
    /// Moves the pointer to a point in screen pixels.
    virtual void setCursorPos(int x, int y) = 0;

    /// One mouse button event at the current pointer position.
    virtual void postMouse(MouseButton button, KeyDirection direction) = 0;

    /// Pointer position (screen pixels) at the last window message: the place of the last mouse
    /// event the program handled, or the pointer's place now inside a timer's handler.
    virtual Point lastMessagePos() = 0;

    /// The virtual-key code of the key a key event names by its native codes, as a Windows keyboard of
    /// the same layout names it: the keys of the main block (the digit row, the letters, the
    /// punctuation and dead keys) by the layout (keys/layoutkeys.h), so the digit row is VK_0 .. VK_9
    /// whatever it types (Shift+1 is "!") and "ä" on a German keyboard is 222; the others by what
    /// they are (Space, F1, Shift). 0 where the platform's codes are not known.
    virtual int virtualKeyOfKey(std::uint32_t nativeScanCode, std::uint32_t nativeVirtualKey) {
        (void)nativeScanCode;
        (void)nativeVirtualKey;
        return 0;
    }

    /// Releases every key and mouse button the program pressed and has not released (a key of
    /// /SEND.KEYDWN); the program's end does it too.
    virtual void releaseHeldInput() {}
    /// Releases what the program's own synthetic input device still holds down: what a run of the
    /// program that was killed while typing left held. For the program's start.
    virtual void releaseAbandonedInput() {}

    /// Types a key string (the notation of keys/keystring.h) into the foreground window, the whole
    /// string in one call. With `wait` it returns after the display server has processed the events.
    /// After a paste chord while this program owns the clipboard it serves the target's requests for
    /// the content before it types on (see Clipboard::awaitTypedCopy).
    /// Throws for a malformed string (unknown key name, unbalanced brace) before anything is typed;
    /// keys and modifiers it pressed are released also when it fails midway. The keys go only into
    /// the window that has the keyboard focus when the call begins: TypingInterrupted when it loses
    /// the focus midway (typing stops at once) or is one of the program's own windows.
    virtual void sendKeyString(const QString& keys, bool wait) = 0;
};

} // namespace desktop
