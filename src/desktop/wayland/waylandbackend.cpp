#include "waylandbackend.h"

#include "desktop/keys/virtualkeys.h"
#include "desktop/x11/eventwatch.h"
#include "session.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace desktop::wayland {

struct WaylandBackend::Toplevel {
    WaylandBackend* backend = nullptr;
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    os::WindowId id = 0;
    std::string title, appId;
    bool activated = false;
    // what the events since the last done event said
    std::optional<std::string> pendingTitle, pendingAppId;
    std::optional<bool> pendingActivated;
    bool announced = false;        // its first done event has come
    std::uint64_t activatedAt = 0; // the order of activations: the window on top was activated last
    bool x11Known = false;         // x11 is looked up for the current title
    std::chrono::steady_clock::time_point x11CheckedAt{}; // when no XWayland window was found
    os::WindowId x11 = 0;                                 // the XWayland window it shows, 0 for a native one
};

namespace {

constexpr const char* kArea = "wayland";

// ------------------------------------------------------------------------------- listeners

void onTitle(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title) {
    static_cast<WaylandBackend::Toplevel*>(data)->pendingTitle = title ? title : "";
}
void onAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId) {
    static_cast<WaylandBackend::Toplevel*>(data)->pendingAppId = appId ? appId : "";
}
void onOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
void onState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
    bool activated = false;
    const auto* values = static_cast<const std::uint32_t*>(states->data);
    for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i)
        activated = activated || values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
    static_cast<WaylandBackend::Toplevel*>(data)->pendingActivated = activated;
}
void onDone(void* data, zwlr_foreign_toplevel_handle_v1*) {
    auto* toplevel = static_cast<WaylandBackend::Toplevel*>(data);
    toplevel->backend->toplevelDone(*toplevel);
}
void onClosed(void* data, zwlr_foreign_toplevel_handle_v1*) {
    auto* toplevel = static_cast<WaylandBackend::Toplevel*>(data);
    toplevel->backend->toplevelClosed(*toplevel);
}
void onParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

const zwlr_foreign_toplevel_handle_v1_listener kToplevelListener = {
    onTitle, onAppId, onOutput, onOutput, onState, onDone, onClosed, onParent,
};

void onToplevel(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle) {
    static_cast<WaylandBackend*>(data)->toplevelAppeared(handle);
}
void onFinished(void*, zwlr_foreign_toplevel_manager_v1*) {}
const zwlr_foreign_toplevel_manager_v1_listener kManagerListener = {onToplevel, onFinished};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    static_cast<WaylandBackend*>(data)->globalAppeared(registry, name, interface, version);
}
void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

void onOutputGeometry(void*, wl_output*, int, int, int, int, int, const char*, const char*, int) {}
void onOutputMode(void* data, wl_output*, std::uint32_t flags, int width, int height, int) {
    static_cast<WaylandBackend*>(data)->outputMode(flags, width, height);
}
void onOutputDone(void*, wl_output*) {}
void onOutputScale(void* data, wl_output*, int scale) {
    static_cast<WaylandBackend*>(data)->outputScale(scale);
}
// Bound at version 2: the later events (name, description) never come.
wl_output_listener makeOutputListener() {
    wl_output_listener listener{};
    listener.geometry = onOutputGeometry;
    listener.mode = onOutputMode;
    listener.done = onOutputDone;
    listener.scale = onOutputScale;
    return listener;
}
const wl_output_listener kOutputListener = makeOutputListener();

// The globals a probe looks for.
struct Probe {
    CompositorOffer offer;
};
void onProbeGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    CompositorOffer& offer = static_cast<Probe*>(data)->offer;
    const std::string_view name(interface);
    if (name == zwp_virtual_keyboard_manager_v1_interface.name) offer.virtualKeyboard = true;
    if (name == zwlr_foreign_toplevel_manager_v1_interface.name) offer.foreignToplevel = true;
    if (name == zwlr_virtual_pointer_manager_v1_interface.name) offer.virtualPointer = true;
}
const wl_registry_listener kProbeListener = {onProbeGlobal, onGlobalRemove};

} // namespace

