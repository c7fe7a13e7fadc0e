#pragma once
// The panel's six timers, found by their object names: timChckActiveWin (50 ms, the tracking tick),
// timMousePos (200 ms, the edge hide), timFlash (250 ms, the selected button's flashing), timTitleOff
// (3500 ms, one shot: the caption back to the profile name), timStartmode (50 ms, one shot: the start
// mode) and timW95Focus (500 ms, one shot: the focus back to the window the user was in). They are
// made stopped; PanelController connects each to the part whose tick it is.

#include <QObject>
#include <QTimer>

#include <functional>

namespace panel {

class PanelTimers : public QObject {
public:
    explicit PanelTimers(QObject* parent);

    QTimer timChckActiveWin;
    QTimer timMousePos;
    QTimer timFlash;
    QTimer timTitleOff;
    QTimer timStartmode;
    QTimer timW95Focus;

    /// Runs `tick` at every timeout of `timer`; a failure of the tick is logged and goes no further.
    void onTick(QTimer& timer, std::function<void()> tick);
    /// Stops all six (the panel's unload step).
    void stopAll();
};

} // namespace panel
