// Reading and naming X11 properties through xcb, for the frame and the desktop on X11.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace ui::x11 {

inline xcb_atom_t Atom(xcb_connection_t *c, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
}

inline xcb_window_t Root(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

// Up to `count` 32-bit values of a window's property of `type`; none where it is not set.
inline std::vector<std::uint32_t> Values(
        xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type, int count)
{
    const PropertyReply reply(
            xcb_get_property_reply(c,
                    xcb_get_property(c, 0, w, property, type, 0, static_cast<std::uint32_t>(count)),
                    nullptr),
            &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

} // namespace ui::x11
