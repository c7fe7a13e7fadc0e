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
