#pragma once
// Keeps the X server time that Qt uses for its requests fresh.
//
// Qt takes the clipboard with the time of the last event it saw. When another program has taken the
// clipboard since, the server ignores the request (a selection owner with an older time loses), and
// the text never reaches the clipboard. Before it takes the clipboard, the desktop has the server send
// Qt an event with the current time: a property change on a window of Qt's own, which Qt reads the
// time from.

#include "desktop/os.h"

#include <QAbstractNativeEventFilter>

#include <memory>

class QWindow;

namespace desktop {

class ServerTime : public QAbstractNativeEventFilter {
public:
    explicit ServerTime(os::Backend& backend);
    ~ServerTime() override;

    /// Has the server send the event and runs Qt's events until Qt has read it (at most 200 ms).
    void refresh();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    os::Backend& m_backend;
    std::unique_ptr<QWindow> m_window; // never shown
    bool m_seen = false;
};

} // namespace desktop
