#pragma once
// Reads what another program offers on the clipboard on the toolkit's own connection to the X server
// (ICCCM: a ConvertSelection request to a window of the reader's own, the answer in a property of it,
// a long answer in parts, INCR), waiting through the toolkit glue's `serve`, so that the program's
// events run meanwhile and every wait has its end. Part of the X11 glue (x11glue.cpp), which hands it
// the events of its window.

#include "toolkitglue.h"

#include <xcb/xcb.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace desktop {

class X11ClipboardReader {
public:
    using ReadLimits = ToolkitGlue::ReadLimits;
    using ReadResult = ToolkitGlue::ReadResult;
    using ServeUntil = ToolkitGlue::ServeUntil;

    explicit X11ClipboardReader(xcb_connection_t* connection);
    ~X11ClipboardReader();
    X11ClipboardReader(const X11ClipboardReader&) = delete;
    X11ClipboardReader& operator=(const X11ClipboardReader&) = delete;

    std::uint64_t owner();
    ReadResult read(const std::string& format, const ReadLimits& limits, const ServeUntil& serve);
    ReadResult offered(const std::vector<std::string>& formats, const ReadLimits& limits,
                       const ServeUntil& serve, std::vector<std::string>& found);

    /// An event of the connection: true when it was an answer to the reader (which then takes it).
    bool handle(const xcb_generic_event_t& event);

private:
    enum class State { Idle, Waiting, Parts, Done, Refused, TooLarge };

    ReadResult request(xcb_atom_t target, const ReadLimits& limits, bool cutIsFine, const ServeUntil& serve);
    /// Takes the property's value into the answer (and deletes it, which asks a long answer's next
    /// part); false when it was more than the read may take.
    bool takeProperty(bool first);
    xcb_atom_t atom(const std::string& name);
    void ensureWindow();

    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
    xcb_atom_t m_incr = XCB_ATOM_NONE;
    std::unordered_map<std::string, xcb_atom_t> m_atoms;

    // The read under way.
    State m_state = State::Idle;
    xcb_atom_t m_target = XCB_ATOM_NONE;
    std::string m_bytes;
    std::size_t m_maxBytes = 0;
    bool m_cutIsFine = false;
    bool m_progressed = false;
};

} // namespace desktop
