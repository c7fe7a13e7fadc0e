#pragma once
// What the desktop needs from the toolkit's own connection to the display server, which only code of
// that platform can see. The implementation is chosen in CMake beside the operating-system back end:
// x11glue.cpp (Qt on xcb) for X11, nullglue.cpp where there is nothing to do.

#include <chrono>
#include <cstdint>
#include <memory>

namespace desktop {

class ToolkitGlue {
public:
    virtual ~ToolkitGlue() = default;

    /// Before the program takes the clipboard: has the display server send the toolkit an event that
    /// carries the server's current time, which the toolkit stamps its request with. (The server
    /// ignores a request older than the present owner's, and the clipboard would keep the other
    /// program's content.) False when there is nothing to wait for; otherwise run the toolkit's
    /// events until freshTimeArrived().
    virtual bool requestFreshTime() { return false; }
    virtual bool freshTimeArrived() const { return true; }

    /// The requests for the clipboard's content that other programs have sent to this program so
    /// far (the toolkit serves them while its events run).
    struct ClipboardRequests {
        std::uint64_t all = 0;
        std::uint64_t content = 0; // for the content itself, not only for the list of its formats
        std::chrono::steady_clock::time_point last{};
    };
    virtual ClipboardRequests clipboardRequests() const { return {}; }
    /// Whether clipboardRequests counts them (false: a paste cannot be waited for).
    virtual bool seesClipboardRequests() const { return false; }
};

/// The glue of this build's platform; one that does nothing where the toolkit is not on that
/// platform (offscreen).
std::unique_ptr<ToolkitGlue> createToolkitGlue();

} // namespace desktop
