#pragma once
// AssignRunner: plays one assign into the target window.

#include "desktop/desktop.h"
#include "shell.h"
#include "store/appstate.h"

#include <QString>

namespace assign {

class AssignRunner {
public:
    AssignRunner(store::AppState& state, desktop::Desktop& desktop, Shell& shell);

    /// The entry of every run: `index` the panel button whose colour is restored, `mouseButton`
    /// 1 left / 2 right (0 from the built-in callers), `shift` the click's shift state, or 10..12 for
    /// the built-in assigns (trim, upper case, lower case of the clipboard text).
    void playClick(int index, int mouseButton, int shift);

    /// Brings the target to the front, by title (or by a title-bar click in Form mode).
    void activateTarget(const QString& title, store::WindowHandle window, double seconds);

    /// A timed wait; with `letEventsRun` pending events run meanwhile.
    void Pause(double seconds, bool letEventsRun);

    /// One key down and/or up by virtual-key code. Throws desktop::Failure outside 0..255.
    void sendKeyCode(int code, bool skipUp, bool skipDown, bool noExtended);

private:
    store::AppState& m_state;
    desktop::Desktop& m_desktop;
    Shell& m_shell;
};

} // namespace assign