// ------------------------------------------------------------------------------------ the session

CompositorOffer probeCompositor() {
    Probe probe;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return probe.offer;
    probe.offer.reached = true;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kProbeListener, &probe);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return probe.offer;
}

std::unique_ptr<os::Backend> createBackend(std::unique_ptr<os::Backend>& xwayland) {
    return std::make_unique<WaylandBackend>(xwayland);
}

// ---------------------------------------------------------------------------------- set-up

WaylandBackend::WaylandBackend(std::unique_ptr<os::Backend>& xwayland) {
    m_display = wl_display_connect(nullptr);
    if (!m_display) throw os::OsFailure("No Wayland compositor can be reached (WAYLAND_DISPLAY).");
    try {
        m_registry = wl_display_get_registry(m_display);
        wl_registry_add_listener(m_registry, &kRegistryListener, this);
        roundTrip();
        if (!m_seat || !m_keyboardManager || !m_toplevelManager) {
            const std::string missing = !m_seat ? "a seat"
                                        : !m_keyboardManager
                                            ? "virtual keyboards (zwp_virtual_keyboard_manager_v1)"
                                            : "the list of windows (zwlr_foreign_toplevel_manager_v1)";
            throw os::OsFailure("The Wayland compositor offers no " + missing + ".");
        }
        zwlr_foreign_toplevel_manager_v1_add_listener(m_toplevelManager, &kManagerListener, this);
        m_keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(m_keyboardManager, m_seat);
        if (m_pointerManager)
            m_pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(m_pointerManager, m_seat);
        else
            os::logDebug(kArea, "the compositor offers no virtual pointer: mouse commands are not available");
        uploadKeymap();
        // The toplevels and their first details.
        roundTrip();
    } catch (...) {
        disconnect();
        throw;
    }
    m_xwayland = std::move(xwayland);
    os::logDebug(kArea, "typing through a virtual keyboard; " + std::to_string(m_toplevels.size()) +
                            " windows listed by the compositor");
}

WaylandBackend::~WaylandBackend() {
    m_watch.reset();
    if (m_xwayland) m_xwayland->watchEvents({});
    try {
        // Keys a posted key left down go up.
        for (auto it = m_postedDown.rbegin(); it != m_postedDown.rend(); ++it)
            sendKey(*it, false);
        if (!m_postedDown.empty()) sendModifiers();
        flush();
    } catch (const os::OsFailure& e) {
        os::logDebug(kArea, std::string("releasing the keys at the end: skipped: ") + e.what());
    }
    disconnect();
}

void WaylandBackend::disconnect() {
    for (auto& toplevel : m_toplevels)
        zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
    m_toplevels.clear();
    if (m_pointer) zwlr_virtual_pointer_v1_destroy(m_pointer);
    if (m_pointerManager) zwlr_virtual_pointer_manager_v1_destroy(m_pointerManager);
    if (m_keyboard) zwp_virtual_keyboard_v1_destroy(m_keyboard);
    if (m_keyboardManager) zwp_virtual_keyboard_manager_v1_destroy(m_keyboardManager);
    if (m_toplevelManager) {
        zwlr_foreign_toplevel_manager_v1_stop(m_toplevelManager);
        zwlr_foreign_toplevel_manager_v1_destroy(m_toplevelManager);
    }
    if (m_output) wl_output_destroy(m_output);
    if (m_seat) wl_seat_destroy(m_seat);
    if (m_registry) wl_registry_destroy(m_registry);
    m_pointer = nullptr;
    m_pointerManager = nullptr;
    m_keyboard = nullptr;
    m_keyboardManager = nullptr;
    m_toplevelManager = nullptr;
    m_output = nullptr;
    m_seat = nullptr;
    m_registry = nullptr;
    // What is still buffered goes out; no answer is awaited (the compositor may be gone or stuck).
    wl_display_flush(m_display);
    wl_display_disconnect(m_display);
    m_display = nullptr;
    if (m_state) xkb_state_unref(m_state);
    m_state = nullptr;
}

