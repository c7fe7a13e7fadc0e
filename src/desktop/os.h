#pragma once
// What an operating-system back end provides: keys, pointer, windows and key state. Standard C++ and
// the system's own API only (no Qt), so that a Windows back end can be cross-built with mingw-w64 and
// tested under Wine. Text crosses this interface as UTF-8. The back end is chosen in CMake
// (desktop/x11 on Linux); desktop/qt composes it with the Qt runtime services into desktop::Desktop.
//
// Failures throw os::OsFailure with an English description; what a back end passes over it logs
// through oslog.h.

#include "keys/keystring.h"
#include "oslog.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace desktop::os {

using WindowId = std::uint64_t;

class OsFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Typing stopped before its end, or did not start, so that no key went into another window than
/// the one it was meant for: the window that held the keyboard focus when the call began lost it
/// (the user switched windows, or clicked one of this program's own), or that window is one of this
/// program's own, which are never typed into. `typed` of the call's `total` key actions went in; the
/// keys held were released.
class TypingInterrupted : public OsFailure {
public:
    enum class Reason {
        FocusMoved, // the focus left the window while it was typed into (or before the first key)
        OwnWindow,  // the window with the focus is one of this program's own: nothing was typed
    };
    TypingInterrupted(Reason reason, std::size_t typed, std::size_t total)
        : OsFailure(describe(reason, typed, total)), m_reason(reason), m_typed(typed), m_total(total) {}
    Reason reason() const { return m_reason; }
    std::size_t typed() const { return m_typed; }
    std::size_t total() const { return m_total; }

    static std::string describe(Reason reason, std::size_t typed, std::size_t total) {
        if (reason == Reason::OwnWindow)
            return "Nothing was typed: the window in front is one of this program's own.";
        return "Typing stopped after " + std::to_string(typed) + " of " + std::to_string(total) +
               " characters: the window they were typed into lost the keyboard focus.";
    }

private:
    Reason m_reason;
    std::size_t m_typed;
    std::size_t m_total;
};

struct ClientWindow {
    WindowId id = 0;
    std::string title; // UTF-8
};

struct WindowPlacement {
    bool maximised = false;
    int left = 0; // frame, pixels
    int top = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // --- typing
    /// Executes key actions in order into the focused window. Modifiers and keys pressed here are
    /// released before returning, also when it throws. With `wait`, returns after the server has
    /// processed the events.
    /// The keys go only into the window that holds the focus when the call begins: when the focus
    /// leaves it midway (checked before each stretch of keys and after every wait), typing stops at
    /// once and TypingInterrupted says how many actions went in; a window of this program's own is
    /// not typed into at all (TypingInterrupted with nothing typed).
    virtual void type(const std::vector<keys::KeyAction>& actions, bool wait) = 0;
    virtual void postKey(int virtualKey, int scanCode, bool extended, bool down) = 0;
    virtual int keyToScanCode(int virtualKey) = 0;
    virtual int keyToChar(int virtualKey) = 0;
    /// Down now, or pressed since this code was last asked (keys and mouse buttons 1, 2, 4).
    virtual bool isKeyDown(int virtualKey) = 0;

    // --- pointer
    virtual void pointerPosition(int& x, int& y) = 0;
    virtual void setPointerPosition(int x, int y) = 0;
    /// button 1 left, 2 right (X button numbers 1 and 3).
    virtual void postMouse(int button, bool down) = 0;

    // --- windows
    /// The active top-level client window, 0 when none; kept current from events, no round trip.
    virtual WindowId foregroundWindow() = 0;
    /// UTF-8 title of a client window; empty on failure.
    virtual std::string windowTitle(WindowId window) = 0;
    /// A number that changes whenever the foreground window's title may have changed: on each change
    /// of the foreground window and of its title (no round trip). The default changes on every call,
    /// so callers read the title afresh each time.
    virtual std::uint64_t titleSerial() { return ++m_titleSerialFallback; }
    /// The top-level client windows in stacking order (bottom first).
    virtual std::vector<ClientWindow> clientWindows() = 0;
    /// Asks the window manager to activate the window and waits up to `timeoutMs` until it is
    /// active. False when it did not become active.
    virtual bool activateWindow(WindowId window, int timeoutMs) = 0;
    virtual WindowPlacement windowPlacement(WindowId window) = 0;
    /// Keeps one of the program's own windows above the others (or not).
    virtual void setAbove(WindowId window, bool above) = 0;

    // --- clipboard
    /// A number that changes whenever the clipboard's owner changes, this program taking it included;
    /// kept current from events (no round trip). 0 when the back end cannot tell.
    virtual std::uint64_t clipboardSerial() { return 0; }
    /// Whether the window in front keeps its own copy of what it put on the clipboard and pastes
    /// that until it has asked the new owner for the list of its formats (LibreOffice's toolkit
    /// interfaces check who owns the clipboard that way): a paste into it of what this program has
    /// just taken from it waits for that request.
    virtual bool foregroundChecksClipboardOwner() { return false; }

    /// Lets the back end read the events of its own connection. Call it on the program's thread
    /// after `wake` (see watchEvents) and from every timer tick that needs fresh state.
    virtual void processEvents() = 0;
    /// From now on the back end calls `wake` (from any thread) whenever it has events that
    /// processEvents should read; the caller then calls processEvents on the program's own thread.
    /// How the back end notices its events is its own business (X11: its connection becoming
    /// readable). The default never calls it: a back end whose events arrive with the program's own
    /// messages needs no wake-up.
    virtual void watchEvents(std::function<void()> wake) { (void)wake; }

    // --- keyboard layout
    /// The virtual-key code of the key a key event names by the platform's native codes, as a Windows
    /// keyboard of the same layout names it: the keys of the main block (the digit row, the letters,
    /// the punctuation and dead keys) by the layout (keys/layoutkeys.h), the others by what they are
    /// (Space, F1, Shift); 0 where the platform's codes are not known.
    virtual int virtualKeyOfKey(unsigned nativeScanCode, unsigned nativeVirtualKey) {
        (void)nativeScanCode;
        (void)nativeVirtualKey;
        return 0;
    }

    // --- keys left down
    /// Releases every key and mouse button this program pressed and has not released (a key of
    /// /SEND.KEYDWN): when the program ends, also when it is asked to end from outside.
    virtual void releaseHeldInput() {}
    /// Releases every key and button that the program's own synthetic input device still holds down,
    /// which a run of the program that was killed while typing leaves held. Called at the start.
    virtual void releaseAbandonedInput() {}

    // --- screen
    virtual void screenPixels(int& width, int& height) = 0;

private:
    std::uint64_t m_titleSerialFallback = 0;
};

/// Creates the back end of the platform this build was made for. `display` is the X display name
/// (empty: $DISPLAY). Throws OsFailure when no display can be reached.
std::unique_ptr<Backend> createBackend(const std::string& display = {});

} // namespace desktop::os
