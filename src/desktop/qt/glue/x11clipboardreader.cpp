#include "x11clipboardreader.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_set>

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

X11ClipboardReader::X11ClipboardReader(xcb_connection_t* connection) : m_connection(connection) {}

X11ClipboardReader::~X11ClipboardReader() {
    if (m_window) {
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
    }
}

xcb_atom_t X11ClipboardReader::atom(const std::string& name) {
    const auto known = m_atoms.find(name);
    if (known != m_atoms.end()) return known->second;
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    if (atom != XCB_ATOM_NONE) m_atoms.emplace(name, atom);
    return atom;
}

void X11ClipboardReader::ensureWindow() {
    if (m_window) return;
    m_clipboard = atom("CLIPBOARD");
    m_property = atom("_PLINKERPAD_CLIPBOARD_READ");
    m_incr = atom("INCR");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    // An input-only window that is never mapped: the owner writes its answers into its properties,
    // and the parts of a long answer come as changes of them.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
}

std::uint64_t X11ClipboardReader::owner() {
    ensureWindow();
    const Reply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr));
    return reply ? reply->owner : 0;
}

X11ClipboardReader::ReadResult X11ClipboardReader::read(const std::string& format, const ReadLimits& limits,
                                                        const ServeUntil& serve) {
    if (m_state != State::Idle) return {ReadResult::Outcome::Busy, {}};
    ensureWindow();
    const xcb_atom_t target = atom(format);
    if (target == XCB_ATOM_NONE) return {};
    return request(target, limits, false, serve);
}

X11ClipboardReader::ReadResult X11ClipboardReader::offered(const std::vector<std::string>& formats,
                                                           const ReadLimits& limits, const ServeUntil& serve,
                                                           std::vector<std::string>& found) {
    found.clear();
    if (m_state != State::Idle) return {ReadResult::Outcome::Busy, {}};
    ensureWindow();
    std::vector<xcb_atom_t> wanted;
    wanted.reserve(formats.size());
    for (const std::string& name : formats)
        wanted.push_back(atom(name));
    ReadResult result = request(atom("TARGETS"), limits, true, serve);
    if (result.outcome != ReadResult::Outcome::Content) return result;
    // The list's atoms are compared as numbers: however many the owner lists, no name is asked.
    std::vector<xcb_atom_t> listed(result.bytes.size() / sizeof(xcb_atom_t));
    std::memcpy(listed.data(), result.bytes.data(), listed.size() * sizeof(xcb_atom_t));
    const std::unordered_set<xcb_atom_t> offered(listed.begin(), listed.end());
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i] != XCB_ATOM_NONE && offered.count(wanted[i])) found.push_back(formats[i]);
    result.bytes.clear();
    return result;
}

X11ClipboardReader::ReadResult X11ClipboardReader::request(xcb_atom_t target, const ReadLimits& limits,
                                                           bool cutIsFine, const ServeUntil& serve) {
    m_state = State::Waiting;
    m_target = target;
    m_bytes.clear();
    m_maxBytes = limits.maxBytes;
    m_cutIsFine = cutIsFine;
    xcb_delete_property(m_connection, m_window, m_property);
    xcb_convert_selection(m_connection, m_window, m_clipboard, target, m_property, XCB_CURRENT_TIME);
    xcb_flush(m_connection);

    const Clock::time_point start = Clock::now();
    bool answered = false;
    for (;;) {
        m_progressed = false;
        const double left = limits.totalWait - secondsSince(start);
        const bool moved =
            left > 0 &&
            serve([this] { return m_progressed || (m_state != State::Waiting && m_state != State::Parts); },
                  std::min(limits.answerWait, left));
        if (m_state != State::Waiting && m_state != State::Parts) {
            answered = true;
            break;
        }
        if (!moved) break; // no answer, no further part in time
    }
    ReadResult result;
    if (!answered)
        result.outcome = ReadResult::Outcome::NoAnswer;
    else if (m_state == State::Refused)
        result.outcome = ReadResult::Outcome::Refused;
    else if (m_state == State::TooLarge)
        result.outcome = ReadResult::Outcome::TooLarge;
    else
        result = {ReadResult::Outcome::Content, std::move(m_bytes)};
    // A late answer or part finds no read and is dropped; the property goes, which ends a long
    // answer's parts.
    m_state = State::Idle;
    m_bytes.clear();
    xcb_delete_property(m_connection, m_window, m_property);
    xcb_flush(m_connection);
    return result;
}

bool X11ClipboardReader::takeProperty(bool first) {
    const std::size_t room = m_maxBytes > m_bytes.size() ? m_maxBytes - m_bytes.size() : 0;
    // In 32-bit units, one more than there is room for, to see whether there is more.
    const std::uint32_t units = static_cast<std::uint32_t>(std::min<std::size_t>(room / 4 + 1, 0x3fffffff));
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, units),
        nullptr));
    if (!reply) {
        m_state = State::Refused;
        return true;
    }
    if (first && reply->type == m_incr) {
        // A long answer: deleting the property (done by the read) asks for its first part.
        m_state = State::Parts;
        m_progressed = true;
        return true;
    }
    const int length = xcb_get_property_value_length(reply.get());
    if (m_state == State::Parts && length == 0) {
        m_state = State::Done; // the empty part ends a long answer
        return true;
    }
    const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(length), room);
    m_bytes.append(value, take);
    const bool more = take < static_cast<std::size_t>(length) || reply->bytes_after > 0;
    if (more) {
        m_state = m_cutIsFine ? State::Done : State::TooLarge;
        return false;
    }
    if (m_state != State::Parts) m_state = State::Done;
    m_progressed = true;
    return true;
}

bool X11ClipboardReader::handle(const xcb_generic_event_t& event) {
    if (!m_window) return false;
    switch (event.response_type & ~0x80) {
    case XCB_SELECTION_NOTIFY: {
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
        if (notify.requestor != m_window) return false;
        if (m_state != State::Waiting || notify.target != m_target) return true; // a late one
        if (notify.property == XCB_ATOM_NONE)
            m_state = State::Refused;
        else
            takeProperty(true);
        return true;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (notify.window != m_window) return false;
        if (m_state == State::Parts && notify.atom == m_property && notify.state == XCB_PROPERTY_NEW_VALUE)
            takeProperty(false);
        return true;
    }
    default:
        return false;
    }
}

} // namespace desktop
