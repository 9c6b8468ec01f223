// The compositor's outputs as a Wayland client of the program's own sees them, for what Qt 6.4
// does not tell: the room an output really gives a window, and a change of its scale.
#pragma once

#include <QObject>
#include <QScreen>
#include <QSize>

#include <functional>
#include <optional>

namespace ui::wayland {

// Whether the program runs as a native Wayland client.
bool Native();

// What the compositor gives a window on `screen`, in the window's logical pixels: the output's
// logical size, or its mode (turned as the output is) over its scale where the logical size is
// in device pixels; and the scale the compositor wants a window's
// surface drawn at there. Qt 6.4 takes an output's size from the compositor's logical layout,
// which mutter's "physical" layout gives in device pixels (a 1920 x 1080 output at 200 % is then
// 1920 x 1080 at a ratio of 2, where the compositor gives a window 960 x 540). Nothing where the
// program is no Wayland client or the screen is not among the compositor's outputs.
struct OutputRoom
{
    QSize Size;
    int Scale = 1;
};
std::optional<OutputRoom> Room(const QScreen &screen);

// Calls `changed` from the event loop whenever an output is added, removed, or changes its mode,
// place or scale, for as long as `owner` lives. Qt 6.4 tells nothing of a new scale of an output
// whose place and logical size stay (mutter's physical layout). Does nothing where the program is
// no Wayland client.
void OnOutputChange(QObject &owner, std::function<void()> changed);

} // namespace ui::wayland
