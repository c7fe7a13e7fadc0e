#pragma once
// Looks at the X server the way a test needs to, on a connection of its own. Standard C++ in the
// interface: the Xlib headers stay in x11probe.cpp, away from the Qt headers of the tests.

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

class X11Probe {
public:
    /// Throws std::runtime_error when the display cannot be reached.
    explicit X11Probe(const std::string& display);
    ~X11Probe();
    X11Probe(const X11Probe&) = delete;
    X11Probe& operator=(const X11Probe&) = delete;

    bool rootHasProperty(const std::string& name);
    bool selectionHasOwner(const std::string& selection);
    /// The window that owns a selection (CLIPBOARD ...), 0 when none.
    std::uint64_t selectionOwner(const std::string& selection);

    /// The keycodes that are down now.
    std::vector<int> keysDown();
    /// The symbols of a key in its first group, all levels; empty for a key without symbols.
    std::vector<std::uint32_t> keysyms(int keycode);
    /// The keycode and level-0 symbol of the first key that carries `keysym`, 0 when none.
    int keycodeOf(std::uint32_t keysym);
    /// The entries of the record of borrowed spare keys: {owner window, keycode, lower, upper} each.
    std::vector<std::uint32_t> borrowedKeyRecord();
    /// The ids of the windows whose WM_CLASS instance or class equals `name`, mapped ones only.
    std::vector<std::uint64_t> windowsOfClass(const std::string& name);
    /// True when the window manager lists the window among its clients (_NET_CLIENT_LIST) and has
    /// given it a state (WM_STATE normal or iconic).
    bool isManaged(std::uint64_t window);
    /// The icons embedded in the tray host (trayer): the windows with a WM_CLASS inside its panel.
    std::vector<std::uint64_t> trayIcons();
    /// Locks the keyboard group (layout) `group`, as a layout switch key would; returns when done.
    void lockGroup(int group);
    /// The names of the states in the window's _NET_WM_STATE.
    std::vector<std::string> windowStates(std::uint64_t window);
    /// The names of the types in the window's _NET_WM_WINDOW_TYPE.
    std::vector<std::string> windowTypes(std::uint64_t window);
    /// Asks the window manager to add or remove up to two states (_NET_WM_STATE_MAXIMIZED_VERT ...).
    void requestWindowState(std::uint64_t window, bool add, const std::string& first,
                            const std::string& second = {});
    /// Place and size of the window manager's frame around a client window (the top-level window
    /// that holds it): x, y, width, height.
    std::vector<int> frameGeometry(std::uint64_t window);
    /// True while the window is in the iconic (minimised) state.
    bool isIconic(std::uint64_t window);
    void deleteProperty(std::uint64_t window, const std::string& name);
    /// Sets a property of 32-bit numbers as type CARDINAL.
    void setCardinals(std::uint64_t window, const std::string& name, const std::vector<long>& values);
    /// Sets a text property as type STRING (Latin-1 bytes).
    void setLatin1Property(std::uint64_t window, const std::string& name, const std::string& latin1);
    /// Makes a window of the probe's own inside `parent` (0: the root), mapped or not.
    std::uint64_t createWindow(std::uint64_t parent = 0, bool mapped = false);
    /// Gives the window the state a window manager gives the clients it manages (WM_STATE normal).
    void markAsClient(std::uint64_t window);
    /// Moves the input focus to the window (0: to none), as a window manager does.
    void setInputFocus(std::uint64_t window);
    void destroyWindow(std::uint64_t window);
    /// The root's _NET_ACTIVE_WINDOW; 0 when it names none.
    std::uint64_t activeWindowProperty();
    /// Writes the root's _NET_ACTIVE_WINDOW as a window manager announces the active window.
    void setActiveWindowProperty(std::uint64_t window);
    /// The window manager's client windows from the bottom of the stacking order to its top
    /// (_NET_CLIENT_LIST_STACKING).
    std::vector<std::uint64_t> stackingOrder();
    /// The window that `window` is transient for (WM_TRANSIENT_FOR), 0 when none.
    std::uint64_t transientFor(std::uint64_t window);
    /// True when both are managed and `upper` stands above `lower` in the stacking order.
    bool isAbove(std::uint64_t upper, std::uint64_t lower);
    /// Geometry of a window relative to the root: x, y, width, height; all 0 when it is gone.
    std::vector<int> geometry(std::uint64_t window);

private:
    std::vector<std::string> atomNames(std::uint64_t window, const char* property);
    /// The window's WM_STATE (NormalState, IconicState ...), -1 when it has none.
    long wmState(std::uint64_t window);

    void* m_display = nullptr;
};

} // namespace e2e
