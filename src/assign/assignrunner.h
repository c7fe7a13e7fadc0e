#pragma once
// AssignRunner: plays one assign into the target window.
//
// A run is one long call on the user-interface thread. It lets events run at fixed points (after each
// typed chunk, in the waits that allow it, while a modal window of a command is open), so a click on
// the panel can start a second run nested inside the first. Each run keeps its own RunContext (target,
// mode, failure mode, remainder); the nested runs share the runner's RunState and the AppState.
//
// While a run types into its target, a click on the panel neither takes the focus from the target nor
// starts a run in the middle of the text: it waits in a queue and plays, in the order made, into the
// same target once the run has ended. (A click during one of an assign's own waits still starts a
// nested run.)
//
// No exception leaves playClick: failures are skipped while a run is lenient and reported with the
// error message once it is strict. Typing that the desktop stops because the target lost the focus
// ends the run in either case (and the runs it is nested in): nothing more of it goes anywhere.

#include "commands.h"
#include "desktop/desktop.h"
#include "runstate.h"
#include "shell.h"
#include "store/appstate.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <deque>
#include <optional>

#include <optional>

namespace assign {

class AssignRunner {
public:
    AssignRunner(store::AppState& state, const desktop::Desktop& desktop, Shell& shell);

    /// The entry of every run: `index` the panel button whose colour is restored, `mouseButton`
    /// 1 left / 2 right (0 from the built-in callers), `shift` the click's shift state, or 10..12 for
    /// the built-in assigns (trim, upper case, lower case of the clipboard text). A click with any
    /// other mouse button plays nothing. A click made while a run types is queued (see above); a
    /// queue already holding kMaxQueued clicks refuses it with the desktop's sound.
    void playClick(int index, int mouseButton, int shift);

    /// Whether a run is typing into its target now (clicks are queued meanwhile).
    bool isTyping() const { return m_typing > 0; }
    /// How many clicks wait for the run to end.
    std::size_t queuedClicks() const { return m_queued.size(); }
    static constexpr std::size_t kMaxQueued = 8;

    /// Brings the target to the front, by title (or by a title-bar click in Form mode). Does nothing
    /// while activationSuppressed is set; a failure is ignored.
    void activateTarget(const QString& title, store::WindowHandle window, double seconds);

    /// A timed wait; with `letEventsRun` pending events run meanwhile. The start is held to single
    /// precision; the wait ends early when the clock passes midnight.
    void Pause(double seconds, bool letEventsRun);

    /// The runner's other timed waits (delivery mode 3, /ME.DELAY, the mouse commands): as Pause, with
    /// the start time at full precision. Nothing happens for a zero or negative time.
    void timedWait(double seconds, bool letEventsRun);

    /// One key down and/or up by virtual-key code. Throws desktop::Failure outside 0..255.
    void sendKeyCode(int code, bool skipUp, bool skipDown, bool noExtended);

    /// /ME.BUTTON: plays button `button` of profile `profile` as a complete nested run of its left
    /// assign, with currentProfile and currentButton put back afterwards. Returns false when the run
    /// that asked for it must end at once: the nesting limit was reached (the error message has been
    /// shown) or the program is quitting.
    bool playButton(int profile, int button);

    /// /ME.QUIT answered Yes: the program ends; this run and every run it is nested in end at once,
    /// without their end steps.
    void quitProgram();

    /// How deep runs may nest (the outermost run counts as 1).
    static constexpr int kMaxNesting = 32;

    /// The picture that /APP.PIC.TO.CLIP or /CLIP.IMG.LOAD loaded last (null before the first); only
    /// used to fill the clipboard again when a later load fails in a lenient run.
    QImage& lastLoadedPicture() { return m_lastLoadedPicture; }

    store::AppState& state() { return m_state; }
    /// The runner's own run state, shared by nested runs.
    RunState& runState() { return m_run; }
    /// The desktop's concerns; each command family takes the ones it uses.
    const desktop::Desktop& desktop() const { return m_desktop; }
    Shell& shell() { return m_shell; }

private:
    enum class Unwind { None, Quit, NestingLimit, TypingStopped };
    /// A click made while a run typed, with the button and profile it was made on.
    struct QueuedClick {
        int index = 0;
        int mouseButton = 0;
        int shift = 0;
        int profile = 0;
        int button = 0;
    };
    class TypingScope;
    class RunScope;
    enum class Step { Done, Skipped, Ended };
    enum class Delivery { Continue, Stopped, Ended };

    void play(int index, int mouseButton, int shift, bool restoreColour);
    void playEntry(int index, int mouseButton, int shift, bool restoreColour);
    store::WindowHandle chooseTarget();
    /// Plays a normalised assign; true when it reached the end of the run (finished or stopped),
    /// false when it ended at once (error handler, quit, nesting limit).
    bool mainLoop(RunContext& run, const QString& assignText);
    void runCommand(RunContext& run, const Command& command);
    Delivery deliver(RunContext& run, const QString& chunk);
    void deliverPass(RunContext& run, const QString& chunk, store::ActivatorMode mode);
    void endOfRun(const RunContext& run, bool played);
    void errorHandler(const QString& description);
    /// A lenient run passed over a step that failed with `description`; tellPassedOver lets the user
    /// know at the run's end (the sound, and the first failure's text).
    void passOver(RunContext& run, const QString& description);
    void tellPassedOver(const RunContext& run);
    /// The desktop stopped typing because the target lost the keyboard focus (`description` says
    /// how much went in): this run and the runs it is nested in end at once, without their end
    /// steps, the clicks that waited are dropped, and the user hears the sound and reads the text
    /// beside the tray icon.
    void typingStopped(const QString& description);
    /// Runs one step of a run (`what` names it for the log): a failure is skipped while the run is
    /// lenient, and logged as a skipped step, and shown with the error message once it is strict
    /// (which ends the run).
    template <typename F> Step runStep(RunContext& run, const QString& what, F&& step);
    void waitUntil(double deadline, bool letEventsRun);
    void queueClick(int index, int mouseButton, int shift);
    /// Plays the queued clicks into `target`, the target of the run they waited for.
    void playQueued(store::WindowHandle target);
    /// The queued clicks are not played (the run they waited for ended by an error or the end of the
    /// program); how many there were.
    std::size_t dropQueued(const char* why);

    /// Where Form mode's next click into the target's title bar goes: at `at`, or beside it when the
    /// runner's last such click was there a moment ago and the two would make a double click.
    desktop::Point titleBarClickPoint(desktop::Point at);

    store::AppState& m_state;
    RunState m_run;
    const desktop::Desktop m_desktop;
    Shell& m_shell;
    const CommandTable& m_commands;
    std::optional<desktop::Point> m_lastTitleClick; // Form mode's last title-bar click
    double m_lastTitleClickTime = 0;                // its time of day, seconds
    int m_depth = 0;
    Unwind m_unwind = Unwind::None;
    QImage m_lastLoadedPicture;
    int m_typing = 0;                                  // runs typing now (a nested run may type too)
    int m_runScopes = 0;                               // entries of runs not yet ended
    bool m_focusKept = false;                          // the panel takes no focus (Shell::setTyping)
    std::deque<QueuedClick> m_queued;                  // clicks made while a run typed
    std::optional<store::WindowHandle> m_queuedTarget; // the target a queued click plays into
    store::WindowHandle m_outerTarget = 0;             // the target of the outermost run
};

} // namespace assign
