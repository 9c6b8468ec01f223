// A screen smaller than the window: the window is drawn smaller where it cannot fit at all, and
// moved into the work area (the screen less the desktop's panels) where it fits only elsewhere; and
// the same again whenever its screen changes under it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>

namespace ui {

// The room kept for a window manager's frame, in logical pixels, where the frame is not known: a
// title bar and thin borders. A frame of up to 14 pixels more still leaves a window that fits
// at its designed place (14 rows from the top) at full size.
inline constexpr QSize FrameAllowance {8, 30};

// A window is drawn smaller at whole hundredths, and never below half its size, where its texts
// could no longer be read: a room smaller than that cuts it off.
inline constexpr int SmallestHundredths = 50;

// The factor, at most 1, at which a window of `design` logical pixels is drawn in a room of
// `given` pixels: 1 where it fits whole, else the largest hundredth at which its size, rounded
// down to whole pixels, fits.
double DrawnFactor(const QSize &design, const QSize &given);

// `design` at `factor`, rounded down to whole pixels: the size a window drawn smaller asks for,
// which gives DrawnFactor `factor` back.
QSize DrawnSize(const QSize &design, double factor);

// The window's own size, drawn at `factor` in a room of `given` pixels: never less than `design`,
// and as much more as covers the room to its last pixel, as a maximised window fills the screen.
QSize InnerSize(const QSize &design, const QSize &given, double factor);

// The factor at which a window of `window` logical pixels fits into the work area `available`
// beside a frame that adds `frame` to its size.
double FitFactor(const QSize &window, const QRect &available, const QSize &frame = FrameAllowance);

// Where a frame goes so that it lies inside `available`, moved no further than needed. A frame
// larger than the area keeps its top-left corner in it, so that its title bar stays in reach.
QPoint PlaceInside(const QRect &frame, const QRect &available);

// The factor at which a window placed at `window` fits the work area of the screen it opens on, in
// the application's logical pixels; 1 where no one looks at the screen (HasPlayersScreen).
double FitOnScreen(const QRect &window);

// Whether the platform shows the window on a screen someone looks at, whose size matters.
bool HasPlayersScreen();

// Keeps a shown window designed at `design` (the frame's corner, and the size without the frame)
// whole on its screen, from the time it is shown on, whatever the screen does: it is drawn smaller
// (a smaller minimum size and size) only as much as the work area and the frame require, and at its
// designed size wherever that fits; it moves into the work area where its frame leaves it, no
// further than needed. The room is worked out again when the window goes to another screen, when
// its screen's size, work area or pixel ratio changes, and when the window manager's frame becomes
// known or changes. A window the player has moved or made larger stays as it is while it fits; one
// moved or made smaller only to fit goes back to its place and size once the room returns. A
// maximised or full screen window is left to the window manager, and fitted again once it is
// restored.
void FollowScreen(QWidget &window, const QRect &design);

} // namespace ui
