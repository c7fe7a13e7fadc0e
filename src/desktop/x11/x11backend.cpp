#include "x11backend.h"

#include "desktop/keys/virtualkeys.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <poll.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

namespace desktop::x11 {

namespace {

using Clock = std::chrono::steady_clock;

std::string latin1ToUtf8(const unsigned char* text, std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

constexpr long kSourcePager = 2; // EWMH source indication: a pager or taskbar, acting for the user

} // namespace

X11Backend::X11Backend(const std::string& displayName) : m_connection(displayName) {
    Display* d = m_connection.display();
    const Window root = m_connection.root();

    const char* names[] = {"_NET_ACTIVE_WINDOW",
                           "_NET_CLIENT_LIST",
                           "_NET_CLIENT_LIST_STACKING",
                           "_NET_WM_NAME",
                           "UTF8_STRING",
                           "_NET_WM_STATE",
                           "_NET_WM_STATE_MAXIMIZED_VERT",
                           "_NET_WM_STATE_MAXIMIZED_HORZ",
                           "_NET_WM_STATE_ABOVE",
                           "_NET_FRAME_EXTENTS",
                           "WM_STATE",
                           "COMPOUND_TEXT",
                           "_PLINKERPAD_TIMESTAMP",
                           "_NET_SUPPORTING_WM_CHECK",
                           "_NET_WM_WINDOW_TYPE",
                           "_NET_WM_WINDOW_TYPE_DESKTOP",
                           "_NET_WM_WINDOW_TYPE_DOCK"};
    Atom atoms[std::size(names)] = {};
    XInternAtoms(d, const_cast<char**>(names), static_cast<int>(std::size(names)), False, atoms);
    m_atoms = {atoms[0], atoms[1],  atoms[2],  atoms[3],  atoms[4],  atoms[5],  atoms[6],  atoms[7], atoms[8],
               atoms[9], atoms[10], atoms[11], atoms[12], atoms[13], atoms[14], atoms[15], atoms[16]};

    int event = 0, error = 0, major = 0, minor = 0;
    m_xtest = XTestQueryExtension(d, &event, &error, &major, &minor);
    if (!m_xtest) os::logWarning("x11", "no XTEST extension: nothing can be typed or clicked");

    int opcode = 0;
    major = XkbMajorVersion;
    minor = XkbMinorVersion;
    if (XkbQueryExtension(d, &opcode, &m_xkbEventBase, &error, &major, &minor)) {
        XkbSelectEvents(d, XkbUseCoreKbd, XkbMapNotifyMask | XkbNewKeyboardNotifyMask,
                        XkbMapNotifyMask | XkbNewKeyboardNotifyMask);
        XkbSelectEventDetails(d, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask);
    } else {
        m_xkbEventBase = -1;
        os::logDebug("x11", "no XKB extension: keyboard layout changes are not followed");
    }

    if (XQueryExtension(d, "XInputExtension", &m_xiOpcode, &event, &error)) {
        major = 2;
        minor = 2;
        if (XIQueryVersion(d, &major, &minor) == Success && major >= 2) {
            // The raw events themselves are listened to only while the key state is asked for.
            findSyntheticDevices();
        } else {
            m_xiOpcode = -1;
            os::logDebug("x11", "no XInput 2: keys and buttons pressed elsewhere are not seen");
        }
    } else {
        m_xiOpcode = -1;
        os::logDebug("x11", "no XInput extension: keys and buttons pressed elsewhere are not seen");
    }

    // The active window's changes, and the answers of windows to round trips, which they send to
    // the root for the window manager: GTK for substructure, Qt for structure notification.
    XSelectInput(d, root, PropertyChangeMask | SubstructureNotifyMask | StructureNotifyMask);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    attributes.override_redirect = True;
    m_private = XCreateWindow(d, root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                              CWEventMask | CWOverrideRedirect, &attributes);

    // Every change of the clipboard's owner, reported the moment it happens.
    if (XFixesQueryExtension(d, &m_xfixesEventBase, &error)) {
        major = 5;
        minor = 0;
        XFixesQueryVersion(d, &major, &minor);
        XFixesSelectSelectionInput(d, m_private, m_connection.atom("CLIPBOARD"),
                                   XFixesSetSelectionOwnerNotifyMask |
                                       XFixesSelectionWindowDestroyNotifyMask |
                                       XFixesSelectionClientCloseNotifyMask);
        m_clipboardSerial = 1;
    } else {
        m_xfixesEventBase = -1;
        os::logDebug("x11", "no XFIXES extension: the clipboard's owner changes are not seen");
    }

    m_spares = std::make_unique<SpareKeys>(m_connection, m_private);
    m_pace = std::make_unique<TargetPace>(m_connection);
    if (m_xkbEventBase >= 0) {
        try {
            m_spares->reclaimAbandoned();
        } catch (const os::OsFailure& e) {
            // Tried again at the next start.
            os::logDebug("x11", std::string("giving back spare keys left bound: skipped: ") + e.what());
        }
    }
    readActiveWindow();
    XSync(d, False);
}

X11Backend::~X11Backend() {
    m_watch.reset();
    try {
        releaseHeldInput();
    } catch (const os::OsFailure& e) {
        os::logDebug("x11", std::string("releasing the keys held at the end: skipped: ") + e.what());
    }
    try {
        m_spares->restoreAll();
    } catch (const os::OsFailure& e) {
        // The display went away: the next start gives back what is left.
        os::logDebug("x11", std::string("giving back the spare keys at the end: skipped: ") + e.what());
    }
    m_spares.reset();
    m_pace.reset();
    m_keymap.reset();
    XDestroyWindow(m_connection.display(), m_private);
    XSync(m_connection.display(), False);
}

// ------------------------------------------------------------------------------------------ events

void X11Backend::processEvents() {
    Display* d = m_connection.display();
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        handleEvent(event);
    }
    if (m_listening && Clock::now() - m_lastQuestion > kListenQuiet) listenToInput(false);
    if (m_watch) m_watch->served();
}

void X11Backend::listenToInput(bool listen) {
    if (m_xiOpcode < 0 || listen == m_listening) return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (listen) {
        XISetMask(bits, XI_RawKeyPress);
        XISetMask(bits, XI_RawKeyRelease);
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawButtonRelease);
    }
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(m_connection.display(), m_connection.root(), &mask, 1);
    XFlush(m_connection.display());
    m_listening = listen;
    // The state kept from the events is good only while they come.
    m_haveState = false;
    os::logDebug("x11", listen ? "key state: listening to raw input" : "key state: no longer listening");
}

