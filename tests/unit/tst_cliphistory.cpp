// The clip-history recording against the in-memory desktop: what a series of copies leaves in the
// history (new texts in front, no duplicates, the character limit with the newest always kept),
// what it passes over (an unchanged, empty or image-only clipboard, a password manager's secret,
// recording switched off), that it reads the clipboard only after a change, and how a shown text
// finds its entry.

#include "assign/cliphistory.h"
#include "desktop/fake/fakedesktop.h"

#include <QTest>

using Outcome = assign::ClipRecorder::Outcome;

class tst_ClipHistory : public QObject {
    Q_OBJECT
private:
    store::AppState state;
    desktop::FakeDesktop desktop;

    /// Another program copies `text`; one recording step follows.
    Outcome copy(assign::ClipRecorder& recorder, const QString& text) {
        desktop.clipboard() = desktop::FakeDesktop::Clipboard{};
        desktop.clipboard().plainText = text;
        return recorder.step();
    }

private slots:
    void init() {
        state = store::AppState{};
        state.store.preferences.clipHistoryRecording = 1;
        desktop.clipboard() = desktop::FakeDesktop::Clipboard{};
    }

    void copiesMakeTheHistory_data() {
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<QStringList>("history");
        const QString a4000(4000, u'a'), b4000(4000, u'b'), c4000(4000, u'c');
        const QString x4990(4990, u'x'), y5000(5000, u'y'), t20(20, u't');
        const QString long12000(12000, u'L');
        QTest::newRow("a b a: not added again, not moved")
            << QStringList{"a", "b", "a"} << QStringList{"b", "a", ""};
        QTest::newRow("letter case counts") << QStringList{"abc", "ABC"} << QStringList{"ABC", "abc", ""};
        QTest::newRow("three of 4000 keep the two newest")
            << QStringList{a4000, b4000, c4000} << QStringList{c4000, b4000};
        QTest::newRow("9990 held, 20 more: the empty entry goes first, then the oldest")
            << QStringList{x4990, y5000, t20} << QStringList{t20, y5000};
        QTest::newRow("12000 alone, the next text replaces it before a fresh empty entry")
            << QStringList{"a", long12000, "z"} << QStringList{"z", ""};
        QTest::newRow("12000 alone, then an empty clipboard: one empty entry")
            << QStringList{long12000, ""} << QStringList{""};
    }
    void copiesMakeTheHistory() {
        QFETCH(QStringList, copies);
        QFETCH(QStringList, history);
        assign::ClipRecorder recorder(state, desktop);
        for (const QString& text : copies)
            copy(recorder, text);
        QCOMPARE(recorder.history().clipHistory, history);
        QCOMPARE(recorder.history().lastClipText, copies.constLast());
    }

    void emptyAndImageOnlyClipboardsAddNothing() {
        assign::ClipRecorder recorder(state, desktop);
        QCOMPARE(recorder.step(), Outcome::Unchanged); // nothing on the clipboard: equals lastClipText
        copy(recorder, QStringLiteral("text"));
        desktop.clipboard() = desktop::FakeDesktop::Clipboard{};
        desktop.clipboard().image = QImage(4, 4, QImage::Format_RGB32);
        QCOMPARE(recorder.step(), Outcome::Seen); // the empty text, already the empty entry
        QCOMPARE(recorder.history().clipHistory, (QStringList{"text", ""}));
        QCOMPARE(recorder.history().lastClipText, QString());
    }

    void theClipboardIsReadOnlyAfterAChange() {
        assign::ClipRecorder recorder(state, desktop);
        copy(recorder, QStringLiteral("one"));
        const int reads = desktop.clipboardReads();
        for (int tick = 0; tick < 20; ++tick)
            QCOMPARE(recorder.step(), Outcome::Unchanged);
        QCOMPARE(desktop.clipboardReads(), reads);

        // The program's own change counts as a change.
        desktop.setClipboardText(QStringLiteral("two"));
        QCOMPARE(recorder.step(), Outcome::Added);
        QCOMPARE(recorder.history().clipHistory.first(), QStringLiteral("two"));

        // CLR empties lastClipText: the same clipboard is recorded again.
        assign::resetClipHistory(recorder.history());
        recorder.history().lastClipText.clear();
        QCOMPARE(recorder.step(), Outcome::Added);
        QCOMPARE(recorder.history().clipHistory, (QStringList{"two", ""}));
    }

    void aSecretIsNeitherRecordedNorKept() {
        assign::ClipRecorder recorder(state, desktop);
        copy(recorder, QStringLiteral("visible"));
        desktop.clipboard() = desktop::FakeDesktop::Clipboard{};
        desktop.clipboard().plainText = QStringLiteral("hunter2");
        desktop.clipboard().markedSecret = true;
        QCOMPARE(recorder.step(), Outcome::Unchanged);
        QCOMPARE(recorder.step(), Outcome::Unchanged);
        QCOMPARE(recorder.history().clipHistory, (QStringList{"visible", ""}));
        QCOMPARE(recorder.history().lastClipText, QStringLiteral("visible"));
        // The next ordinary copy is recorded.
        QCOMPARE(copy(recorder, QStringLiteral("after")), Outcome::Added);
        QCOMPARE(recorder.history().clipHistory, (QStringList{"after", "visible", ""}));
    }

    void recordingOffLeavesEverything() {
        assign::ClipRecorder recorder(state, desktop);
        copy(recorder, QStringLiteral("first"));
        state.store.preferences.clipHistoryRecording = 0;
        const int reads = desktop.clipboardReads();
        QCOMPARE(copy(recorder, QStringLiteral("while off")), Outcome::Unchanged);
        QCOMPARE(desktop.clipboardReads(), reads);
        QCOMPARE(recorder.history().lastClipText, QStringLiteral("first"));
        // Switched on again, the first step records the clipboard text that differs from the last seen.
        state.store.preferences.clipHistoryRecording = 1;
        QCOMPARE(recorder.step(), Outcome::Added);
        QCOMPARE(recorder.history().clipHistory, (QStringList{"while off", "first", ""}));
    }

    void shownTextsFindTheirEntry() {
        const QString common(assign::kShownHistoryLength, u'c');
        assign::ClipHistory history;
        history.clipHistory = QStringList{common + QStringLiteral("newer"), common + QStringLiteral("older"),
                                          QStringLiteral("short"), QString()};
        QCOMPARE(assign::shownHistoryText(history.clipHistory.first()), common);
        // Two entries that agree in their first 1024 characters: the newer one.
        QCOMPARE(assign::findHistoryEntry(history, common), history.clipHistory.first());
        QCOMPARE(assign::findHistoryEntry(history, QStringLiteral("short")), QStringLiteral("short"));
        QCOMPARE(assign::findHistoryEntry(history, QStringLiteral("Short")), QString());
        QCOMPARE(assign::findHistoryEntry(history, QStringLiteral("none")), QString());
    }
};

QTEST_GUILESS_MAIN(tst_ClipHistory)
#include "tst_cliphistory.moc"
