#pragma once
// The signals that ask a program to end from outside (SIGTERM, SIGINT, SIGHUP) turned into a call on
// the program's own thread, where it can release what it holds and end in order. The signal handler
// itself only writes the signal's number into a pipe that the event loop watches (nothing else is
// safe inside a handler), so the call comes as soon as the program lets events run: also in the
// middle of an assign run, whose waits let them run. Where there are no such signals (Windows) it does
// nothing.

#include <QObject>

#include <functional>

namespace desktop {

class EndSignals : public QObject {
    Q_OBJECT
public:
    /// From now on the first of those signals calls `end` with the signal's number; one that comes
    /// after it ends the program at once, as if none were caught. One EndSignals at a time.
    explicit EndSignals(std::function<void(int signal)> end, QObject* parent = nullptr);
    /// The signals take their default action again.
    ~EndSignals() override;

private:
    void readSignals();

    std::function<void(int)> m_end;
    bool m_ending = false;
};

} // namespace desktop
