#include "x11probe.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace e2e {

namespace {

Display* dpy(void* d) {
    return static_cast<Display*>(d);
}

// Errors on probe connections are ignored (the probe looks at windows that may vanish at any
// moment); the others go to the handler that was installed before.
std::vector<Display*> probeDisplays;
XErrorHandler previousHandler = nullptr;

int handleError(Display* display, XErrorEvent* event) {
    for (Display* d : probeDisplays)
        if (d == display) return 0;
    return previousHandler ? previousHandler(display, event) : 0;
}

} // namespace

X11Probe::X11Probe(const std::string& display) {
    m_display = XOpenDisplay(display.c_str());
    if (!m_display) throw std::runtime_error("cannot open display " + display);
    static const bool installed = [] {
        previousHandler = XSetErrorHandler(&handleError);
        return true;
    }();
    (void)installed;
    probeDisplays.push_back(dpy(m_display));
}

X11Probe::~X11Probe() {
    std::erase(probeDisplays, dpy(m_display));
    XCloseDisplay(dpy(m_display));
}

bool X11Probe::rootHasProperty(const std::string& name) {
    Display* d = dpy(m_display);
    const Atom atom = XInternAtom(d, name.c_str(), False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(d, DefaultRootWindow(d), atom, 0, 1, False, AnyPropertyType, &type,
                                          &format, &count, &after, &data) == Success &&
                       type != None;
    if (data) XFree(data);
    return found;
}

bool X11Probe::selectionHasOwner(const std::string& selection) {
    Display* d = dpy(m_display);
    return XGetSelectionOwner(d, XInternAtom(d, selection.c_str(), False)) != None;
}

std::uint64_t X11Probe::selectionOwner(const std::string& selection) {
    Display* d = dpy(m_display);
    return XGetSelectionOwner(d, XInternAtom(d, selection.c_str(), False));
}

std::vector<int> X11Probe::keysDown() {
    char keys[32] = {};
    XQueryKeymap(dpy(m_display), keys);
    std::vector<int> down;
    for (int key = 0; key < 256; ++key)
        if ((keys[key / 8] >> (key % 8)) & 1) down.push_back(key);
    return down;
}

std::vector<std::uint32_t> X11Probe::keysyms(int keycode) {
    Display* d = dpy(m_display);
    std::vector<std::uint32_t> syms;
    XkbDescPtr xkb = XkbGetMap(d, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (!xkb) return syms;
    if (keycode >= xkb->min_key_code && keycode <= xkb->max_key_code && XkbKeyNumGroups(xkb, keycode) > 0)
        for (int level = 0; level < XkbKeyGroupWidth(xkb, keycode, 0); ++level)
            syms.push_back(static_cast<std::uint32_t>(XkbKeySymEntry(xkb, keycode, level, 0)));
    XkbFreeKeyboard(xkb, 0, True);
    while (!syms.empty() && syms.back() == NoSymbol)
        syms.pop_back();
    return syms;
}

int X11Probe::keycodeOf(std::uint32_t keysym) {
    Display* d = dpy(m_display);
    XkbDescPtr xkb = XkbGetMap(d, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (!xkb) return 0;
    int found = 0;
    for (int key = xkb->min_key_code; key <= xkb->max_key_code && !found; ++key)
        for (int g = 0; g < XkbKeyNumGroups(xkb, key) && !found; ++g)
            for (int level = 0; level < XkbKeyGroupWidth(xkb, key, g) && !found; ++level)
                if (XkbKeySymEntry(xkb, key, level, g) == keysym) found = key;
    XkbFreeKeyboard(xkb, 0, True);
    return found;
}

std::vector<std::uint32_t> X11Probe::borrowedKeyRecord() {
    Display* d = dpy(m_display);
    std::vector<std::uint32_t> values;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_PLINKERPAD_BORROWED_KEYS", False), 0,
                           4096, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            values.push_back(static_cast<std::uint32_t>(longs[i]));
    }
    if (data) XFree(data);
    return values;
}

std::vector<std::uint64_t> X11Probe::windowsOfClass(const std::string& name) {
    Display* d = dpy(m_display);
    std::vector<std::uint64_t> found;
    std::function<void(Window)> visit = [&](Window w) {
        XClassHint hint{};
        if (XGetClassHint(d, w, &hint)) {
            const bool match =
                (hint.res_name && name == hint.res_name) || (hint.res_class && name == hint.res_class);
            XWindowAttributes attributes{};
            if (match && XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable)
                found.push_back(w);
            if (hint.res_name) XFree(hint.res_name);
            if (hint.res_class) XFree(hint.res_class);
        }
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(d, w, &root, &parent, &children, &n)) {
            for (unsigned int i = 0; i < n; ++i)
                visit(children[i]);
            if (children) XFree(children);
        }
    };
    visit(DefaultRootWindow(d));
    return found;
}

std::vector<std::string> X11Probe::windowStates(std::uint64_t window) {
    return atomNames(window, "_NET_WM_STATE");
}

std::vector<std::string> X11Probe::windowTypes(std::uint64_t window) {
    return atomNames(window, "_NET_WM_WINDOW_TYPE");
}

std::vector<std::string> X11Probe::atomNames(std::uint64_t window, const char* property) {
    Display* d = dpy(m_display);
    std::vector<std::string> names;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, window, XInternAtom(d, property, False), 0, 1024, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(d, atoms[i]);
            if (name) {
                names.emplace_back(name);
                XFree(name);
            }
        }
    }
    if (data) XFree(data);
    return names;
}

