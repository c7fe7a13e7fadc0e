#include "recorder.h"

#include <cmath>
#include <cstdint>

namespace editor {

namespace {

constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kAlt = 18;
constexpr int kNothing = 257; // no code down at this tick
constexpr int kHighestCode = 256;
constexpr int kFirstKey = 8; // codes below are the mouse buttons (1, 2, 4, 5, 6)

/// How long a click seen while the editor was in front waits for the clicked window to come to the
/// front.
constexpr double kPendingClickSeconds = 0.3;

QString keyToken(const char* command, int code) {
    return QStringLiteral("{/%1 %2}").arg(QLatin1String(command)).arg(code);
}

} // namespace

QString Recorder::clickToken(int button, int x, int y) {
    // x with a leading blank, or its minus sign in the blank's place; y without a blank.
    const QString xText = x >= 0 ? QStringLiteral(" %1").arg(x) : QString::number(x);
    return QStringLiteral("{/MOUSE.CLICK.%1%2,%3}")
        .arg(button == 1 ? QStringLiteral("LEFT") : QStringLiteral("RGHT"), xText)
        .arg(y);
}

void Recorder::start(const QString& textAtStart) {
    m_recording = true;
    m_lastRecordedCode = 0;
    m_heldModifier = 0;
    m_textAtStart = textAtStart;
    m_recordStart = m_clock.secondsSinceMidnight();
    m_blinkTime = 0;
    m_pendingButton = 0;
}

int Recorder::lowestPressedCode(bool askAll) {
    // Only the lowest code counts. A mouse button or a modifier hides every higher key: those are
    // asked as well, so that a press made behind it is used up now and does not turn up later (a
    // key tapped while Shift is held is not recorded). After any other key the scan stops, and a
    // higher key pressed since the last tick is seen at the next one ("ab" typed fast).
    int lowest = kNothing;
    for (int code = 0; code <= kHighestCode; ++code) {
        if (m_input.isKeyDown(code) == 0) continue;
        if (lowest == kNothing) {
            lowest = code;
            const bool hides = code < kFirstKey || code == kShift || code == kControl || code == kAlt;
            if (!askAll && !hides) break;
        }
    }
    return lowest;
}

void Recorder::tick() {
    if (!m_recording) return;
    m_host.restoreIfMaximised();

    const double now = m_clock.secondsSinceMidnight();
    const bool countingDown = now < m_recordStart + kCountDownSeconds;
    // During the count-down every code is asked, so that nothing pressed meanwhile is left over.
    const int c = lowestPressedCode(countingDown);

    // The count-down: nothing is recorded, and the assign stays as it was at the start.
    if (countingDown) {
        const int left = static_cast<int>(std::floor(m_recordStart + kCountDownSeconds + 1 - now));
        m_host.showCountDown(std::clamp(left, 1, static_cast<int>(kCountDownSeconds)));
        m_host.resetAssign(m_textAtStart);
        return;
    }

    // The indicator blinks red and black once a second.
    m_host.showRecordingColour();
    if (now > m_blinkTime + 1) {
        m_host.showRecording(true);
        m_blinkTime = std::round(now);
    } else if (now > m_blinkTime + 0.5) {
        m_host.showRecording(false);
    }

    if (c == kShift || c == kControl || c == kAlt) m_heldModifier = c;

    if (c > 2) {
        if (c >= kHighestCode) {
            if (m_heldModifier != 0) {
                insert(keyToken("SEND.KEYUP", m_heldModifier));
                m_heldModifier = 0;
            }
            m_lastRecordedCode = 0;
        } else if (c != m_lastRecordedCode) {
            insert(keyToken(c == m_heldModifier ? "SEND.KEYDWN" : "SEND.KEY", c));
            m_lastRecordedCode = c;
        }
    }

    const desktop::WindowId foreground = m_windows.foregroundWindow();
    const desktop::WindowId own = m_host.editorWindow();
    if ((c == 1 || c == 2) && c != m_lastRecordedCode) {
        // The place that goes with the tick, as the 16-bit halves of a message position.
        const desktop::Point raw = m_input.lastMessagePos();
        const desktop::Point at{static_cast<std::int16_t>(raw.x), static_cast<std::int16_t>(raw.y)};
        if (m_host.onEditor(at)) {
            m_pendingButton = 0; // a click on the editor itself (STOP, for example)
        } else if (foreground != own) {
            insert(clickToken(c, at.x, at.y));
            m_lastRecordedCode = c;
            m_pendingButton = 0;
        } else if (m_pendingButton == 0) {
            m_pendingButton = c;
            m_pendingAt = at;
            m_pendingSince = now;
        }
    } else if (m_pendingButton != 0) {
        if (foreground != own) {
            // The click went to another window after all.
            insert(clickToken(m_pendingButton, m_pendingAt.x, m_pendingAt.y));
            if (c == m_pendingButton) m_lastRecordedCode = c;
            m_pendingButton = 0;
        } else if (now - m_pendingSince > kPendingClickSeconds) {
            m_pendingButton = 0; // a click into the editor itself (STOP, for example)
        }
    }

    if (foreground != own) m_lastTargetWindow = foreground;
}

QString Recorder::stopped(const QString& assign) {
    const qsizetype click = assign.indexOf(QLatin1String("{/MOUSE.CLICK."));
    if (click < 0) return assign;
    QString changed = assign;
    changed.insert(click, QLatin1String("{/APP.ACTIVATION.OFF}"));
    return changed;
}

} // namespace editor
