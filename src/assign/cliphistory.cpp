#include "cliphistory.h"

#include "desktop/failures.h"

Q_LOGGING_CATEGORY(lcClipRecording, "plinkerpad.cliphistory", QtWarningMsg)

namespace assign {

QString shownHistoryText(const QString& entry) {
    return entry.left(kShownHistoryLength);
}

void resetClipHistory(ClipHistory& history) {
    history.clipHistory = QStringList{QString()};
}

void ensureClipHistory(ClipHistory& history) {
    if (history.clipHistory.isEmpty()) resetClipHistory(history);
}

QString findHistoryEntry(const ClipHistory& history, const QString& shown) {
    for (const QString& entry : history.clipHistory)
        if (shownHistoryText(entry) == shown) return entry;
    return {};
}

bool addToClipHistory(ClipHistory& clips, const QString& text) {
    QStringList& history = clips.clipHistory;
    // A history of one entry (clipHistoryLast 0) starts afresh: the entry that was there, possibly
    // a text longer than the limit, gives way to the single empty entry.
    if (history.size() <= 1) resetClipHistory(clips);
    if (history.contains(text)) return false;

    history.prepend(text);
    qsizetype total = 0;
    for (const QString& entry : history)
        total += entry.size();
    // The oldest entries go first; the newest always stays, however long it is.
    while (total > clips.clipHistoryLimit && history.size() > 1) {
        total -= history.constLast().size();
        history.removeLast();
    }
    return true;
}

ClipRecorder::ClipRecorder(const store::AppState& state, desktop::Clipboard& clipboard)
    : m_state(state), m_clipboard(clipboard) {}

ClipRecorder::Outcome ClipRecorder::step() {
    if (m_state.store.preferences.clipHistoryRecording != 1) return Outcome::Unchanged;

    const std::uint64_t serial = desktop::valueOrSkip(lcClipRecording(), "clipboard serial", m_serial + 1,
                                                      [this] { return m_clipboard.clipboardSerial(); });
    if (m_known && serial == m_serial && m_history.lastClipText == m_lastLeft) return Outcome::Unchanged;

    const QString text = desktop::valueOrSkip(lcClipRecording(), "read the clipboard", QString(),
                                              [this] { return m_clipboard.clipboardText(); });
    Outcome outcome = Outcome::Unchanged;
    if (text != m_history.lastClipText) {
        // A password manager's secret is neither recorded nor kept as the text last seen.
        const bool secret = desktop::valueOrSkip(lcClipRecording(), "read the secret mark", true,
                                                 [this] { return m_clipboard.clipboardMarkedSecret(); });
        if (!secret) {
            outcome = addToClipHistory(m_history, text) ? Outcome::Added : Outcome::Seen;
            m_history.lastClipText = text;
        }
    }
    m_known = true;
    m_serial = serial;
    m_lastLeft = m_history.lastClipText;
    return outcome;
}

} // namespace assign