void X11Backend::watchEvents(std::function<void()> wake) {
    m_watch.reset();
    if (wake)
        m_watch = std::make_unique<EventWatch>(ConnectionNumber(m_connection.display()), std::move(wake));
}

void X11Backend::drainQueued() {
    Display* d = m_connection.display();
    while (XEventsQueued(d, QueuedAlready) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        handleEvent(event);
    }
}

// ------------------------------------------------------------------------------ own input

X11Backend::OwnInput::OwnInput(X11Backend& backend) : m_backend(backend) {
    ++m_backend.m_ownInputDepth;
}

X11Backend::OwnInput::~OwnInput() {
    // The server turns synthetic input into events while it handles the request, so once it has
    // answered a round trip the raw events of what was sent are in this connection's queue: they
    // are read while they still count as the program's own.
    if (m_backend.m_ownInputDepth == 1 && m_backend.m_listening && !m_backend.m_syntheticDevices.empty()) {
        XSync(m_backend.m_connection.display(), False);
        m_backend.drainQueued();
    }
    --m_backend.m_ownInputDepth;
}

void X11Backend::findSyntheticDevices() {
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(m_connection.display(), XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        const XIDeviceInfo& info = devices[i];
        const bool slave = info.use == XISlaveKeyboard || info.use == XISlavePointer;
        if (slave && info.name && std::string_view(info.name).find("XTEST") != std::string_view::npos)
            m_syntheticDevices.push_back(info.deviceid);
    }
    if (devices) XIFreeDeviceInfo(devices);
}

bool X11Backend::isOwnInput(int sourceDevice) const {
    return m_ownInputDepth > 0 && std::find(m_syntheticDevices.begin(), m_syntheticDevices.end(),
                                            sourceDevice) != m_syntheticDevices.end();
}

