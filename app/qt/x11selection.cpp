#include "app/qt/x11selection.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// How long the selection's owner may take for each answer, as Qt allows it.
constexpr int answerTimeoutMs = 5000;

struct Free {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <class T>
using Reply = std::unique_ptr<T, Free>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The next event of type `type` (a response type without its "sent" bit) that `matches`, or
// none once the owner has kept us waiting too long.
template <class Event, class Matches>
Reply<Event> waitFor(xcb_connection_t* connection, uint8_t type, Matches matches) {
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            if ((event->response_type & 0x7f) == type &&
                matches(*reinterpret_cast<Event*>(event.get())))
                return Reply<Event>(reinterpret_cast<Event*>(event.release()));
        }
        if (xcb_connection_has_error(connection) || poll(&descriptor, 1, answerTimeoutMs) <= 0)
            return nullptr;
    }
}

bool isComplete(const QByteArray& text, qsizetype limit) {
    return text.size() >= limit || text.contains('\n') || text.contains('\r');
}

} // namespace

std::optional<QByteArray> readX11Selection(bool primary, qsizetype limit) {
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> owned(
        xcb_connect(nullptr, &screenNumber), xcb_disconnect);
    xcb_connection_t* connection = owned.get();
    if (xcb_connection_has_error(connection))
        return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; screenNumber > 0 && screens.rem > 1; --screenNumber)
        xcb_screen_next(&screens);

    // An invisible window to receive the text on, told about changes to its properties.
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    const xcb_atom_t selection =
        primary ? xcb_atom_t(XCB_ATOM_PRIMARY) : atom(connection, "CLIPBOARD");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    const xcb_atom_t incremental = atom(connection, "INCR");
    const xcb_atom_t property = atom(connection, "PROJECT1_PASTE");
    xcb_convert_selection(connection, window, selection, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(connection);

    const auto notified = waitFor<xcb_selection_notify_event_t>(
        connection, XCB_SELECTION_NOTIFY,
        [&](const xcb_selection_notify_event_t& event) { return event.requestor == window; });
    if (!notified)
        return std::nullopt;
    if (notified->property == XCB_ATOM_NONE)
        return QByteArray(); // nothing there, or no text

    // Reads what the property holds, up to what is still wanted, and deletes it, which asks
    // the owner of a long text for its next piece.
    QByteArray text;
    auto readPiece = [&]() -> Reply<xcb_get_property_reply_t> {
        const uint32_t words = uint32_t((limit - text.size()) / 4 + 1);
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, words),
            nullptr));
        if (reply && reply->type != incremental)
            text.append(static_cast<const char*>(xcb_get_property_value(reply.get())),
                        xcb_get_property_value_length(reply.get()));
        xcb_flush(connection);
        return reply;
    };
    const auto first = readPiece();
    if (!first)
        return std::nullopt;
    if (first->type != incremental)
        return text;
    // A long text comes in pieces, each announced by a new value of the property.
    while (!isComplete(text, limit)) {
        const auto changed = waitFor<xcb_property_notify_event_t>(
            connection, XCB_PROPERTY_NOTIFY, [&](const xcb_property_notify_event_t& event) {
                return event.window == window && event.atom == property &&
                       event.state == XCB_PROPERTY_NEW_VALUE;
            });
        if (!changed)
            return std::nullopt;
        const qsizetype before = text.size();
        if (!readPiece())
            return std::nullopt;
        if (text.size() == before)
            break; // an empty piece ends the text
    }
    // Leaving now, with the window gone, tells the owner that the rest is not wanted.
    return text;
}