void WaylandBackend::globalAppeared(wl_registry* registry, std::uint32_t name, const char* interface,
                                    std::uint32_t version) {
    const std::string_view which(interface);
    if (which == wl_seat_interface.name && !m_seat) {
        m_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (which == wl_output_interface.name && !m_output) {
        m_output = static_cast<wl_output*>(
            wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 2u)));
        wl_output_add_listener(m_output, &kOutputListener, this);
    } else if (which == zwp_virtual_keyboard_manager_v1_interface.name) {
        m_keyboardManager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    } else if (which == zwlr_virtual_pointer_manager_v1_interface.name) {
        m_pointerManager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (which == zwlr_foreign_toplevel_manager_v1_interface.name) {
        m_toplevelManager = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
            registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, 3u)));
    }
}

void WaylandBackend::outputMode(std::uint32_t flags, int width, int height) {
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        m_outputWidth = width;
        m_outputHeight = height;
    }
}

void WaylandBackend::outputScale(int scale) {
    m_outputScale = std::max(scale, 1);
}

// ------------------------------------------------------------------------------------- events

void WaylandBackend::dispatch(int timeoutMs) {
    while (wl_display_prepare_read(m_display) != 0)
        wl_display_dispatch_pending(m_display);
    if (wl_display_flush(m_display) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(m_display);
        throw os::OsFailure("The connection to the Wayland compositor is lost.");
    }
    pollfd fd{wl_display_get_fd(m_display), POLLIN, 0};
    if (::poll(&fd, 1, timeoutMs) > 0 && (fd.revents & POLLIN)) {
        if (wl_display_read_events(m_display) < 0)
            throw os::OsFailure("The connection to the Wayland compositor is lost.");
    } else {
        wl_display_cancel_read(m_display);
    }
    if (wl_display_dispatch_pending(m_display) < 0)
        throw os::OsFailure("The connection to the Wayland compositor is lost.");
}

void WaylandBackend::processEvents() {
    if (m_xwayland) m_xwayland->processEvents();
    dispatch(0);
    if (m_watch) m_watch->served();
}

void WaylandBackend::watchEvents(std::function<void()> wake) {
    m_watch.reset();
    if (m_xwayland) m_xwayland->watchEvents(wake);
    if (wake) m_watch = std::make_unique<x11::EventWatch>(wl_display_get_fd(m_display), std::move(wake));
}

bool WaylandBackend::waitFor(const std::function<bool()>& done, Clock::time_point deadline) {
    for (;;) {
        if (m_xwayland) m_xwayland->processEvents();
        dispatch(0);
        if (done()) return true;
        const auto now = Clock::now();
        if (now >= deadline) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // The compositor's answer wakes the wait; XWayland's comes within a few milliseconds.
        dispatch(static_cast<int>(std::clamp<long long>(left, 1, m_xwayland ? 5 : 50)));
        if (done()) return true;
    }
}

void WaylandBackend::roundTrip() {
    if (wl_display_roundtrip(m_display) < 0)
        throw os::OsFailure("The connection to the Wayland compositor is lost.");
}

void WaylandBackend::flush() {
    m_unflushed = 0;
    // The compositor reads as it goes: while its socket is full, wait until it can take more.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (wl_display_flush(m_display) < 0) {
        if (errno != EAGAIN) throw os::OsFailure("The connection to the Wayland compositor is lost.");
        if (Clock::now() > deadline) throw os::OsFailure("The Wayland compositor takes no more input.");
        pollfd fd{wl_display_get_fd(m_display), POLLOUT, 0};
        ::poll(&fd, 1, 100);
    }
}

// --------------------------------------------------------------------------------- the windows

void WaylandBackend::toplevelAppeared(zwlr_foreign_toplevel_handle_v1* handle) {
    auto toplevel = std::make_unique<Toplevel>();
    toplevel->backend = this;
    toplevel->handle = handle;
    toplevel->id = m_nextId++;
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kToplevelListener, toplevel.get());
    m_toplevels.push_back(std::move(toplevel));
}

