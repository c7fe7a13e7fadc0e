#pragma once
// The panel's event and timer handlers run their work through guarded(), so that no exception leaves
// them (a failing desktop call ends only the step it was part of).

namespace panel {

template <typename F> void guarded(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

} // namespace panel
