#pragma once
// The recorder's polling, without widgets: at every tick it asks the desktop which keys and mouse
// buttons are down (or were pressed since the last tick) and turns what it sees into command tokens
// for the assign box. The Keys editor owns one, runs tick() from its timer and shows what the host
// is told.
//
//   {/SEND.KEY 65}                a key other than Shift, Ctrl and Alt pressed
//   {/SEND.KEYDWN 17}             Shift, Ctrl or Alt pressed
//   {/SEND.KEYUP 17}              all keys seen released after Shift, Ctrl or Alt
//   {/MOUSE.CLICK.LEFT 640,480}   a left click outside the editor (RGHT for the right button);
//                                 a negative x takes the blank's place: {/MOUSE.CLICK.LEFT-20,480}
//
// Only the lowest code that is down counts at a tick: while a mouse button is held no key is seen,
// and while a modifier is held no higher key is (a key tapped meanwhile is not recorded at all).
// Nothing is recorded during the first five seconds.

#include "desktop/clock.h"
#include "desktop/input.h"
#include "desktop/windows.h"

#include <QColor>
#include <QString>

namespace editor {

/// What the recorder needs from its window.
class RecorderHost {
public:
    virtual ~RecorderHost() = default;
    /// Inserts a token at the assign box's caret, as if typed (without the key converter).
    virtual void insertToken(const QString& token) = 0;
    /// Sets the assign box back to `text` (during the count-down).
    virtual void resetAssign(const QString& text) = 0;
    /// The count-down: `seconds` left, 5 down to 1.
    virtual void showCountDown(int seconds) = 0;
    /// The indicator while recording: "REC" in green, on red or on black (it blinks once a second).
    virtual void showRecording(bool red) = 0;
    /// The indicator's text colour turns green (every tick after the count-down).
    virtual void showRecordingColour() = 0;
    /// The native handle of the editor window: clicks into it are never recorded.
    virtual desktop::WindowId editorWindow() = 0;
    /// Whether a screen point (pixels) lies on the editor window: a click there is not recorded
    /// either, also before the window manager has brought the window to the front.
    virtual bool onEditor(desktop::Point at) = 0;
    /// The editor window goes back to its normal state when it is maximised.
    virtual void restoreIfMaximised() = 0;
};

class Recorder {
public:
    Recorder(desktop::Input& input, desktop::Windows& windows, desktop::Clock& clock, RecorderHost& host)
        : m_input(input), m_windows(windows), m_clock(clock), m_host(host) {}

    /// Seconds of the count-down, in which nothing is recorded.
    static constexpr double kCountDownSeconds = 5.0;

    /// Starts recording into an assign that holds `textAtStart`; the count-down begins now.
    void start(const QString& textAtStart);
    /// One polling step.
    void tick();
    /// Stops recording.
    void stop() { m_recording = false; }

    bool recording() const { return m_recording; }
    /// The last foreground window, as seen at a tick, that was not the editor window.
    desktop::WindowId lastTargetWindow() const { return m_lastTargetWindow; }

    /// The token of a recorded click (button 1 left, 2 right) at screen position x, y.
    static QString clickToken(int button, int x, int y);
    /// What STOP makes of the recorded assign: {/APP.ACTIVATION.OFF} in front of its first click token
    /// ("{/MOUSE.CLICK.", exact case), so that the runner no longer brings the target to the front
    /// before the clicks; an assign without a click stays as it is.
    static QString stopped(const QString& assign);

private:
    int lowestPressedCode(bool askAll);
    void insert(const QString& token) { m_host.insertToken(token); }

    desktop::Input& m_input;
    desktop::Windows& m_windows;
    desktop::Clock& m_clock;
    RecorderHost& m_host;

    bool m_recording = false;
    double m_recordStart = 0;
    QString m_textAtStart;
    int m_lastRecordedCode = 0;
    int m_heldModifier = 0;
    desktop::WindowId m_lastTargetWindow = 0;
    double m_blinkTime = 0;

    // A click seen while the editor was still in front: the window manager may hand the focus to
    // the clicked window a moment after the press, so the click is kept for a short while.
    int m_pendingButton = 0;
    desktop::Point m_pendingAt;
    double m_pendingSince = 0;
};

} // namespace editor
