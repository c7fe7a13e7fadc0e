#pragma once
// What the desktop needs from the toolkit's own connection to the display server, which only code of
// that platform can see. The implementation is chosen in CMake beside the operating-system back end:
// x11glue.cpp (Qt on xcb) for X11, nullglue.cpp where there is nothing to do.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
        std::uint64_t content = 0;     // for the content itself, not only for the list of its formats
        std::uint64_t formatLists = 0; // for the list of its formats
        std::chrono::steady_clock::time_point last{};
    };
    virtual ClipboardRequests clipboardRequests() const { return {}; }
    /// Whether clipboardRequests counts them (false: a paste cannot be waited for).
    virtual bool seesClipboardRequests() const { return false; }

    /// The content, in the format named (a MIME type), that the clipboard this program owns lacks;
    /// nothing where it cannot be made. Programs keep the list of formats they were last given for a
    /// moment and may ask for one of it after the content has changed (LibreOffice does, for about
    /// two seconds): a request the toolkit would refuse is answered with this instead.
    using MissingFormat = std::function<std::optional<std::string>(const std::string& format)>;
    virtual void serveMissingFormats(MissingFormat make) { static_cast<void>(make); }

    // ---- Reading what another program offers on the clipboard
    //
    // The toolkit's own reads wait for an owner that does not answer for seconds per format, run no
    // events meanwhile (no painting, and the program's own clipboard is not served), and look up the
    // name of every format the owner lists, however many. These reads ask the owner and let the
    // program's events run while they wait (`serve`), for as long as `limits` allow.

    /// Runs the program's events, not its user input or timers, until `done` holds or `seconds`
    /// have passed; true when `done` held.
    using ServeUntil = std::function<bool(const std::function<bool()>& done, double seconds)>;
    struct ReadLimits {
        double answerWait = 1.0; // for the owner's answer, and for each further part of a long one
        double totalWait = 5.0;  // for the whole content
        std::size_t maxBytes = 0;
    };
    struct ReadResult {
        enum class Outcome {
            Content,  // `bytes` hold it
            Refused,  // the owner does not offer the format (or there is no owner)
            NoAnswer, // the owner did not answer in time
            TooLarge, // more than maxBytes
            Busy,     // another read is under way (a read from within a wait)
        };
        Outcome outcome = Outcome::Refused;
        std::string bytes;
    };
    /// Whether this glue reads the clipboard itself; without it, the toolkit's reads are used.
    virtual bool readsClipboard() const { return false; }
    /// The window that owns the clipboard now, 0 when none.
    virtual std::uint64_t clipboardOwner() { return 0; }
    /// The owner's content in `format` (a MIME type or a target name).
    virtual ReadResult readClipboard(const std::string& format, const ReadLimits& limits,
                                     const ServeUntil& serve) {
        static_cast<void>(format), static_cast<void>(limits), static_cast<void>(serve);
        return {};
    }
    /// Which of `formats` the owner offers, in the order of `formats`: its list of formats is read
    /// (at most `limits.maxBytes` of it; a longer one is cut there) and compared with these names
    /// without looking up the names of the others. Outcome as for readClipboard.
    virtual ReadResult offeredFormats(const std::vector<std::string>& formats, const ReadLimits& limits,
                                      const ServeUntil& serve, std::vector<std::string>& offered) {
        static_cast<void>(formats), static_cast<void>(limits), static_cast<void>(serve);
        offered.clear();
        return {};
    }
};

/// The glue of this build's platform; one that does nothing where the toolkit is not on that
/// platform (offscreen).
std::unique_ptr<ToolkitGlue> createToolkitGlue();

} // namespace desktop
