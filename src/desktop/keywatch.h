#pragma once
// Key presses of the program's own windows as the display server delivers them, before the toolkit
// handles them. The toolkit's composing of dead keys takes a dead key (and the key that completes
// it) before any widget sees a key event of it; a watch sees those presses too, and may take one away
// from the toolkit altogether. The implementation is chosen in CMake with the toolkit glue
// (qt/glue/x11keywatch.cpp for Qt on xcb, qt/glue/nullkeywatch.cpp where there is none).

#include <QFlags>
#include <Qt>

#include <cstdint>
#include <functional>
#include <memory>

class QWindow;

namespace desktop {

/// One key press, as a watch sees it.
struct NativeKeyPress {
    QWindow* window = nullptr;         // the program's window the key went to
    std::uint32_t nativeScanCode = 0;  // as QKeyEvent::nativeScanCode names the key
    Qt::KeyboardModifiers modifiers{}; // Shift, Control and Alt held with it
};

class KeyPressWatch {
public:
    /// Calls `handler` for every key press of the program's windows, on the program's thread, before
    /// the toolkit handles it; when `handler` returns true the toolkit never sees the press.
    explicit KeyPressWatch(std::function<bool(const NativeKeyPress&)> handler);
    ~KeyPressWatch();
    KeyPressWatch(const KeyPressWatch&) = delete;
    KeyPressWatch& operator=(const KeyPressWatch&) = delete;

    /// Whether presses are seen at all (not offscreen, nor where the toolkit's events are not known).
    bool watching() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace desktop