void X11Backend::handleEvent(XEvent& event) {
    Display* d = m_connection.display();
    m_awayForeground.reset();
    m_kindKnown.reset();
    if (m_pace && m_pace->handleEvent(event)) return;
    if (event.type == FocusIn || event.type == FocusOut) {
        // The focus moved into or out of the active window. Moves to and from its own child
        // windows keep it inside; a keyboard grab (a menu) leaves the focus where it is; the
        // pointer's window under a PointerRoot focus is not the focus.
        const XFocusChangeEvent& focus = event.xfocus;
        if (m_watched && focus.window == m_watched && focus.detail != NotifyPointer &&
            focus.mode != NotifyGrab && focus.mode != NotifyUngrab) {
            const bool away =
                event.type == FocusOut && focus.detail != NotifyInferior && focus.detail != NotifyPointerRoot;
            if (away != m_focusAway) {
                m_focusAway = away;
                ++m_titleSerial;
            }
        }
        return;
    }
    if (event.type == PropertyNotify) {
        const XPropertyEvent& p = event.xproperty;
        if (p.window == m_connection.root() && p.atom == m_atoms.netActiveWindow)
            readActiveWindow();
        else if (p.window == m_watched && m_watched && (p.atom == m_atoms.netWmName || p.atom == XA_WM_NAME))
            ++m_titleSerial;
        return;
    }
    if (event.type == DestroyNotify) {
        if (m_watched && event.xdestroywindow.window == m_watched) {
            // The foreground window is gone, and its event mask with it. Until the window manager
            // names the next one there is none: a window made after it may carry the same id (a
            // program that ended and one started after it reuse the ids), and that one is not in
            // front before the window manager says so.
            m_watched = 0;
            m_active = 0;
            m_focusAway = false;
            ++m_titleSerial;
        }
        return;
    }
    if (event.type == MappingNotify) {
        XRefreshKeyboardMapping(&event.xmapping);
        m_keymapDirty = true;
        return;
    }
    if (m_xfixesEventBase >= 0 && event.type == m_xfixesEventBase + XFixesSelectionNotify) {
        ++m_clipboardSerial;
        return;
    }
    if (m_xkbEventBase >= 0 && event.type == m_xkbEventBase) {
        m_keymapDirty = true;
        return;
    }
    if (event.type == GenericEvent && event.xcookie.extension == m_xiOpcode &&
        XGetEventData(d, &event.xcookie)) {
        const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
        const int detail = raw->detail;
        const bool own = isOwnInput(raw->sourceid);
        switch (event.xcookie.evtype) {
        case XI_RawKeyPress:
            if (detail >= 0 && detail < 256) {
                m_ownKeys.set(detail, own);
                if (own) break;
                m_keysDown.set(detail);
                if (m_keymapDirty) rebuildKeyTables();
                for (int vk : m_virtualKeysOfKey[detail])
                    m_pressedSince[vk] = true;
            }
            break;
        case XI_RawKeyRelease:
            if (detail >= 0 && detail < 256) {
                m_keysDown.reset(detail);
                m_ownKeys.reset(detail);
            }
            break;
        case XI_RawButtonPress:
        case XI_RawButtonRelease: {
            const bool press = event.xcookie.evtype == XI_RawButtonPress;
            if (detail > 0 && detail < 16) {
                m_ownButtons.set(detail, press && own);
                if (press && own) break;
                m_buttonsDown.set(detail, press);
            }
            int vk = 0;
            switch (detail) {
            case 1:
                vk = 1;
                break;
            case 3:
                vk = 2;
                break;
            case 2:
                vk = 4;
                break;
            case 8:
                vk = 5;
                break;
            case 9:
                vk = 6;
                break;
            default:
                break;
            }
            if (press && vk) m_pressedSince[vk] = true;
            break;
        }
        default:
            break;
        }
        XFreeEventData(d, &event.xcookie);
    }
}

// ----------------------------------------------------------------------------------------- windows

std::vector<unsigned long> X11Backend::readCardinals(Window window, Atom property, Atom type, bool* exists) {
    std::vector<unsigned long> values;
    if (exists) *exists = false;
    Connection::ErrorTrap trap(m_connection);
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_connection.display(), window, property, 0, 65536, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        actualType != None) {
        if (exists) *exists = true;
        if (data && format == 32 && actualType == type) {
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            values.assign(longs, longs + count);
        }
    }
    if (data) XFree(data);
    return values;
}

