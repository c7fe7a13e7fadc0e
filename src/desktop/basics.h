#pragma once
// The words every concern of the desktop shares: its failure, the handle of a window, a point, a
// size and a rectangle. Units are those of the data files, so that profiles move between platforms unchanged:
// pixels for the pointer, the mouse and window places, twips (1/1440 inch) for the screen's size.
//
// Failure rule: an operation that cannot do what it promises throws desktop::Failure with a
// description a user can read. Callers that ignore failures catch it (failures.h); none escapes a Qt
// event handler.

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace desktop {

/// A native top-level window handle (X11: the client window id); 0 means none.
using WindowId = std::uint64_t;

/// A failed desktop operation. `description()` is the text shown to the user.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

/// sendKeyString stopped before its end, or typed nothing, so that no key went into another window
/// than the one that had the keyboard focus when it began: that window lost the focus midway (the
/// user switched windows, or clicked one of the program's own), or it is one of the program's own,
/// which are never typed into. `typed()` of the `total()` characters and keys of the key string went
/// in; the keys held were released. The description says so for the user.
class TypingInterrupted : public Failure {
public:
    enum class Reason {
        FocusMoved, // the window lost the keyboard focus (possibly before the first key)
        OwnWindow,  // the window with the focus is one of the program's own: nothing was typed
    };
    TypingInterrupted(const QString& description, Reason reason, qsizetype typed, qsizetype total)
        : Failure(description), m_reason(reason), m_typed(typed), m_total(total) {}
    Reason reason() const { return m_reason; }
    qsizetype typed() const { return m_typed; }
    qsizetype total() const { return m_total; }

private:
    Reason m_reason;
    qsizetype m_typed;
    qsizetype m_total;
};

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace desktop