void WaylandBackend::toplevelDone(Toplevel& toplevel) {
    const bool wasActive = toplevel.activated;
    if (toplevel.pendingTitle && *toplevel.pendingTitle != toplevel.title) {
        toplevel.title = *toplevel.pendingTitle;
        toplevel.x11Known = false;
        toplevel.x11CheckedAt = {};
        if (toplevel.activated) ++m_titleSerial;
    }
    if (toplevel.pendingAppId) toplevel.appId = *toplevel.pendingAppId;
    if (toplevel.pendingActivated) toplevel.activated = *toplevel.pendingActivated;
    toplevel.pendingTitle.reset();
    toplevel.pendingAppId.reset();
    toplevel.pendingActivated.reset();
    if (toplevel.activated && (!wasActive || !toplevel.announced)) {
        toplevel.activatedAt = ++m_activations;
        // the window XWayland names as active helps to tell which it is
        if (!toplevel.x11Known) toplevel.x11CheckedAt = {};
        ++m_titleSerial;
    } else if (wasActive && !toplevel.activated) {
        ++m_titleSerial;
    }
    toplevel.announced = true;
}

void WaylandBackend::toplevelClosed(Toplevel& toplevel) {
    if (toplevel.activated) ++m_titleSerial;
    zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
    std::erase_if(m_toplevels, [&](const auto& t) { return t.get() == &toplevel; });
}

WaylandBackend::Toplevel* WaylandBackend::activeToplevel() {
    Toplevel* active = nullptr;
    for (auto& toplevel : m_toplevels)
        if (toplevel->announced && toplevel->activated &&
            (!active || toplevel->activatedAt > active->activatedAt))
            active = toplevel.get();
    return active;
}

os::WindowId WaylandBackend::x11WindowOf(Toplevel& toplevel) {
    if (!m_xwayland) return 0;
    if (toplevel.x11Known) return toplevel.x11;
    // A native window is looked at again now and then, not at every question.
    constexpr auto kRecheck = std::chrono::milliseconds(500);
    const auto now = Clock::now();
    if (toplevel.x11CheckedAt != Clock::time_point{} && now - toplevel.x11CheckedAt < kRecheck) return 0;
    // XWayland's window manager (the compositor) names the window in front there, and the compositor
    // gives each XWayland window's title to its toplevel: a toplevel whose title an XWayland window
    // carries shows that window. The one in front is the best candidate.
    os::WindowId found = 0;
    try {
        if (toplevel.activated) {
            const os::WindowId front = m_xwayland->foregroundWindow();
            if (front && m_xwayland->windowTitle(front) == toplevel.title) found = front;
        }
        if (!found && !toplevel.title.empty()) {
            for (const os::ClientWindow& window : m_xwayland->clientWindows())
                if (window.title == toplevel.title) found = window.id;
        }
    } catch (const os::OsFailure& e) {
        os::logDebug(kArea,
                     std::string("looking for the XWayland window of a toplevel: skipped: ") + e.what());
        return 0;
    }
    // A title no XWayland window carries yet may still come to one (XWayland names its window a moment
    // later): only a found window is kept for good.
    toplevel.x11 = found;
    toplevel.x11Known = found != 0;
    toplevel.x11CheckedAt = found ? Clock::time_point{} : now;
    return found;
}

os::WindowId WaylandBackend::idOf(Toplevel& toplevel) {
    const os::WindowId x11 = x11WindowOf(toplevel);
    return x11 ? x11 : toplevel.id;
}

WaylandBackend::Toplevel* WaylandBackend::find(os::WindowId window) {
    if (window == 0) return nullptr;
    for (auto& toplevel : m_toplevels)
        if (toplevel->id == window) return toplevel.get();
    if (window >= kFirstOwnId) return nullptr;
    for (auto& toplevel : m_toplevels)
        if (toplevel->x11Known && toplevel->x11 == window) return toplevel.get();
    // An XWayland window not looked up yet: the toplevel with its title.
    if (!m_xwayland) return nullptr;
    const std::string title = m_xwayland->windowTitle(window);
    for (auto& toplevel : m_toplevels)
        if (toplevel->announced && !toplevel->title.empty() && toplevel->title == title &&
            x11WindowOf(*toplevel) == window)
            return toplevel.get();
    for (auto& toplevel : m_toplevels)
        if (toplevel->announced && !toplevel->title.empty() && toplevel->title == title)
            return toplevel.get();
    return nullptr;
}

