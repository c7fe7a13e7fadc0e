#pragma once
// The window of plinkerpad-target: a text area under a title, and a log of everything it receives.
// Every key event is written to the log as it comes; with `sync` each line goes through to the disk
// before the next event is handled (the benchmarks' slow target, which is itself the bottleneck).
// With `light` it logs no key events and writes the text only when it has nothing else to do, so
// that the text area alone sets the pace.
//
// Log format: one line per event, flushed as it happens, fields separated by tabs; the first field is
// the time in milliseconds since the epoch. Texts are UTF-8 with \\ \t \n \r and \xHH escaped.
//   <ms> ready   <window id>
//   <ms> active  1|0
//   <ms> press   <Qt key> <native keysym> <native scan code> <modifiers> <autorepeat 0|1> <text>
//   <ms> release <Qt key> <native keysym> <native scan code> <modifiers> <autorepeat 0|1> <text>
//   <ms> change  <position> <removed> <added text>
//   <ms> mouse   <Qt button> <global x> <global y> <x in the text area> <y in the text area>
//   <ms> html    <the document as HTML>                     (rich text area only, after each change)
//   <ms> text    <the whole text>                (light: in place of key events and changes, written
//                                                 once the window has handled all events waiting)
// Modifiers are letters: S Shift, C Control, A Alt, M Meta, K keypad, G group switch; "-" for none.

#include <QFile>
#include <QWidget>

class QTextDocument;

class TargetWindow : public QWidget {
    Q_OBJECT
public:
    TargetWindow(const QString& title, const QString& logPath, bool rich, bool light = false,
                 bool sync = false);

    void logReady();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void write(const QString& kind, const QStringList& fields);
    void onContentsChange(int position, int removed, int added);

    QFile m_log;
    QWidget* m_editor = nullptr;
    QTextDocument* m_document = nullptr;
    bool m_rich = false;
    bool m_light = false;
    bool m_sync = false;
    bool m_textPending = false;
};
