#pragma once
// WindowRegistry: the one place where the program's windows are created, opened, found and closed.
// Each window of assign::AppWindow is registered once with the way to make it (each window folder
// has a registerWindows function; the program's start calls them); the panel opens them through
// the registry by name, and anything that needs an open window asks the registry for it.
//
// A modal window is made when it opens and destroyed when it has closed; open() returns then. A
// window that is not modal is made at its first opening, shown, and destroyed when it closes; while
// it is open, opening it again brings it to the front.

#include "assign/shell.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace dialogs {

class WindowRegistry {
public:
    enum class Modality { Modal, Modeless };

    /// Makes the window (a top-level widget; a QDialog for the modal ones is usual, not required).
    using Factory = std::function<std::unique_ptr<QWidget>()>;

    /// What the panel may ask of an open window besides opening and closing it.
    struct Hooks {
        /// The window fills itself from the state: the Keys editor from currentButton and
        /// currentSide (FillDates), the Clip History from what the recording has just seen.
        std::function<void(QWidget&)> fill = {};
        /// The window closes as its OK button does (the Image Memory saves first); without this
        /// hook, confirm closes it as its close box does.
        std::function<void(QWidget&)> confirm = {};
    };

    WindowRegistry() = default;
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    /// Registers (or replaces) how `window` is made.
    void add(assign::AppWindow window, Modality modality, Factory create, Hooks hooks);
    void add(assign::AppWindow window, Modality modality, Factory create);
    bool has(assign::AppWindow window) const;

    /// Opens the window; a modal one returns when it has closed. False when no such window is
    /// registered (the caller beeps).
    bool open(assign::AppWindow window);

    /// The window while it is open; null otherwise.
    QWidget* find(assign::AppWindow window) const;
    template <class W> W* find(assign::AppWindow window) const { return qobject_cast<W*>(find(window)); }
    bool isOpen(assign::AppWindow window) const { return find(window) != nullptr; }

    /// Closes the open window as its close box does (the window's own close handling runs).
    void close(assign::AppWindow window);
    /// Minimises or restores the open window (the edge hide takes the tool windows with the panel).
    void minimise(assign::AppWindow window);
    void restore(assign::AppWindow window);
    /// Runs the window's fill hook while it is open.
    void fill(assign::AppWindow window);
    /// Closes the open window as its OK button does (its confirm hook, else as close does).
    void confirm(assign::AppWindow window);

    /// Closes every open window (the program ends).
    void closeAll();

private:
    struct Entry {
        Modality modality = Modality::Modal;
        Factory create;
        Hooks hooks;
        QPointer<QWidget> open; // the window while it exists
    };
    Entry& entry(assign::AppWindow window);
    const Entry& entry(assign::AppWindow window) const;

    std::array<Entry, assign::kAppWindowCount> m_entries;
};

} // namespace dialogs