std::optional<std::string> X11Backend::readUtf8(Window window, Atom property) {
    Connection::ErrorTrap trap(m_connection);
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<std::string> text;
    if (XGetWindowProperty(m_connection.display(), window, property, 0, 4096, False, AnyPropertyType,
                           &actualType, &format, &count, &after, &data) == Success &&
        data && format == 8) {
        if (actualType == m_atoms.utf8String) {
            text = std::string(reinterpret_cast<const char*>(data), count);
        } else if (actualType == XA_STRING) {
            text = latin1ToUtf8(data, count);
        } else if (actualType == m_atoms.compoundText) {
            XTextProperty textProperty{data, actualType, format, count};
            char** list = nullptr;
            int n = 0;
            if (Xutf8TextPropertyToTextList(m_connection.display(), &textProperty, &list, &n) >= Success &&
                n > 0) {
                text = std::string(list[0]);
            }
            if (list) XFreeStringList(list);
        }
    }
    if (data) XFree(data);
    return text;
}

void X11Backend::readActiveWindow() {
    bool exists = false;
    const auto values = readCardinals(m_connection.root(), m_atoms.netActiveWindow, XA_WINDOW, &exists);
    m_ewmhActive = exists;
    setActive(values.empty() ? 0 : values.front());
}

void X11Backend::setActive(os::WindowId window) {
    m_active = window;
    if (m_active != m_watched) {
        // Title changes of the active window come as PropertyNotify events on this connection, its
        // end as a DestroyNotify, the focus leaving it as a FocusOut (its own event mask on that
        // window: the window's owner and other clients are not affected).
        Display* d = m_connection.display();
        Connection::ErrorTrap trap(m_connection);
        if (m_watched) XSelectInput(d, m_watched, NoEventMask);
        m_watched = static_cast<Window>(m_active);
        m_focusAway = false;
        m_awayForeground.reset();
        if (m_watched) {
            XSelectInput(d, m_watched, PropertyChangeMask | StructureNotifyMask | FocusChangeMask);
            // Where the focus is now; each later move comes as an event.
            m_focusAway = focusElsewhere(m_watched);
        }
        ++m_titleSerial;
    }
}

std::uint64_t X11Backend::titleSerial() {
    processEvents();
    // Without EWMH the foreground window is found afresh on every call: so is its title. So it is
    // while the focus is away from the window the window manager named, unless it is found in that
    // window after all (the window manager's frame around it holds the focus), whose title changes
    // come as events.
    if (!m_ewmhActive || (m_focusAway && foregroundWindow() != m_watched)) ++m_titleSerial;
    return m_titleSerial;
}

Window X11Backend::clientOf(Window topLevel) {
    // The client is the window with WM_STATE: the top-level window itself, or a window inside the
    // window manager's frame.
    std::vector<Window> queue{topLevel};
    for (std::size_t i = 0; i < queue.size() && i < 256; ++i) {
        bool exists = false;
        readCardinals(queue[i], m_atoms.wmState, m_atoms.wmState, &exists);
        if (exists) return queue[i];
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        Connection::ErrorTrap trap(m_connection);
        if (XQueryTree(m_connection.display(), queue[i], &rootReturn, &parent, &children, &n)) {
            queue.insert(queue.end(), children, children + n);
            if (children) XFree(children);
        } else {
            os::logDebug("x11", "looking for the client of a window: a window went away: skipped");
        }
    }
    return 0;
}

os::WindowId X11Backend::foregroundWindow() {
    processEvents();
    os::WindowId window = 0;
    if (!m_ewmhActive) {
        window = focusedTopLevel(false); // no EWMH window manager
    } else if (!m_focusAway) {
        window = m_active;
    } else {
        // The focus has left the window the window manager named, which names the next one a moment
        // later (openbox: once it has seen the focus arrive): keys go where the focus is, and so does
        // a click on the panel that the window manager has focused before the program sees the
        // click. Looked up again only after events came, for a focus that the window manager never
        // names.
        if (!m_awayForeground) m_awayForeground = focusedTopLevel(true);
        window = *m_awayForeground;
    }
    // The window manager's own window (it holds the focus while no program's window has it), the
    // desktop's background and its docks are no program's window in front.
    return isDesktopsOwn(window) ? 0 : window;
}

