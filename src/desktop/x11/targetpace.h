#pragma once
// Keeping pace with the window that takes the keys. XTest puts keys into the server at once; the
// target reads and handles them later, and some targets handle some keys later still.
//
// A round trip tells when the target has handled every key sent before it: a _NET_WM_PING, which
// it answers from its event loop; a target that does not take part in that protocol (xterm) is sent
// an Expose of one pixel instead, and has answered when the redrawing of that pixel is reported
// (XDamage). Both come to the target behind the keys, and toolkits handle their events in order.
// Typing uses it before a spare key that was typed with is bound to another symbol: the target must
// have translated those keys with the old binding first (see SpareKeys).
//
// Measured with LibreOffice Writer 7.4:
//
// - It holds typed characters back in a buffer of its own while more keys wait, and inserts them
//   later. A character beyond the Basic Multilingual Plane (an emoji) reaches it as text input, not
//   as a key, and is inserted at once: in front of the characters still held back. Before such a
//   character the target is asked for a round trip; its plain X11 interface answers once it has
//   handled the keys before it, and has then inserted them.
// - It runs the commands bound to keys (Return, Backspace, the arrows, Control chords) later, from a
//   queue of its own. Its GTK interface runs that queue only when no input waits, and answers the
//   round trip as soon as it has read the keys, not handled them: keys typed on at full speed
//   overtake the command ("first\nsecond" arrives as "firstsecond\n"). After such a key, and before
//   a character beyond the BMP, typing waits until the window has settled: it has answered the round
//   trip, drawn since, and then drawn nothing for a moment. It draws only when it has nothing left
//   to do; the moment of quiet covers the commands that queue further commands.
// - Its plain X11 interface takes a key pressed again right after its own release for the key's
//   auto-repeat and drops it ("book" arrives as "bok"): such a press is held back a millisecond.
//
// Waiting is bounded: a target that does not answer or does not draw is typed into without waiting.

#include "connection.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <utility>

namespace desktop::x11 {

class TargetPace {
public:
    using Clock = std::chrono::steady_clock;

    /// The longest wait for the answer to a round trip, and after it for the window to settle.
    static constexpr std::chrono::milliseconds kAnswerWait{1000};
    static constexpr std::chrono::milliseconds kSettleWait{1000};
    /// How long a window that has drawn must draw nothing more to count as settled.
    static constexpr std::chrono::milliseconds kQuiet{10};

    explicit TargetPace(Connection& connection);
    ~TargetPace();
    TargetPace(const TargetPace&) = delete;
    TargetPace& operator=(const TargetPace&) = delete;

    /// The top-level client window that takes the keys from now on (0: none known). Its habits are
    /// looked up when it differs from the last one.
    void follow(Window client);
    Window client() const { return m_client; }

    /// The target answers round trips (a ping, or the redrawing of an exposed pixel).
    bool answersRoundTrips() const { return m_answersPings || m_exposed != 0; }
    /// The target inserts a character beyond the BMP ahead of the characters it still holds back:
    /// it must have caught up before such a character (a round trip).
    bool holdsTextBack() const { return m_libreOffice && m_answersPings; }
    /// The target runs the commands of keys only when no input waits: typing settles after them.
    bool defersCommands() const { return m_defersCommands; }
    /// The target drops a key pressed again right after its own release (see above).
    bool dropsQuickRepeats() const { return m_libreOffice; }
    /// The target pastes its own copy of what it put on the clipboard until it has asked the new
    /// owner for its formats (see os::Backend::foregroundChecksClipboardOwner).
    bool checksClipboardOwner() const { return m_checksClipboardOwner; }

    /// Keys went to the target; `command`: the last of them may start a command (see defersCommands).
    void typed(bool command) {
        ++m_keysSent;
        m_pingCurrent = false;
        m_commandWaits = command;
    }
    /// A key that starts a command went to the target last.
    bool commandWaits() const { return m_commandWaits; }
    /// How many keys were sent to the target, and how many of them it has handled by the last answer.
    std::uint64_t keysSent() const { return m_keysSent; }
    std::uint64_t keysHandled() const { return m_keysHandled; }

    /// Sends a round trip to the target, unless one was sent after the last keys (or, by exposure,
    /// one is still on its way): `answered` tells when the answers to all of them have come. Several
    /// pings may be on their way, each answered when the target has got to it.
    void ping();
    bool answered() const { return m_answered; }
    /// Whether the target has handled the first `keys` keys, or a round trip on its way will tell.
    bool handled(std::uint64_t keys) const { return m_keysHandled >= keys; }
    bool willTell(std::uint64_t keys) const {
        return handled(keys) || (!m_outstanding.empty() && m_outstanding.back().second >= keys) ||
               (m_exposeOutstanding && m_exposeKeys >= keys);
    }
    /// The answer came, the window has drawn since and drawn nothing for kQuiet.
    bool settled(Clock::time_point now) const;
    /// The target did not answer within kAnswerWait: it is not waited for any more.
    void gaveUp();

    /// Takes the events that are the pace's (answers, drawing); false for any other event.
    bool handleEvent(const XEvent& event);

private:
    void stopWatching();
    /// The window of the client that draws what an Expose asks for: its first mapped child that can
    /// be drawn into, else the client itself; and the point of it in the client's coordinates.
    Window drawingWindow(int& x, int& y);

    Connection& m_connection;
    Atom m_wmProtocols;
    Atom m_netWmPing;
    Atom m_wmTakeFocus;
    int m_damageEventBase = -1;
    Window m_client = 0;
    bool m_answersPings = false;
    bool m_libreOffice = false;
    bool m_defersCommands = false;
    bool m_checksClipboardOwner = false;
    Damage m_damage = 0;       // the drawing of a target that defers commands (non-empty reports)
    Damage m_exposeDamage = 0; // each drawing of a target answered by exposure (raw rectangles)
    Window m_exposed = 0;      // the window that is sent the Expose, 0 when none
    int m_exposedX = 0;        // its first pixel in the client's coordinates
    int m_exposedY = 0;
    unsigned long m_exposeSerial = 0;                         // the request that sent the last Expose
    bool m_exposeOutstanding = false;                         // its answer has not come
    std::uint64_t m_exposeKeys = 0;                           // the keys sent before it
    long m_stamp = 0;                                         // of the last ping sent
    std::deque<std::pair<long, std::uint64_t>> m_outstanding; // pings on their way: stamp, keys before
    bool m_pingCurrent = false;                               // no key was sent after it
    bool m_answered = false;
    bool m_commandWaits = false;
    std::uint64_t m_keysSent = 0;
    std::uint64_t m_keysHandled = 0;
    // The order in which this connection read the answer and the drawing, and when it last read
    // drawing.
    std::uint64_t m_events = 0;
    std::uint64_t m_answeredAt = 0;
    std::uint64_t m_drawnAt = 0;
    Clock::time_point m_lastDrawing{};
};

} // namespace desktop::x11
