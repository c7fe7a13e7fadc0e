#pragma once
// Event pumping: how a long run on the program's thread lets the windows, the timers and the
// clipboard go on, and how it waits without spinning the processor.

namespace desktop {

class Events {
public:
    virtual ~Events() = default;

    /// Runs the pending window and timer events, then returns.
    virtual void pumpEvents() = 0;

    /// Runs events as they come for at most `seconds`, sleeping while there are none; returns after
    /// the first batch of events or at the deadline. The waits of the runner are built on it, so they
    /// never spin the processor. (The fake advances its clock instead.)
    virtual void waitForEvents(double seconds) = 0;

    /// Waits `seconds` without acting on user input or timers (the waits that must not let the panel
    /// react); the windows keep painting and the clipboard is served meanwhile. Input that arrives
    /// meanwhile is handled by the next events that run.
    virtual void sleep(double seconds) = 0;
};

} // namespace desktop