bool X11Backend::isDesktopsOwn(os::WindowId window) {
    if (window == 0) return false;
    if (m_kindKnown && m_kindKnown->first == window) return m_kindKnown->second;
    const Window w = static_cast<Window>(window);
    const std::vector<unsigned long> check =
        readCardinals(m_connection.root(), m_atoms.netSupportingWmCheck, XA_WINDOW);
    bool own = !check.empty() && check.front() == w;
    if (!own)
        for (unsigned long type : readCardinals(w, m_atoms.netWmWindowType, XA_ATOM))
            own = own || type == m_atoms.netWmWindowTypeDesktop || type == m_atoms.netWmWindowTypeDock;
    if (own) os::logDebug("x11", "the window in front is the desktop's own: no program's window");
    m_kindKnown = std::pair(window, own);
    return own;
}

os::WindowId X11Backend::focusedTopLevel(bool clientsOnly) {
    Display* d = m_connection.display();
    Connection::ErrorTrap trap(m_connection);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    if (focus == None || focus == PointerRoot || focus == m_connection.root()) return 0;
    Window w = focus;
    for (int depth = 0; depth < 64; ++depth) {
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &rootReturn, &parent, &children, &n)) {
            os::logDebug("x11", "the focused window went away while its top-level window was sought: none");
            return 0;
        }
        if (children) XFree(children);
        if (parent == rootReturn || parent == 0) break;
        w = parent;
    }
    const Window client = clientOf(w);
    if (client) return client;
    return clientsOnly ? 0 : w;
}

std::string X11Backend::windowTitle(os::WindowId window) {
    if (window == 0) return {};
    auto title = readUtf8(static_cast<Window>(window), m_atoms.netWmName);
    if (!title || title->empty()) title = readUtf8(static_cast<Window>(window), XA_WM_NAME);
    return title.value_or(std::string());
}

std::vector<os::ClientWindow> X11Backend::clientWindows() {
    const Window root = m_connection.root();
    bool exists = false;
    std::vector<unsigned long> ids = readCardinals(root, m_atoms.netClientListStacking, XA_WINDOW, &exists);
    if (!exists) ids = readCardinals(root, m_atoms.netClientList, XA_WINDOW, &exists);
    if (!exists) {
        // No EWMH window manager: the mapped top-level windows, bottom first.
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(m_connection.display(), root, &rootReturn, &parent, &children, &n)) {
            for (unsigned int i = 0; i < n; ++i) {
                XWindowAttributes attributes{};
                Connection::ErrorTrap trap(m_connection);
                if (!XGetWindowAttributes(m_connection.display(), children[i], &attributes) ||
                    attributes.map_state != IsViewable || attributes.override_redirect ||
                    attributes.c_class == InputOnly)
                    continue;
                const Window client = clientOf(children[i]);
                ids.push_back(client ? client : children[i]);
            }
            if (children) XFree(children);
        }
    }
    std::vector<os::ClientWindow> windows;
    for (unsigned long id : ids)
        windows.push_back({id, windowTitle(id)});
    return windows;
}

Time X11Backend::serverTime() {
    // A zero-length append changes nothing but makes the server report the time.
    Display* d = m_connection.display();
    XChangeProperty(d, m_private, m_atoms.timestamp, XA_CARDINAL, 32, PropModeAppend, nullptr, 0);
    XFlush(d);
    const auto deadline = Clock::now() + std::chrono::milliseconds(200);
    for (;;) {
        XEvent event;
        if (XCheckWindowEvent(d, m_private, PropertyChangeMask, &event)) return event.xproperty.time;
        const auto now = Clock::now();
        if (now >= deadline) {
            os::logDebug("x11", "the server did not tell its time within 200 ms: CurrentTime is used");
            return CurrentTime;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(std::clamp<long long>(left, 1, 10)));
    }
}

bool X11Backend::focusWithin(Window window) {
    Display* d = m_connection.display();
    Connection::ErrorTrap trap(m_connection);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    for (int depth = 0; depth < 64 && focus != None && focus != PointerRoot; ++depth) {
        if (focus == window) return true;
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, focus, &rootReturn, &parent, &children, &n)) return false;
        if (children) XFree(children);
        if (focus == rootReturn) return false;
        focus = parent;
    }
    return false;
}

bool X11Backend::focusElsewhere(Window window) {
    Window focus = 0;
    int revert = 0;
    {
        Connection::ErrorTrap trap(m_connection);
        XGetInputFocus(m_connection.display(), &focus, &revert);
    }
    if (focus == None || focus == PointerRoot) return false;
    return !focusWithin(window);
}

