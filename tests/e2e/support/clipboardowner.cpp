#include "clipboardowner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <stdexcept>
#include <vector>

namespace e2e {

namespace {

Display* dpy(void* d) {
    return static_cast<Display*>(d);
}

} // namespace

ClipboardOwner::ClipboardOwner(const std::string& display, Behaviour behaviour)
    : m_behaviour(std::move(behaviour)) {
    m_display = XOpenDisplay(display.c_str());
    if (!m_display) throw std::runtime_error("cannot open display " + display);
    Display* d = dpy(m_display);
    m_window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False), m_window, CurrentTime);
    XSync(d, False);
    m_owns = XGetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False)) == m_window;
    m_thread = std::thread([this] { serve(); });
}

ClipboardOwner::~ClipboardOwner() {
    m_stop = true;
    m_thread.join();
    XDestroyWindow(dpy(m_display), m_window);
    XCloseDisplay(dpy(m_display));
}

void ClipboardOwner::serve() {
    Display* d = dpy(m_display);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom targets = XInternAtom(d, "TARGETS", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    std::vector<Atom> list;
    for (std::size_t i = 1; i <= m_behaviour.extraFormats; ++i)
        list.push_back(static_cast<Atom>(i));
    list.push_back(targets);
    list.push_back(utf8);
    pollfd connection{ConnectionNumber(d), POLLIN, 0};
    while (!m_stop) {
        if (!XPending(d)) {
            poll(&connection, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == SelectionClear) m_owns = false;
        if (event.type != SelectionRequest || event.xselectionrequest.selection != clipboard) continue;
        ++m_requests;
        if (!m_behaviour.answers) continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent answer{};
        answer.type = SelectionNotify;
        answer.requestor = request.requestor;
        answer.selection = request.selection;
        answer.target = request.target;
        answer.time = request.time;
        answer.property = request.property != None ? request.property : request.target;
        if (request.target == targets) {
            XChangeProperty(d, request.requestor, answer.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list.data()),
                            static_cast<int>(list.size()));
        } else if (request.target == utf8) {
            XChangeProperty(d, request.requestor, answer.property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(m_behaviour.text.data()),
                            static_cast<int>(m_behaviour.text.size()));
        } else {
            answer.property = None;
        }
        XSendEvent(d, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&answer));
        XFlush(d);
    }
}

} // namespace e2e
