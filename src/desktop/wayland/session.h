#pragma once
// What the program asks of a Wayland session at start: whether the compositor offers what the Wayland
// back end needs, and that back end. Standard C++. Built from wayland/ where libwayland-client was
// found, else from nowayland.cpp (no compositor is ever reachable).

#include "desktop/os.h"

#include <memory>
#include <string>

namespace desktop::wayland {

/// The protocols of the session's compositor (WAYLAND_DISPLAY) that the program speaks.
struct CompositorOffer {
    bool reached = false;         // a compositor answered
    bool virtualKeyboard = false; // zwp_virtual_keyboard_manager_v1: typing
    bool foreignToplevel = false; // zwlr_foreign_toplevel_manager_v1: windows, titles, activation
    bool virtualPointer = false;  // zwlr_virtual_pointer_manager_v1: mouse commands
    /// Enough for the Wayland back end: typing and the windows.
    bool sufficient() const { return virtualKeyboard && foreignToplevel; }
};

/// Asks the compositor of WAYLAND_DISPLAY on a short connection of its own; nothing reached when
/// there is none.
CompositorOffer probeCompositor();

/// The back end that types into every window of a compositor that offers enough (see
/// CompositorOffer::sufficient). `xwayland` is the X11 back end on the session's XWayland, where the
/// program's own windows live (it may be null): the windows it shows are named by their X11 ids, so
/// that the program knows its own windows among the others; the new back end takes it over. Throws
/// os::OsFailure when the compositor cannot be reached or offers too little, and leaves `xwayland`
/// as it was.
std::unique_ptr<os::Backend> createBackend(std::unique_ptr<os::Backend>& xwayland);

} // namespace desktop::wayland
