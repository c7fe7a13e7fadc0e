#pragma once
// plinkerpad-target as the tests see it: started on the virtual desktop, its log read as it grows.

#include "virtualdesktop.h"
#include "x11probe.h"

#include <QFile>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace e2e {

struct TargetKeyEvent {
    qint64 ms = 0;
    bool press = false;
    int qtKey = 0;
    std::uint32_t keysym = 0;
    int scanCode = 0;
    QString modifiers; // letters S C A M K G, "-" for none
    bool autoRepeat = false;
    QString text;
};

struct TargetMouseEvent {
    qint64 ms = 0;
    int button = 0; // Qt::MouseButton
    QPoint global;
    QPoint local;
};

/// The log of one run of plinkerpad-target, read incrementally.
class TargetLog {
public:
    explicit TargetLog(const QString& path);

    /// Reads the lines written since the last call.
    void update();

    std::uint64_t windowId() const { return m_windowId; }
    bool active() const { return m_active; }
    /// The window's size as it last had it.
    QSize size() const { return m_size; }
    /// The document, rebuilt from the recorded changes.
    const QString& text() const { return m_text; }
    const std::vector<TargetKeyEvent>& keys() const { return m_keys; }
    const std::vector<TargetMouseEvent>& mouse() const { return m_mouse; }
    const QString& html() const { return m_html; }
    /// Time of the last change of the document, 0 when none.
    qint64 lastChangeMs() const { return m_lastChangeMs; }

private:
    void parse(const QString& line);

    QFile m_file;
    QByteArray m_pending;
    std::uint64_t m_windowId = 0;
    bool m_active = false;
    QSize m_size;
    QString m_text;
    QString m_html;
    qint64 m_lastChangeMs = 0;
    std::vector<TargetKeyEvent> m_keys;
    std::vector<TargetMouseEvent> m_mouse;
};

/// A running plinkerpad-target with a title; stopped when it goes.
class Target {
public:
    /// How it logs: every key event and change as it comes; the same, each line written through to
    /// the disk before the next event (a target that is itself slow); or only its text when it is
    /// idle, no key events (keys() stays empty).
    enum class Logging { Events, SyncedEvents, Light };
    /// Starts it and waits until its window is there. `rich`: a rich-text area.
    Target(VirtualDesktop& desktop, const QString& title, bool rich = false,
           const QString& geometry = QStringLiteral("640x400+100+100"), Logging logging = Logging::Events);
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    /// True when the window reported itself ready and the window manager took it in.
    bool ready() { return m_log.windowId() != 0 && m_desktop.probe().isManaged(m_log.windowId()); }
    std::uint64_t windowId() const { return m_log.windowId(); }
    TargetLog& log() {
        m_log.update();
        return m_log;
    }
    QString text() { return log().text(); }
    /// Waits until the document equals `expected`.
    bool waitForText(const QString& expected, int timeoutMs = VirtualDesktop::kStateWaitMs);
    /// Waits until the window says it is active.
    bool waitActive(int timeoutMs = VirtualDesktop::kStateWaitMs);
    /// Waits until the window says it is active and the window manager announces it as the active
    /// window (the announcement plinkerpad follows the foreground window by).
    bool waitInFront(int timeoutMs = VirtualDesktop::kStateWaitMs);

    QProcess* process() const { return m_process; }

private:
    static QString newLogPath(VirtualDesktop& desktop);

    VirtualDesktop& m_desktop;
    QString m_logPath;
    QProcess* m_process = nullptr;
    TargetLog m_log;
};

} // namespace e2e
