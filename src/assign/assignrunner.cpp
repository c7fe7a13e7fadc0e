#include "assignrunner.h"
#include "runnerlog.h"

#include "desktop/failures.h"
#include "desktop/keys/virtualkeys.h"

#include "desktop/reporterror.h"
#include "syntax.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>

namespace assign {

namespace {

constexpr int kTitleLength = 127;
// How long one pass of the wait for a released Control key sleeps in the event loop.
constexpr double kControlPollSeconds = 0.05;
// A pass of a wait that reads the clock below this has passed midnight.
constexpr double kMidnightGrace = 5.0;
constexpr double kDay = 86400.0;
constexpr double kAfterMidnight = 0.1;

QString builtInAssign(int shift) {
    switch (shift) {
    case 10:
        return QStringLiteral("{/CLIP.TXT.TRIM}");
    case 11:
        return QStringLiteral("{/CLIP.TXT.UPCASE}");
    default:
        return QStringLiteral("{/CLIP.TXT.LOWCASE}");
    }
}

QString unclosedDescription(QStringView command) {
    return QStringLiteral("The command \"{/%1\" has no closing \"}\".").arg(command);
}

bool isBuiltIn(int shift) {
    return shift >= 10 && shift <= 12;
}

// The commands that read or change the clipboard. Before them, a copy chord typed a moment ago must
// have reached the clipboard.
bool usesClipboard(Keyword keyword) {
    switch (keyword) {
    case Keyword::AppPicToClip:
    case Keyword::AppOpenClip:
    case Keyword::ClipImgLoad:
    case Keyword::ClipTxtLoad:
    case Keyword::ClipTxtBefor:
    case Keyword::ClipTxtBehnd:
    case Keyword::ClipTxtRemoveAsc:
    case Keyword::ClipTxtReplaceAsc:
    case Keyword::ClipToUppercase:
    case Keyword::ClipToLowercase:
    case Keyword::ClipTxtSend:
    case Keyword::ClipTxtTrim:
    case Keyword::ClipTxtUpcase:
    case Keyword::ClipTxtLowcase:
    case Keyword::ClipClear:
    case Keyword::IncClip:
    case Keyword::RichBegin:
    case Keyword::VarToClip:
    case Keyword::VarFromClip:
        return true;
    default:
        return false;
    }
}

// Keeps the nesting depth; the outermost run clears an unwinding request when it ends.
template <typename Unwind> class DepthGuard {
public:
    DepthGuard(int& depth, Unwind& unwind) : m_depth(depth), m_unwind(unwind) { ++m_depth; }
    ~DepthGuard() {
        if (--m_depth == 0) m_unwind = Unwind::None;
    }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
    Unwind& m_unwind;
};

} // namespace

/// While a run types: clicks are queued. From its first text on, the panel keeps its hands off the
/// keyboard focus until the run (with the clicks queued behind it) has ended: the window manager
/// acts on a click whenever it comes, also between two texts of the run, and a panel that took the
/// focus there would stop the next text.
class AssignRunner::TypingScope {
public:
    explicit TypingScope(AssignRunner& runner) : m_runner(runner) {
        ++m_runner.m_typing;
        if (!m_runner.m_focusKept) {
            m_runner.m_focusKept = true;
            desktop::skipFailure(lcRunner(), "keep the focus with the target",
                                 [this] { m_runner.m_shell.setTyping(true); });
        }
    }
    ~TypingScope() { --m_runner.m_typing; }
    TypingScope(const TypingScope&) = delete;
    TypingScope& operator=(const TypingScope&) = delete;

private:
    AssignRunner& m_runner;
};

/// Held by each entry of a run; when the last one ends, the panel may take the focus again.
class AssignRunner::RunScope {
public:
    explicit RunScope(AssignRunner& runner) : m_runner(runner) { ++m_runner.m_runScopes; }
    ~RunScope() {
        if (--m_runner.m_runScopes > 0 || !m_runner.m_focusKept) return;
        m_runner.m_focusKept = false;
        desktop::skipFailure(lcRunner(), "let the panel take the focus again",
                             [this] { m_runner.m_shell.setTyping(false); });
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    AssignRunner& m_runner;
};

AssignRunner::AssignRunner(store::AppState& state, const desktop::Desktop& desktop, Shell& shell)
    : m_state(state), m_desktop(desktop), m_shell(shell), m_commands(commandTable()) {}

// ------------------------------------------------------------------------------------------ entry

void AssignRunner::playClick(int index, int mouseButton, int shift) {
    if (m_typing > 0) {
        queueClick(index, mouseButton, shift);
        return;
    }
    const RunScope scope(*this);
    const bool outermost = m_depth == 0;
    play(index, mouseButton, shift, true);
    if (outermost) playQueued(m_outerTarget);
}

void AssignRunner::queueClick(int index, int mouseButton, int shift) {
    // A second run now would type into the middle of this one's text (and a click that took the
    // focus would send the rest into the panel); the click waits for this run to end instead.
    if (m_queued.size() >= kMaxQueued) {
        qCDebug(lcRunner, "a click while typing: %zu clicks wait already: refused", m_queued.size());
        desktop::skipFailure(lcRunner(), "beep", [this] { m_desktop.sound.beep(); });
        return;
    }
    qCDebug(lcRunner, "a click on button %d while typing: it plays when the run has ended", index);
    m_queued.push_back({index, mouseButton, shift, m_state.currentProfile, m_state.currentButton});
}

void AssignRunner::playQueued(store::WindowHandle target) {
    while (!m_queued.empty()) {
        const QueuedClick click = m_queued.front();
        m_queued.pop_front();
        if (click.profile != m_state.currentProfile) {
            // The panel shows another profile now: the button clicked is not there any more.
            qCDebug(lcRunner, "a queued click on profile %d, which is no longer shown: not played",
                    click.profile);
            desktop::skipFailure(lcRunner(), "beep", [this] { m_desktop.sound.beep(); });
            continue;
        }
        m_state.currentButton = click.button;
        m_queuedTarget = target;
        play(click.index, click.mouseButton, click.shift, true);
        m_queuedTarget.reset();
    }
}

std::size_t AssignRunner::dropQueued(const char* why) {
    const std::size_t dropped = m_queued.size();
    if (dropped) qCDebug(lcRunner, "%zu queued clicks not played: %s", dropped, why);
    m_queued.clear();
    return dropped;
}

void AssignRunner::play(int index, int mouseButton, int shift, bool restoreColour) {
    // Only the left and the right button have an assign; the field behind them is no assign.
    if (!isBuiltIn(shift) && mouseButton != 1 && mouseButton != 2) return;
    const RunScope scope(*this);
    DepthGuard guard(m_depth, m_unwind);
    try {
        playEntry(index, mouseButton, shift, restoreColour);
    } catch (const desktop::TypingInterrupted& stop) {
        typingStopped(stop.description());
    } catch (const desktop::Failure& failure) {
        errorHandler(failure.description());
    } catch (const std::exception& e) {
        errorHandler(QString::fromUtf8(e.what()));
    }
}

void AssignRunner::playEntry(int index, int mouseButton, int shift, bool restoreColour) {
    if (restoreColour && !m_state.keysEditActive) m_shell.restoreButtonColor(index);
    m_state.currentSide = mouseButton;

    RunContext run;
    if (m_state.keysEditActive) {
        m_shell.FillDates();
        endOfRun(run, false);
        return;
    }

    // A queued click plays into the window the run it waited for played into.
    run.target = m_queuedTarget ? *m_queuedTarget : chooseTarget();
    if (m_depth == 1) m_outerTarget = run.target;
    run.deliveryMode = m_state.activatorMode;

    // A click made with Control alone held waits until Control is released, and is then delivered
    // with the activator off. The panel's key events tell that Control is held, and so does the click
    // itself: the usual gesture holds Control in the target window, whose key events the panel never
    // sees; then the key's state on the desktop tells when it is released.
    const bool heldElsewhere = shift == store::kCtrlHeld && m_run.panelShiftState != store::kCtrlHeld;
    if (heldElsewhere) m_run.panelShiftState = store::kCtrlHeld;
    while (m_run.panelShiftState == store::kCtrlHeld) {
        desktop::skipFailure(lcRunner(), "keep the panel in front",
                             [this] { m_desktop.windows.activateApp(m_shell.activePanelCaption()); });
        m_desktop.events.waitForEvents(kControlPollSeconds);
        run.deliveryMode = store::ActivatorMode::Off;
        if (m_unwind != Unwind::None) return;
        if (heldElsewhere && m_run.panelShiftState == store::kCtrlHeld &&
            m_desktop.input.isKeyDown(desktop::keys::VK_CONTROL) == 0)
            m_run.panelShiftState = 0;
    }

    run.targetTitle = m_desktop.windows.windowTitle(run.target).left(kTitleLength);
    qCDebug(lcRunner, "button %d side %d: target %llu \"%s\"", m_state.currentButton, m_state.currentSide,
            static_cast<unsigned long long>(run.target), qUtf8Printable(run.targetTitle));

    QString text;
    if (isBuiltIn(shift)) {
        text = builtInAssign(shift);
    } else {
        const store::ButtonRecord& button =
            m_state.store.button(m_state.currentProfile, m_state.currentButton);
        text = m_state.currentSide == 1 ? button.leftAssign : button.rightAssign;
    }

    if (text.isEmpty()) {
        // An empty side opens the Keys editor on this button instead.
        const int button = m_state.currentButton;
        m_shell.openKeysEditFromMenu();
        m_state.currentButton = button;
        m_shell.FillDates();
        return;
    }

    if (mainLoop(run, text)) {
        endOfRun(run, true);
        tellPassedOver(run);
    }
}

store::WindowHandle AssignRunner::chooseTarget() {
    const store::WindowHandle panel = m_shell.panelWindow();
    const store::WindowHandle borderless = m_state.borderlessShown ? m_shell.borderlessWindow() : 0;
    for (const store::WindowHandle window : m_state.windowHistory) {
        if (window == 0 || window == panel || window == m_state.surveyWindow) continue;
        if (borderless != 0 && window == borderless) continue;
        return window;
    }
    return 0;
}

// ------------------------------------------------------------------------------------------ loop

template <typename F>
AssignRunner::Step AssignRunner::runStep(RunContext& run, const QString& what, F&& step) {
    QString description;
    try {
        step();
        return Step::Done;
    } catch (const desktop::TypingInterrupted& stop) {
        // The target lost the keyboard focus midway (or the window in front is the program's own):
        // the run ends here, in a lenient run too, or its next text would go where the user went.
        qCDebug(lcRunner, "%s: typing stopped after %lld of %lld", qUtf8Printable(what),
                static_cast<long long>(stop.typed()), static_cast<long long>(stop.total()));
        typingStopped(stop.description());
        return Step::Ended;
    } catch (const desktop::Failure& failure) {
        description = failure.description();
    } catch (const std::exception& e) {
        description = QString::fromUtf8(e.what());
    }
    if (!run.strictErrors) {
        qCDebug(lcRunner, "%s: skipped: %s", qUtf8Printable(what), qUtf8Printable(description));
        passOver(run, description);
        return Step::Skipped;
    }
    errorHandler(description);
    return Step::Ended;
}

bool AssignRunner::mainLoop(RunContext& run, const QString& assignText) {
    const QString text = normaliseAssign(assignText);
    QStringView rest(text);
    while (const auto piece = nextPiece(rest)) {
        QString chunk;
        switch (piece->kind) {
        case Piece::Kind::Text:
            chunk = piece->text.toString();
            rest = rest.sliced(piece->length);
            break;
        case Piece::Kind::UnclosedCommand:
            if (!run.strictErrors) {
                qCDebug(lcRunner, "{/%s has no closing \"}\": skipped with the rest of the assign",
                        qUtf8Printable(piece->text.left(40).toString()));
                passOver(run, unclosedDescription(piece->text.left(60)));
                return true;
            }
            errorHandler(unclosedDescription(piece->text));
            return false;
        case Piece::Kind::Command: {
            run.chunk.clear();
            run.remainder = rest;
            run.continueAt = piece->length;
            if (const auto keyword = matchCommand(piece->text)) {
                const Command command{*keyword, piece->text};
                const QString what = QStringLiteral("{/%1}").arg(piece->text.left(60));
                if (runStep(run, what, [&] { runCommand(run, command); }) == Step::Ended) return false;
            } else {
                qCDebug(lcRunner, "{/%s}: no such command: skipped",
                        qUtf8Printable(piece->text.left(60).toString()));
            }
            if (m_unwind != Unwind::None) return false;
            if (!run.skipReactivation && m_state.activatorMode != store::ActivatorMode::FormMode)
                activateTarget(run.targetTitle, run.target, 0);
            rest = rest.sliced(std::clamp<qsizetype>(run.continueAt, 0, rest.size()));
            chunk = run.chunk;
            run.chunk.clear();
            run.remainder = {};
            break;
        }
        }
        switch (deliver(run, chunk)) {
        case Delivery::Continue:
            break;
        case Delivery::Stopped:
            return true;
        case Delivery::Ended:
            return false;
        }
        run.skipReactivation = false;
    }
    return true;
}

void AssignRunner::runCommand(RunContext& run, const Command& command) {
    const CommandHandler handler = m_commands.find(command.keyword);
    if (!handler) {
        qCDebug(lcRunner, "{/%s}: no family carries the command out: skipped",
                qUtf8Printable(command.text.left(60).toString()));
        return;
    }
    if (usesClipboard(command.keyword)) m_desktop.clipboard.awaitTypedCopy();
    handler(*this, run, command);
}

// ------------------------------------------------------------------------------------------ delivery

AssignRunner::Delivery AssignRunner::deliver(RunContext& run, const QString& chunk) {
    const int passes = m_state.dualMode == 1 ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const store::ActivatorMode mode = pass == 0 ? run.deliveryMode : store::ActivatorMode::ClipboardOnly;
        if (!chunk.isEmpty() && runStep(run, QStringLiteral("deliver the text"),
                                        [&] { deliverPass(run, chunk, mode); }) == Step::Ended)
            return Delivery::Ended;
        if (m_unwind != Unwind::None) return Delivery::Ended;
        if (m_run.stopRequested) {
            m_run.stopRequested = false;
            return Delivery::Stopped;
        }
    }
    return Delivery::Continue;
}

void AssignRunner::deliverPass(RunContext& run, const QString& chunk, store::ActivatorMode mode) {
    QString keys = chunk;
    switch (mode) {
    case store::ActivatorMode::NetscapeActivator:
        keys.prepend(QStringLiteral("+{TAB}{TAB}"));
        break;
    case store::ActivatorMode::ExplorerActivator:
        keys.prepend(QStringLiteral("+{TAB}{TAB}{END}"));
        break;
    case store::ActivatorMode::DelayedSend:
        // The user clicks into the target's input line meanwhile; the panel must not react.
        timedWait(m_state.store.activatorDelays[0], false);
        break;
    case store::ActivatorMode::ClipboardOnly:
        keys.remove(u'{');
        keys.remove(u'}');
        m_desktop.clipboard.awaitTypedCopy();
        m_desktop.clipboard.setClipboardText(keys, desktop::ClipFormat::PlainText);
        keys.clear();
        break;
    default:
        break;
    }
    if (m_desktop.windows.foregroundWindow() != run.target)
        activateTarget(run.targetTitle, run.target, m_state.store.activatorDelays[1]);
    if (keys.isEmpty()) return;
    if (m_desktop.windows.foregroundWindow() == m_shell.panelWindow()) {
        qCDebug(lcRunner, "the panel is in front: nothing is typed");
        return;
    }
    // The events of the panel that run right after the text (a click made while it was typed) still
    // count as made while typing.
    const TypingScope typing(*this);
    m_desktop.input.sendKeyString(keys, true);
    m_desktop.events.pumpEvents();
}

// ------------------------------------------------------------------------------------------ end

void AssignRunner::endOfRun(const RunContext& run, bool played) {
    if (played && m_state.activatorMode == store::ActivatorMode::FormMode) {
        Pause(0.2, true);
        activateTarget(run.targetTitle, run.target, 0);
    }
    m_run.activationSuppressed = false;
    if (m_state.keysEditActive)
        m_shell.startFlash();
    else if (m_state.hideAfterClick)
        m_shell.hidePanel();
    m_shell.closeStopWindow();
}

void AssignRunner::passOver(RunContext& run, const QString& description) {
    if (run.passedOver++ == 0) run.firstPassedOver = description;
}

void AssignRunner::tellPassedOver(const RunContext& run) {
    // The run went on past the faulty steps, as a lenient run does; the user hears and reads that
    // not all was played, rather than wondering why nothing was typed.
    if (run.passedOver == 0) return;
    desktop::skipFailure(lcRunner(), "beep", [this] { m_desktop.sound.beep(); });
    QString text = run.firstPassedOver;
    if (run.passedOver == 2)
        text += QStringLiteral(" One more step was passed over.");
    else if (run.passedOver > 2)
        text += QStringLiteral(" %1 more steps were passed over.").arg(run.passedOver - 1);
    desktop::skipFailure(lcRunner(), "tell what was passed over", [&] {
        m_shell.showNotice(QStringLiteral("The assign was not played in full"), text);
    });
}

void AssignRunner::errorHandler(const QString& description) {
    dropQueued("the run they waited for ended with an error");
    m_run.activationSuppressed = false;
    desktop::ReportError(m_desktop.messageBoxes, description);
    m_shell.closeStopWindow();
}

void AssignRunner::typingStopped(const QString& description) {
    // The user went to another window in the middle of the text: nothing more of this run, nor of
    // the runs it is nested in, nor of the clicks that waited, goes anywhere.
    const std::size_t dropped = dropQueued("typing stopped");
    m_unwind = Unwind::TypingStopped;
    m_run.activationSuppressed = false;
    desktop::skipFailure(lcRunner(), "beep", [this] { m_desktop.sound.beep(); });
    QString text = description;
    if (dropped == 1)
        text += QStringLiteral(" A click made meanwhile was not played.");
    else if (dropped > 1)
        text += QStringLiteral(" %1 clicks made meanwhile were not played.").arg(dropped);
    desktop::skipFailure(lcRunner(), "tell that typing stopped",
                         [&] { m_shell.showNotice(QStringLiteral("Typing stopped"), text); });
    m_shell.closeStopWindow();
}

bool AssignRunner::playButton(int profile, int button) {
    if (m_unwind != Unwind::None) return false;
    if (m_depth >= kMaxNesting) {
        const store::ButtonRecord& record = m_state.store.button(profile, button);
        errorHandler(QStringLiteral("The button \"%1\" of the profile \"%2\" calls itself: /ME.BUTTON runs "
                                    "nest more than %3 deep. The assign was stopped.")
                         .arg(record.caption, m_state.store.profile(profile).name)
                         .arg(kMaxNesting));
        m_unwind = Unwind::NestingLimit;
        return false;
    }
    const int savedProfile = m_state.currentProfile;
    const int savedButton = m_state.currentButton;
    m_state.currentProfile = profile;
    m_state.currentButton = button;
    // The nested run plays a button that is not pressed and perhaps not shown: no colour to restore.
    play(0, 1, 0, false);
    m_state.currentButton = savedButton;
    m_state.currentProfile = savedProfile;
    return m_unwind == Unwind::None;
}

void AssignRunner::quitProgram() {
    dropQueued("the program ends");
    m_shell.quit();
    m_unwind = Unwind::Quit;
}

// ------------------------------------------------------------------------------------------ activation

void AssignRunner::activateTarget(const QString& title, store::WindowHandle window, double seconds) {
    if (m_run.activationSuppressed) return;
    if (m_state.activatorMode != store::ActivatorMode::FormMode) {
        desktop::skipFailure(lcRunner(), "activate the target",
                             [&] { m_desktop.windows.activateApp(title); });
        return;
    }
    // Form mode: a left click into the target's title bar.
    desktop::skipFailure(lcRunner(), "click the target's title bar", [&] {
        const desktop::Point back = m_desktop.input.lastMessagePos();
        const desktop::Placement placement = m_desktop.windows.windowPlacement(window);
        const desktop::Point at =
            titleBarClickPoint(placement.maximised ? desktop::Point{50, 10}
                                                   : desktop::Point{placement.left + 50, placement.top + 10});
        m_desktop.input.setCursorPos(at.x, at.y);
        desktop::skipFailure(lcRunner(), "click", [this] {
            m_desktop.input.postMouse(desktop::MouseButton::Left, desktop::KeyDirection::Down);
            m_desktop.input.postMouse(desktop::MouseButton::Left, desktop::KeyDirection::Up);
        });
        m_lastTitleClick = at;
        m_lastTitleClickTime = m_desktop.clock.secondsSinceMidnight();
        m_desktop.input.setCursorPos(back.x, back.y);
    });
    Pause(seconds, false);
}

desktop::Point AssignRunner::titleBarClickPoint(desktop::Point at) {
    // Two clicks at one place within the desktop's double-click time make a double click, and a
    // double click on a title bar maximises the window or restores it. That time is the window
    // manager's own (openbox keeps it in its configuration, nowhere to be asked), so a click that
    // follows the last one within the longest time a desktop lets a user set goes elsewhere instead:
    // the second of two places 30 pixels apart along the title bar, whichever lies farther from the
    // last click. Double clicks need the two clicks within a few pixels of each other everywhere.
    constexpr int kApart = 30;                  // pixels
    constexpr double kLongestDoubleClick = 5.0; // seconds
    if (!m_lastTitleClick) return at;
    double since = m_desktop.clock.secondsSinceMidnight() - m_lastTitleClickTime;
    if (since < 0) since += kDay; // past midnight
    const desktop::Point last = *m_lastTitleClick;
    if (since >= kLongestDoubleClick || std::abs(last.y - at.y) >= kApart) return at;
    const desktop::Point beside{at.x + kApart, at.y};
    return std::abs(last.x - at.x) <= std::abs(last.x - beside.x) ? beside : at;
}

// ------------------------------------------------------------------------------------------ waits

void AssignRunner::Pause(double seconds, bool letEventsRun) {
    const float start = static_cast<float>(m_desktop.clock.secondsSinceMidnight());
    waitUntil(static_cast<double>(start) + seconds, letEventsRun);
}

void AssignRunner::timedWait(double seconds, bool letEventsRun) {
    if (!(seconds > 0)) return;
    waitUntil(m_desktop.clock.secondsSinceMidnight() + seconds, letEventsRun);
}

void AssignRunner::waitUntil(double deadline, bool letEventsRun) {
    double previous = m_desktop.clock.secondsSinceMidnight();
    for (double now = previous; now < deadline; previous = now) {
        // Sleep in the event loop (or without it) until the deadline instead of polling the clock,
        // but wake up just after midnight, where the wait ends.
        const double slice = std::min(deadline - now, kDay - now + kAfterMidnight);
        if (letEventsRun)
            m_desktop.events.waitForEvents(slice);
        else
            m_desktop.events.sleep(slice);
        // The program is ending (its end was asked for while events ran), or a run nested in this
        // one ended them all (its typing was stopped): the run ends at once.
        if (m_unwind != Unwind::None) return;
        now = m_desktop.clock.secondsSinceMidnight();
        // The clock passed midnight: a sleep can step over the first seconds of the day, so a clock
        // that went back counts too.
        if (now < kMidnightGrace || now < previous) return;
    }
}

// ------------------------------------------------------------------------------------------ keys

void AssignRunner::sendKeyCode(int code, bool skipUp, bool skipDown, bool noExtended) {
    if (code < 0 || code > 255)
        throw desktop::Failure(QStringLiteral("The key code %1 lies outside 0 to 255.").arg(code));
    const int scan = m_desktop.input.keyToScanCode(code) & 0xFF;
    const bool extended = m_desktop.input.keyToChar(code) == 0 && !noExtended;
    if (!skipDown) m_desktop.input.postKey(code, scan, extended, desktop::KeyDirection::Down);
    if (!skipUp) m_desktop.input.postKey(code, scan, extended, desktop::KeyDirection::Up);
}

} // namespace assign
