#pragma once
// The clip history: the clipboard texts recorded during the run (ClipHistory::clipHistory, index 0 the
// newest; the list always ends with its oldest entry, which starts as the single empty entry), and
// the recording step that the panel's tracking tick runs first. The recorder owns the history; the
// Clip History window shows and changes it through the recorder's history().
//
// The recording reads the clipboard only when the desktop's clipboard serial says it may have
// changed (or when recording was switched on again, or CLR emptied lastClipText), so it costs next to
// nothing while the clipboard stays as it is.

#include "desktop/clipboard.h"
#include "store/appstate.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace assign {

struct ClipHistory {
    QStringList clipHistory;      // the recorded texts, newest first
    int clipHistoryLimit = 10000; // the characters all entries together may hold
    QString lastClipText;         // the clipboard text the recording saw last
};

/// How many characters of an entry the Clip History window shows.
inline constexpr qsizetype kShownHistoryLength = 1024;

/// The shown form of an entry: its first 1024 characters.
QString shownHistoryText(const QString& entry);

/// The history as a single empty entry.
void resetClipHistory(ClipHistory& history);

/// Makes sure the history exists: a single empty entry when nothing was recorded yet.
void ensureClipHistory(ClipHistory& history);

/// The newest entry whose shown form equals `shown` exactly; the empty text when none does.
QString findHistoryEntry(const ClipHistory& history, const QString& shown);

/// Puts `text` into the history as its recording does: in front when it is new (a history of one
/// entry is first reset to the single empty entry), then the oldest entries dropped while all of them
/// together hold more than clipHistoryLimit characters (the newest always stays). A text that is
/// already in the history is neither added again nor moved. True when it was added.
bool addToClipHistory(ClipHistory& history, const QString& text);

class ClipRecorder {
public:
    /// Records into a history of its own; reads whether to record from the store's preferences.
    ClipRecorder(const store::AppState& state, desktop::Clipboard& clipboard);

    ClipHistory& history() { return m_history; }

    enum class Outcome {
        Unchanged, // no new clipboard text was seen (or recording is off); lastClipText stays
        Seen,      // a new clipboard text, already in the history; lastClipText took it
        Added,     // a new clipboard text, added to the history
    };

    /// One recording step. While clipHistoryRecording is 1 and the clipboard's plain text differs
    /// from lastClipText, the text is recorded and becomes lastClipText. A text marked as secret is
    /// not recorded and not kept. Never throws: an unreadable clipboard counts as empty text.
    Outcome step();

private:
    const store::AppState& m_state;
    desktop::Clipboard& m_clipboard;
    ClipHistory m_history;
    // What the last step that read the clipboard saw: the serial it read at, and lastClipText as it
    // left it. Another reading is needed only when either has changed since.
    bool m_known = false;
    std::uint64_t m_serial = 0;
    QString m_lastLeft;
};

} // namespace assign