os::WindowId WaylandBackend::foregroundWindow() {
    processEvents();
    Toplevel* active = activeToplevel();
    if (!active) return 0;
    return idOf(*active);
}

std::string WaylandBackend::windowTitle(os::WindowId window) {
    if (window == 0) return {};
    if (window < kFirstOwnId && m_xwayland) {
        std::string title = m_xwayland->windowTitle(window);
        if (!title.empty()) return title;
    }
    processEvents();
    if (Toplevel* toplevel = find(window)) return toplevel->title;
    return {};
}

std::uint64_t WaylandBackend::titleSerial() {
    processEvents();
    // The X11 back end counts the changes of an XWayland window's title; this one counts the
    // toplevels': the sum changes whenever either does.
    return m_titleSerial + (m_xwayland ? m_xwayland->titleSerial() : 0);
}

std::vector<os::ClientWindow> WaylandBackend::clientWindows() {
    processEvents();
    std::vector<Toplevel*> order;
    for (auto& toplevel : m_toplevels)
        if (toplevel->announced) order.push_back(toplevel.get());
    // The compositor tells no stacking order; the window activated last is on top.
    std::stable_sort(order.begin(), order.end(),
                     [](const Toplevel* a, const Toplevel* b) { return a->activatedAt < b->activatedAt; });
    std::vector<os::ClientWindow> windows;
    for (Toplevel* toplevel : order)
        windows.push_back({idOf(*toplevel), toplevel->title});
    return windows;
}

bool WaylandBackend::activateWindow(os::WindowId window, int timeoutMs) {
    processEvents();
    Toplevel* toplevel = find(window);
    if (!toplevel) {
        // A window the compositor does not list (an XWayland window it does not show yet).
        if (m_xwayland && window < kFirstOwnId) return m_xwayland->activateWindow(window, timeoutMs);
        return false;
    }
    const os::WindowId x11 = window < kFirstOwnId ? window : 0;
    auto active = [&] {
        Toplevel* now = find(window);
        if (!now || !now->activated || activeToplevel() != now) return false;
        // XWayland hands the keys to the window its window manager focused: the compositor has done
        // that once it names the window as active there.
        return x11 == 0 || !m_xwayland || m_xwayland->foregroundWindow() == x11;
    };
    if (active()) return true;
    // The compositor's own request: it works for native and XWayland windows alike (the compositor
    // may ignore an X11 client's request to activate another window, as sway does by default).
    zwlr_foreign_toplevel_handle_v1_activate(toplevel->handle, m_seat);
    flush();
    const bool done = waitFor(active, Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0)));
    if (!done)
        os::logDebug(kArea, "the compositor did not activate \"" + toplevel->title + "\" in " +
                                std::to_string(timeoutMs) + " ms");
    return done;
}

os::WindowPlacement WaylandBackend::windowPlacement(os::WindowId window) {
    if (m_xwayland && window != 0 && window < kFirstOwnId) return m_xwayland->windowPlacement(window);
    notAvailable("the place of a native Wayland window");
}

void WaylandBackend::setAbove(os::WindowId window, bool above) {
    // The program's own windows are XWayland windows.
    if (m_xwayland && window < kFirstOwnId) {
        m_xwayland->setAbove(window, above);
        return;
    }
    notAvailable("keeping a native Wayland window above the others");
}

std::uint64_t WaylandBackend::clipboardSerial() {
    return m_xwayland ? m_xwayland->clipboardSerial() : 0;
}

bool WaylandBackend::foregroundChecksClipboardOwner() {
    os::Backend* x11 = xwaylandInFront();
    return x11 && x11->foregroundChecksClipboardOwner();
}

os::Backend* WaylandBackend::xwaylandInFront() {
    if (!m_xwayland) return nullptr;
    const os::WindowId front = foregroundWindow();
    return front != 0 && front < kFirstOwnId ? m_xwayland.get() : nullptr;
}