void X11Probe::requestWindowState(std::uint64_t window, bool add, const std::string& first,
                                  const std::string& second) {
    Display* d = dpy(m_display);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = add ? 1 : 0;
    message.xclient.data.l[1] = static_cast<long>(XInternAtom(d, first.c_str(), False));
    message.xclient.data.l[2] = second.empty() ? 0 : static_cast<long>(XInternAtom(d, second.c_str(), False));
    message.xclient.data.l[3] = 2;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XSync(d, False);
}

std::vector<int> X11Probe::frameGeometry(std::uint64_t window) {
    Display* d = dpy(m_display);
    Window w = window;
    for (int depth = 0; depth < 32; ++depth) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n)) return {0, 0, 0, 0};
        if (children) XFree(children);
        if (parent == root) break;
        w = parent;
    }
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(d, w, &attributes)) return {0, 0, 0, 0};
    return {attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
            attributes.height + 2 * attributes.border_width};
}

long X11Probe::wmState(std::uint64_t window) {
    Display* d = dpy(m_display);
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long state = -1;
    if (XGetWindowProperty(d, window, wmState, 0, 2, False, wmState, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count >= 1)
        state = static_cast<long>(reinterpret_cast<const unsigned long*>(data)[0]);
    if (data) XFree(data);
    return state;
}

bool X11Probe::isIconic(std::uint64_t window) {
    return wmState(window) == IconicState;
}

std::uint64_t X11Probe::createWindow(std::uint64_t parent, bool mapped) {
    Display* d = dpy(m_display);
    const Window window =
        XCreateSimpleWindow(d, parent ? parent : DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    if (mapped) XMapWindow(d, window);
    XSync(d, False);
    return window;
}

void X11Probe::markAsClient(std::uint64_t window) {
    Display* d = dpy(m_display);
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    const unsigned long state[2] = {NormalState, None};
    XChangeProperty(d, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
    XSync(d, False);
}

void X11Probe::setInputFocus(std::uint64_t window) {
    Display* d = dpy(m_display);
    XSetInputFocus(d, window ? window : None, RevertToNone, CurrentTime);
    XSync(d, False);
}

void X11Probe::destroyWindow(std::uint64_t window) {
    Display* d = dpy(m_display);
    XDestroyWindow(d, window);
    XSync(d, False);
}

std::uint64_t X11Probe::activeWindowProperty() {
    Display* d = dpy(m_display);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::uint64_t window = 0;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        window = reinterpret_cast<const unsigned long*>(data)[0];
    if (data) XFree(data);
    return window;
}

std::vector<std::uint64_t> X11Probe::stackingOrder() {
    Display* d = dpy(m_display);
    std::vector<std::uint64_t> windows;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False), 0,
                           4096, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* ids = reinterpret_cast<const unsigned long*>(data);
        windows.assign(ids, ids + count);
    }
    if (data) XFree(data);
    return windows;
}

std::uint64_t X11Probe::transientFor(std::uint64_t window) {
    ::Window parent = 0;
    return XGetTransientForHint(dpy(m_display), window, &parent) ? parent : 0;
}

bool X11Probe::isAbove(std::uint64_t upper, std::uint64_t lower) {
    const std::vector<std::uint64_t> order = stackingOrder();
    const auto at = [&order](std::uint64_t window) { return std::find(order.begin(), order.end(), window); };
    return at(upper) != order.end() && at(lower) != order.end() && at(upper) > at(lower);
}

void X11Probe::setActiveWindowProperty(std::uint64_t window) {
    Display* d = dpy(m_display);
    const unsigned long value = window;
    XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(d, False);
}

void X11Probe::deleteProperty(std::uint64_t window, const std::string& name) {
    Display* d = dpy(m_display);
    XDeleteProperty(d, window, XInternAtom(d, name.c_str(), False));
    XSync(d, False);
}

void X11Probe::setCardinals(std::uint64_t window, const std::string& name, const std::vector<long>& values) {
    Display* d = dpy(m_display);
    XChangeProperty(d, window, XInternAtom(d, name.c_str(), False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
    XSync(d, False);
}

void X11Probe::setLatin1Property(std::uint64_t window, const std::string& name, const std::string& latin1) {
    Display* d = dpy(m_display);
    XChangeProperty(d, window, XInternAtom(d, name.c_str(), False), XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
    XSync(d, False);
}

bool X11Probe::isManaged(std::uint64_t window) {
    Display* d = dpy(m_display);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST", False), 0, 4096, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* ids = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            found = found || ids[i] == window;
    }
    if (data) XFree(data);
    // The list can still name a window of the same id that is gone (a program that ended and one
    // started after it reuse the ids): the window manager has taken this window in when it gave it
    // a state.
    if (!found) return false;
    const long state = wmState(window);
    return state == NormalState || state == IconicState;
}

std::vector<std::uint64_t> X11Probe::trayIcons() {
    Display* d = dpy(m_display);
    std::vector<std::uint64_t> icons;
    auto classOf = [&](Window w, std::string& name, std::string& cls) {
        XClassHint hint{};
        if (!XGetClassHint(d, w, &hint)) return false;
        name = hint.res_name ? hint.res_name : "";
        cls = hint.res_class ? hint.res_class : "";
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
        return true;
    };
    std::function<void(Window, bool)> visit = [&](Window w, bool insidePanel) {
        std::string name, cls;
        const bool hasClass = classOf(w, name, cls);
        if (insidePanel && hasClass) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable)
                icons.push_back(w);
            return;
        }
        const bool panel = insidePanel || (hasClass && name == "panel" && cls == "trayer");
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(d, w, &root, &parent, &children, &n)) {
            for (unsigned int i = 0; i < n; ++i)
                visit(children[i], panel);
            if (children) XFree(children);
        }
    };
    visit(DefaultRootWindow(d), false);
    return icons;
}

void X11Probe::lockGroup(int group) {
    XkbLockGroup(dpy(m_display), XkbUseCoreKbd, static_cast<unsigned>(group));
    XSync(dpy(m_display), False);
}

std::vector<int> X11Probe::geometry(std::uint64_t window) {
    Display* d = dpy(m_display);
    XWindowAttributes attributes{};
    int x = 0, y = 0;
    Window child = 0;
    if (!XGetWindowAttributes(d, window, &attributes) ||
        !XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child))
        return {0, 0, 0, 0};
    return {x, y, attributes.width, attributes.height};
}

} // namespace e2e
