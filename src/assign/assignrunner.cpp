#include "assignrunner.h"

namespace assign {

AssignRunner::AssignRunner(store::AppState& state, desktop::Desktop& desktop, Shell& shell)
    : m_state(state), m_desktop(desktop), m_shell(shell) {}

} // namespace assign