bool X11Backend::activateWindow(os::WindowId id, int timeoutMs) {
    Display* d = m_connection.display();
    const auto window = static_cast<Window>(id);
    if (window == 0) return false;
    XWindowAttributes attributes{};
    {
        Connection::ErrorTrap trap(m_connection);
        if (!XGetWindowAttributes(d, window, &attributes) || trap.failed()) {
            os::logDebug("x11", "activating a window: it no longer exists");
            return false;
        }
    }
    processEvents();
    auto active = [&] { return (!m_ewmhActive || m_active == id) && focusWithin(window); };
    if (active()) return true;

    if (m_ewmhActive) {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = m_atoms.netActiveWindow;
        message.xclient.format = 32;
        message.xclient.data.l[0] = kSourcePager;
        message.xclient.data.l[1] = static_cast<long>(serverTime());
        message.xclient.data.l[2] = static_cast<long>(m_active);
        XSendEvent(d, m_connection.root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &message);
        XFlush(d);
    }

    const auto start = Clock::now();
    const auto deadline = start + std::chrono::milliseconds(std::max(timeoutMs, 0));
    // Without an answer from the window manager the window is raised and focused directly.
    const auto fallbackAt =
        m_ewmhActive ? start + std::chrono::milliseconds(std::clamp(timeoutMs / 2, 0, 250)) : start;
    bool fellBack = false;
    for (;;) {
        if (!fellBack && Clock::now() >= fallbackAt) {
            fellBack = true;
            if (m_ewmhActive)
                os::logDebug("x11",
                             "activating a window: the window manager did not answer in time: the window "
                             "is raised and focused directly");
            Connection::ErrorTrap trap(m_connection);
            if (attributes.map_state != IsViewable)
                XMapRaised(d, window);
            else
                XRaiseWindow(d, window);
            XSetInputFocus(d, window, RevertToParent, serverTime());
            XFlush(d);
        }
        processEvents();
        if (active()) return true;
        const auto now = Clock::now();
        if (now >= deadline) break;
        // Sleep until an event comes (the window manager's property change) or a short while.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(std::clamp<long long>(left, 1, 10)));
    }
    processEvents();
    if (!focusWithin(window)) {
        os::logDebug("x11", "activating a window: it did not get the focus within " +
                                std::to_string(timeoutMs) + " ms");
        return false;
    }
    // The window has the input focus, but the window manager has not announced it as the active
    // window (yet): it is the foreground window all the same, as the program's next steps must see.
    if (m_active != id) setActive(id);
    return true;
}

os::WindowPlacement X11Backend::windowPlacement(os::WindowId id) {
    Display* d = m_connection.display();
    const auto window = static_cast<Window>(id);
    os::WindowPlacement placement;
    Connection::ErrorTrap trap(m_connection);
    XWindowAttributes attributes{};
    int x = 0, y = 0;
    Window child = 0;
    if (window == 0 || !XGetWindowAttributes(d, window, &attributes) ||
        !XTranslateCoordinates(d, window, m_connection.root(), 0, 0, &x, &y, &child) || trap.failed())
        throw os::OsFailure("The window no longer exists.");
    // A window manager that frames its clients makes the frame a child of the root with the client
    // inside it: the frame's own place is exact at every moment, while its extents
    // (_NET_FRAME_EXTENTS) can still be those of before a change (maximising takes the side borders
    // away). A window manager that does not reparent names only the extents.
    Window topLevel = window;
    for (int depth = 0; depth < 64; ++depth) {
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, topLevel, &rootReturn, &parent, &children, &n)) {
            os::logDebug("x11", "a window's place: its frame could not be found: its frame extents are used");
            break;
        }
        if (children) XFree(children);
        if (parent == rootReturn || parent == 0) break;
        topLevel = parent;
    }
    XWindowAttributes frame{};
    if (topLevel != window && XGetWindowAttributes(d, topLevel, &frame) && !trap.failed()) {
        placement.left = frame.x;
        placement.top = frame.y;
    } else {
        const auto extents = readCardinals(window, m_atoms.netFrameExtents, XA_CARDINAL);
        const int left = extents.size() == 4 ? static_cast<int>(extents[0]) : 0;
        const int top = extents.size() == 4 ? static_cast<int>(extents[2]) : 0;
        placement.left = x - attributes.border_width - left;
        placement.top = y - attributes.border_width - top;
    }
    const auto states = readCardinals(window, m_atoms.netWmState, XA_ATOM);
    const bool vertical =
        std::find(states.begin(), states.end(), m_atoms.netWmStateMaximizedVert) != states.end();
    const bool horizontal =
        std::find(states.begin(), states.end(), m_atoms.netWmStateMaximizedHorz) != states.end();
    placement.maximised = vertical && horizontal;
    return placement;
}