void WaylandBackend::notAvailable(const std::string& what) {
    const std::string message = what + " is not available on this desktop";
    // Said once at debug level; every caller gets the failure.
    if (m_toldUnavailable.insert(what).second) os::logDebug(kArea, message);
    std::string sentence = message + ".";
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    throw os::OsFailure(sentence);
}

// ------------------------------------------------------------------------- key state, pointer

bool WaylandBackend::isKeyDown(int virtualKey) {
    if (virtualKey < 1 || virtualKey > 255) return false;
    // XWayland sees the keys and buttons while one of its windows has the focus (the panel when it
    // was clicked); what happens in a native window no program may see.
    if (os::Backend* x11 = xwaylandInFront()) return x11->isKeyDown(virtualKey);
    notAvailable("the state of keys and mouse buttons in a native Wayland window");
}

void WaylandBackend::pointerPosition(int& x, int& y) {
    if (os::Backend* x11 = xwaylandInFront()) {
        x11->pointerPosition(x, y);
        return;
    }
    notAvailable("the pointer position over a native Wayland window");
}

void WaylandBackend::setPointerPosition(int x, int y) {
    if (!m_pointer) notAvailable("moving the pointer (no virtual pointer)");
    int width = 0, height = 0;
    screenPixels(width, height);
    if (width <= 0 || height <= 0) notAvailable("moving the pointer (the screen's size is unknown)");
    const auto clampTo = [](int v, int extent) {
        return static_cast<std::uint32_t>(std::clamp(v, 0, extent - 1));
    };
    os::logDebug(kArea, "pointer to " + std::to_string(x) + "," + std::to_string(y) + " of " +
                            std::to_string(width) + "x" + std::to_string(height));
    zwlr_virtual_pointer_v1_motion_absolute(m_pointer, now(), clampTo(x, width), clampTo(y, height),
                                            static_cast<std::uint32_t>(width),
                                            static_cast<std::uint32_t>(height));
    zwlr_virtual_pointer_v1_frame(m_pointer);
    roundTrip();
}

void WaylandBackend::postMouse(int button, bool down) {
    if (!m_pointer) notAvailable("mouse clicks (no virtual pointer)");
    constexpr std::uint32_t kButtonLeft = 0x110, kButtonRight = 0x111; // Linux input codes
    std::uint32_t code = 0;
    if (button == 1)
        code = kButtonLeft;
    else if (button == 2)
        code = kButtonRight;
    else
        throw os::OsFailure("Unknown mouse button " + std::to_string(button) + ".");
    zwlr_virtual_pointer_v1_button(m_pointer, now(), code,
                                   down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(m_pointer);
    roundTrip();
}

int WaylandBackend::virtualKeyOfKey(unsigned nativeScanCode, unsigned nativeVirtualKey) {
    // The program's windows are XWayland windows: their key events carry X11 key codes.
    return m_xwayland ? m_xwayland->virtualKeyOfKey(nativeScanCode, nativeVirtualKey) : 0;
}

void WaylandBackend::releaseAbandonedInput() {
    // A killed run's virtual keyboard went with its connection (the compositor releases its keys);
    // what it typed into XWayland through XTest, if anything, is XWayland's to give back.
    if (m_xwayland) m_xwayland->releaseAbandonedInput();
}

void WaylandBackend::screenPixels(int& width, int& height) {
    // XWayland's screen spans the compositor's whole layout.
    if (m_xwayland) {
        m_xwayland->screenPixels(width, height);
        if (width > 0 && height > 0) return;
    }
    width = m_outputWidth / m_outputScale;
    height = m_outputHeight / m_outputScale;
}

int WaylandBackend::keyToScanCode(int virtualKey) {
    // The user's layout is the one XWayland was given by the compositor.
    if (m_xwayland) return m_xwayland->keyToScanCode(virtualKey);
    return keys::pcScanCode(virtualKey);
}

int WaylandBackend::keyToChar(int virtualKey) {
    if (m_xwayland) return m_xwayland->keyToChar(virtualKey);
    return static_cast<int>(keys::usKeyCharacter(virtualKey));
}

} // namespace desktop::wayland