void X11Backend::setAbove(os::WindowId id, bool above) {
    Display* d = m_connection.display();
    const auto window = static_cast<Window>(id);
    Connection::ErrorTrap trap(m_connection);
    XWindowAttributes attributes{};
    if (window == 0 || !XGetWindowAttributes(d, window, &attributes) || trap.failed())
        throw os::OsFailure("The window no longer exists.");
    if (attributes.map_state == IsUnmapped) {
        // Not mapped yet: a window manager that has not read the window's state reads it when the
        // window is mapped. One that has read it already (the window is being mapped, or was managed
        // before and unmapped) ignores the property and takes only the message below.
        auto states = readCardinals(window, m_atoms.netWmState, XA_ATOM);
        std::erase(states, m_atoms.netWmStateAbove);
        if (above) states.push_back(m_atoms.netWmStateAbove);
        std::vector<long> values(states.begin(), states.end());
        XChangeProperty(d, window, m_atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values.data()),
                        static_cast<int>(values.size()));
    }
    {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = m_atoms.netWmState;
        message.xclient.format = 32;
        message.xclient.data.l[0] = above ? 1 : 0; // _NET_WM_STATE_ADD / _REMOVE
        message.xclient.data.l[1] = static_cast<long>(m_atoms.netWmStateAbove);
        message.xclient.data.l[2] = 0;
        message.xclient.data.l[3] = 1; // a normal application
        XSendEvent(d, m_connection.root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &message);
    }
    XFlush(d);
}

bool X11Backend::foregroundChecksClipboardOwner() {
    m_pace->follow(static_cast<Window>(foregroundWindow()));
    return m_pace->checksClipboardOwner();
}

std::uint64_t X11Backend::clipboardSerial() {
    processEvents();
    return m_clipboardSerial;
}

// ------------------------------------------------------------------------------- pointer, screen

void X11Backend::pointerPosition(int& x, int& y) {
    Window rootReturn = 0, child = 0;
    int winX = 0, winY = 0;
    unsigned int mask = 0;
    x = y = 0;
    XQueryPointer(m_connection.display(), m_connection.root(), &rootReturn, &child, &x, &y, &winX, &winY,
                  &mask);
}

void X11Backend::setPointerPosition(int x, int y) {
    Display* d = m_connection.display();
    if (m_xtest)
        XTestFakeMotionEvent(d, m_connection.screen(), x, y, CurrentTime);
    else
        XWarpPointer(d, None, m_connection.root(), 0, 0, 0, 0, x, y);
    XSync(d, False);
}

void X11Backend::postMouse(int button, bool down) {
    requireXTest();
    const OwnInput own(*this);
    unsigned int xButton = 0;
    if (button == 1)
        xButton = 1;
    else if (button == 2)
        xButton = 3;
    else
        throw os::OsFailure("Unknown mouse button " + std::to_string(button) + ".");
    m_ownButtons.set(xButton, down);
    XTestFakeButtonEvent(m_connection.display(), xButton, down ? True : False, CurrentTime);
    XSync(m_connection.display(), False);
    m_postedButtons.set(xButton, down);
}

void X11Backend::screenPixels(int& width, int& height) {
    width = DisplayWidth(m_connection.display(), m_connection.screen());
    height = DisplayHeight(m_connection.display(), m_connection.screen());
}

void X11Backend::requireXTest() const {
    if (!m_xtest) throw os::OsFailure("The X server cannot take synthetic input (no XTEST extension).");
}

} // namespace desktop::x11

namespace desktop::os {

std::unique_ptr<Backend> createBackend(const std::string& display) {
    return std::make_unique<x11::X11Backend>(display);
}

} // namespace desktop::os
